#pragma once
// The translucent shade that dims the 300 x 300 board under an announcement.

namespace eng {
class Node;
class Sprite;
} // namespace eng

namespace hud {

// "textures/bg/background.png" at (180, 224), scaled to cover the board,
// transparent, at z-order 19 of `parent`.
eng::Sprite *AddBoardShade( eng::Node *parent );

} // namespace hud
