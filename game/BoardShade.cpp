#include "game/BoardShade.h"

#include "engine/Sprite.h"
#include "ui/DesignSpace.h"

namespace hud {

eng::Sprite *AddBoardShade( eng::Node *parent ) {
	// The picture is 64 pixels wide; the board is 300 design units.
	constexpr float kScale = 300.0f / 64.0f;
	return AddSprite( parent, "textures/bg/background.png", 180.0f, 224.0f, kScale, kScale, 19, 0 );
}

} // namespace hud
