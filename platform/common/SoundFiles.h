#pragma once
// The game names every sound by its ".wav" path under "sound/"; the music is
// shipped as Ogg Vorbis beside it ("sound/bgm/bgm_title.wav" is read from
// "sound/bgm/bgm_title.ogg"), the short effects stay PCM WAV. Every platform
// opens sound files through this one mapping.

#include <string>

namespace plat {

inline std::string SoundFile( const std::string &path ) {
	static const std::string kMusicFolder = "sound/bgm/";
	static const std::string kWav = ".wav";
	const bool music = path.compare( 0, kMusicFolder.size(), kMusicFolder ) == 0;
	const bool wav = path.size() > kMusicFolder.size() + kWav.size() && path.compare( path.size() - kWav.size(), kWav.size(), kWav ) == 0;
	return music && wav ? path.substr( 0, path.size() - kWav.size() ) + ".ogg" : path;
}

} // namespace plat
