#pragma once
// Small helpers the menus share: design units to points, sprites placed in
// design space, the pressed-button fade and the
// digit rows with hidden leading zeros.

#include "engine/Math.h"

#include <string>

namespace eng {
class Node;
class Sprite;
}

namespace layout {

// Visible size over the 360 x 640 design space.
float WidthMag();
float HeightMag();
// A design position in points.
eng::Vec2 Point( float x, float y );
// A design scale: s times the width factor across, the height factor up.
void SetDesignScale( eng::Node *node, float sx, float sy );

// A sprite at a design position and design scale, added to `parent`.
eng::Sprite *AddSprite( eng::Node *parent, const std::string &path, float x, float y, float sx, float sy,
	int zOrder = 0 );

// The press of a button: to design scale 1, then to 1.2, 0.1 s each (a
// smaller button thus swells as it fades).
void RunPressScale( eng::Node *button );

// One step of a pushed button's fade: lowers `alpha` by 5 while it is above
// 0 and returns true on the step after it reached 0 (the 52nd from 255).
bool StepPushFade( int &alpha );

// Shows `value` on `count` digit sprites, units first: each gets the picture
// of its decimal digit from `format` ("...%d.png" or "...%02d.png"), and a
// digit above the units is visible only while the value left is above 0.
void ShowDigits( eng::Sprite *const *digits, int count, int value, const char *format );

} // namespace layout
