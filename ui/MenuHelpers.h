#pragma once
// What the menus share beyond the design space (ui/DesignSpace.h): the
// press of a button, its fade before the push is reported, and rows of
// digits with hidden leading zeros.

#include <initializer_list>

namespace eng {
class Node;
class Sprite;
} // namespace eng

namespace menu {

// A screen layer's menu: runs its creation hook and adds it at z 0, or, if
// the hook fails, deletes it. False on failure.
bool AttachMenu( eng::Node *screen, eng::Node *menu );

// The press of a button: to design scale 1, then to 1.2, 0.1 s each (a
// smaller button thus swells as it fades).
void RunPressScale( eng::Node *button );

// A pushed button's fade: while the push index is `pushing`, `button` fades
// out, and then the index becomes `reported`.
struct PushFade {
	int pushing;
	eng::Sprite *button;
	int reported;
};

// One step of the fade that matches the push index, if any: lowers `alpha`
// by 5 while it is above 0 and reports the push on the step after it reached
// 0, the 52nd from 255.
void StepPushFade( int &pushIndex, int &alpha, std::initializer_list<PushFade> fades );

// Shows `value` on `count` digit sprites, units first: each gets the picture
// of its decimal digit from `format` ("...%d.png" or "...%02d.png"), and a
// digit above the units is visible only while the value left is above 0.
void ShowDigits( eng::Sprite *const *digits, int count, int value, const char *format );

} // namespace menu
