#pragma once
// The music again as MP3, for the web page in browsers that cannot decode
// Ogg Vorbis (older Safari): read back from the Ogg files through
// libsndfile and written with its MPEG layer III encoder.

#include <string>

namespace snd {

// Writes OUT_DIR/NAME.mp3 for every IN_DIR/NAME.ogg; false with `error`
// set on the first file that fails.
bool WriteMp3Copies( const std::string &inDir, const std::string &outDir, std::string &error );

} // namespace snd
