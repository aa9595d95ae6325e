#pragma once

#include <cmath>

namespace plat {

// A volume from the game, kept within 0 to 1; a NaN keeps the old value.
inline float ClampVolume( float volume, float old ) {
	if ( std::isnan( volume ) ) {
		return old;
	}
	return volume < 0.0f ? 0.0f : ( volume > 1.0f ? 1.0f : volume );
}

} // namespace plat
