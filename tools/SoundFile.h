#pragma once
// Writes a rendered sound through libsndfile: ".wav" as 16-bit PCM (the short
// effects, which the mixer keeps decoded in memory), ".ogg" as Ogg Vorbis (the
// music, streamed while it plays).

#include "Manifest.h"

#include <string>

namespace snd {

// Vorbis quality (libsndfile's 0..1 scale): about 100 kbit/s for our stereo
// music, well above where the synthesised tones start to smear.
constexpr double kMusicQuality = 0.3;

// Returns false with `error` set when the file cannot be written.
bool WriteSoundFile( const std::string &file, const Audio &audio, std::string &error );

} // namespace snd
