#pragma once
// Helpers of the game layer for the 360 x 640 design space: a design point is
// placed relative to the centre of the visible area and a design scale is
// multiplied by the design-to-screen factors, so the layout follows the
// visible size. Pictures with words come in two languages.

#include "engine/Director.h"
#include "engine/Math.h"

#include <string>

namespace eng {
class Node;
class Sprite;
} // namespace eng

// The design space in design units.
const int wiWIDTH_SIZE = static_cast<int>( eng::kDesignWidth );
const int wiHEIGHT_SIZE = static_cast<int>( eng::kDesignHeight );

namespace hud {

float WidthMag();
float HeightMag();

// (x, y) in design units -> points: the centre plus (x - 180, y - 320) scaled.
eng::Vec2 DesignPoint( float x, float y );
void SetDesignScale( eng::Node *node, float sx, float sy );

// "text/stagetext.png" -> "textures/text/stagetext.png" for Japanese, else
// "textures/english/text/stagetext.png".
std::string TextPicture( const std::string &relative );
// printf-style picture path with one digit, such as "textures/suji/ss%d.png".
std::string DigitPicture( const char *format, int digit );

// A sprite of `path` at a design point, with a design scale, an opacity and a
// z-order in `parent`.
eng::Sprite *AddSprite( eng::Node *parent, const std::string &path, float x, float y,
	float sx, float sy, int z, int opacity = 255 );

// Runs a new node's creation hook and adds it to `parent` at `z`. A node
// whose hook fails is deleted and never added: the result is then null.
template <typename T>
T *InitAndAdd( eng::Node *parent, T *node, int z = 0 );

// Removes a child with clean-up and nulls the caller's pointer.
template <typename T>
void RemoveChild( eng::Node *parent, T *&child );

} // namespace hud

#include "engine/Node.h"

template <typename T>
T *hud::InitAndAdd( eng::Node *parent, T *node, int z ) {
	if ( !node->Init() ) {
		delete node;
		return nullptr;
	}
	parent->AddChild( node, z );
	return node;
}

template <typename T>
void hud::RemoveChild( eng::Node *parent, T *&child ) {
	if ( child != nullptr ) {
		parent->RemoveChild( child, true );
		child = nullptr;
	}
}
