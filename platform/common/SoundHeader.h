#pragma once
// A sound file's header, checked before any decoder sees the file: the
// mixer's music loader divides by the channel count of a WAV header, so a
// header saying 0 channels killed the game at start. Only PCM-style WAV and
// Ogg Vorbis or Opus with sane channel counts and rates pass.

#include <cstddef>
#include <string>

namespace plat {

// The first bytes of a file (a few kilobytes are enough); false with the
// reason when they are not a sound the game can play.
bool CheckSoundHeader( const unsigned char *bytes, size_t size, std::string &why );
// Reads the start of a regular file and checks it.
bool CheckSoundFile( const std::string &file, std::string &why );

} // namespace plat
