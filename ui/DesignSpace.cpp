#include "ui/DesignSpace.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "state/Localize.h"

#include <cstdio>

namespace hud {

namespace {
constexpr float kDesignWidth = 360.0f;
constexpr float kDesignHeight = 640.0f;
}

float WidthMag() {
	return eng::Director::Get()->GetVisibleSize().width / kDesignWidth;
}

float HeightMag() {
	return eng::Director::Get()->GetVisibleSize().height / kDesignHeight;
}

eng::Vec2 DesignPoint( float x, float y ) {
	const eng::Size visible = eng::Director::Get()->GetVisibleSize();
	const eng::Vec2 origin = eng::Director::Get()->GetVisibleOrigin();
	return eng::Vec2( origin.x + visible.width * 0.5f + ( x - kDesignWidth * 0.5f ) * WidthMag(),
		origin.y + visible.height * 0.5f + ( y - kDesignHeight * 0.5f ) * HeightMag() );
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
