#include "ui/DesignSpace.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "state/Localize.h"

#include <cstdio>

namespace hud {

float WidthMag() {
	return eng::Director::Get()->GetVisibleSize().width / eng::kDesignWidth;
}

float HeightMag() {
	return eng::Director::Get()->GetVisibleSize().height / eng::kDesignHeight;
}

eng::Vec2 DesignPoint( float x, float y ) {
	const eng::Size visible = eng::Director::Get()->GetVisibleSize();
	return eng::Vec2( visible.width * 0.5f + ( x - eng::kDesignWidth * 0.5f ) * WidthMag(),
		visible.height * 0.5f + ( y - eng::kDesignHeight * 0.5f ) * HeightMag() );
}

void SetDesignScale( eng::Node *node, float sx, float sy ) {
	node->SetScale( sx * WidthMag(), sy * HeightMag() );
}

std::string TextPicture( const std::string &relative ) {
	return Localize::Path( "textures/" + relative );
}

std::string DigitPicture( const char *format, int digit ) {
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
