/*
 * Converts design units to points with separate width and height factors, and builds picture paths
 * and sprites on top of that. The factors are read from the Director at each call, so a position
 * or scale already set on a node keeps its old value after the visible size changes until it is
 * set again.
 */
#include "ui/DesignSpace.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "state/Localize.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace hud {

float WidthMag() {
	return eng::Director::Get()->GetVisibleSize().width / eng::kDesignWidth;
}

float HeightMag() {
	return eng::Director::Get()->GetVisibleSize().height / eng::kDesignHeight;
}

eng::Vec2 DesignPoint( float x, float y ) {
	const eng::Size visible = eng::Director::Get()->GetVisibleSize();
	// On a visible size of 720 x 1280 both factors are 2, so design x 90 becomes 360 + (90 - 180)
	// * 2 = 180.
	return eng::Vec2( visible.width * 0.5f + ( x - eng::kDesignWidth * 0.5f ) * WidthMag(),
		visible.height * 0.5f + ( y - eng::kDesignHeight * 0.5f ) * HeightMag() );
}

void SetDesignScale( eng::Node *node, float sx, float sy ) {
	node->SetScale( sx * WidthMag(), sy * HeightMag() );
}

std::string TextPicture( const std::string &relative ) {
	return Localize::Path( "textures/" + relative );
}

// The head-up display asks for its digits' pictures every frame, and printf
// is slow in the browser's C library: the two forms the picture names use,
// "%d" and "%02d", are written here, anything else goes through printf.
std::string DigitPicture( const char *format, int digit ) {
	const char *mark = std::strchr( format, '%' );
	const bool padded = mark != nullptr && std::strncmp( mark, "%02d", 4 ) == 0;
	const bool plain = mark != nullptr && std::strncmp( mark, "%d", 2 ) == 0;
	const char *after = padded ? mark + 4 : plain ? mark + 2
												  : format;
	// Negative numbers and formats with a second '%' are left to printf, which handles signs and
	// escapes.
	if ( ( padded || plain ) && digit >= 0 && std::strchr( after, '%' ) == nullptr ) {
		// A non-negative int has at most 10 digits, so the conversion always fits.
		char number[16];
		const char *end = std::to_chars( number, number + sizeof( number ), digit ).ptr;
		std::string path( format, mark );
		// 7 becomes "07", while 12 is kept as it is.
		if ( padded && end - number < 2 ) {
			path += '0';
		}
		path.append( number, static_cast<size_t>( end - number ) );
		path += after;
		return path;
	}
	char path[128];
	std::snprintf( path, sizeof( path ), format, digit );
	return path;
}

eng::Sprite *AddSprite( eng::Node *parent, const std::string &path, float x, float y,
	float sx, float sy, int z, int opacity ) {
	eng::Sprite *sprite = eng::Sprite::Create( path );
	sprite->SetPosition( DesignPoint( x, y ) );
	SetDesignScale( sprite, sx, sy );
	sprite->SetOpacity( opacity );
	parent->AddChild( sprite, z );
	return sprite;
}

} // namespace hud
