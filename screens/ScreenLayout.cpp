/*
 * Converts the 360 x 640 design space to the visible screen and builds the menu helpers on that.
 * The factors are read from the Director on each call, so a sprite keeps the scale that held when
 * it was placed. Width and height scale separately, so pictures stretch on screens of another
 * shape.
 */
#include "screens/ScreenLayout.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

#include <cstdio>

namespace layout {

namespace {

const float kDesignWidth = 360.0f;
const float kDesignHeight = 640.0f;

} // namespace

float WidthMag() {
	return eng::Director::Get()->GetVisibleSize().width / kDesignWidth;
}

float HeightMag() {
	return eng::Director::Get()->GetVisibleSize().height / kDesignHeight;
}

eng::Vec2 Point( float x, float y ) {
	return eng::Vec2( x * WidthMag(), y * HeightMag() );
}

void SetDesignScale( eng::Node *node, float sx, float sy ) {
	node->SetScale( sx * WidthMag(), sy * HeightMag() );
}

eng::Sprite *AddSprite( eng::Node *parent, const std::string &path, float x, float y, float sx, float sy,
	int zOrder ) {
	eng::Sprite *sprite = eng::Sprite::Create( path );
	sprite->SetPosition( Point( x, y ) );
	SetDesignScale( sprite, sx, sy );
	parent->AddChild( sprite, zOrder );
	return sprite;
}

void RunPressScale( eng::Node *button ) {
	const float w = WidthMag();
	const float h = HeightMag();
	button->RunAction( new eng::Sequence( {
		new eng::ScaleTo( 0.1f, w, h ),
		new eng::ScaleTo( 0.1f, 1.2f * w, 1.2f * h ),
	} ) );
}

bool StepPushFade( int &alpha ) {
	if ( alpha > 0 ) {
		alpha -= 5;
		return false;
	}
	alpha = 0;
	return true;
}

void ShowDigits( eng::Sprite *const *digits, int count, int value, const char *format ) {
	// A negative value shows as 0. For 305 on four sprites, `rest` runs 305, 30, 3, 0: the inner
	// zero stays visible and only the fourth digit hides.
	int rest = value < 0 ? 0 : value;
	for ( int k = 0; k < count; ++k ) {
		char path[64];
		std::snprintf( path, sizeof( path ), format, rest % 10 );
		digits[k]->SetTexture( path );
		digits[k]->SetVisible( k == 0 || rest > 0 );
		rest /= 10;
	}
}

} // namespace layout
