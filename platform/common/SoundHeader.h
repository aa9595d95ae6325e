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
// The largest sound files taken, a few times the largest the game ships. An
// effect is decoded whole into memory (the largest, kiranse.wav, is 199 KiB;
// a 1.5 GB one crashed the mixer's load); music is streamed (the largest,
// bgm_staffroll.ogg, is 660 KiB).
constexpr size_t kMaxEffectBytes = 1024 * 1024;
constexpr size_t kMaxMusicBytes = 4 * 1024 * 1024;
// Reads the start of a regular file of at most `maxFileBytes` and checks it.
bool CheckSoundFile( const std::string &file, size_t maxFileBytes, std::string &why );

} // namespace plat
