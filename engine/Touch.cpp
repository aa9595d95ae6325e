#include "engine/Touch.h"

#include <cmath>
#include <cstdio>

namespace eng {

Vec2 OnTouchGrid( const Vec2 &location ) {
	return Vec2( std::round( location.x * kTouchGridSteps ) / kTouchGridSteps,
		std::round( location.y * kTouchGridSteps ) / kTouchGridSteps );
}

std::string TouchGridText( float value ) {
	// Sixteenths need at most four decimals, and four always print them exactly;
	// the largest float has 39 digits before the point, so nothing is cut.
	char buf[64];
	std::snprintf( buf, sizeof( buf ), "%.4f", static_cast<double>( value ) );
	std::string text( buf );
	while ( text.back() == '0' ) {
		text.pop_back();
	}
	if ( text.back() == '.' ) {
		text.pop_back();
	}
	return text;
}

} // namespace eng
