#pragma once
// The mouse folk of the game: the tip faces, the prince, the queen and the
// figures of the results gallery, all built from one head and one body so
// that they read as one cast.

#include "Paint.h"

namespace art {

enum class Eyes { Open,
	Half,
	Closed,
	Happy,
	Wide,
	Side,
	Dizzy,
	Droop,
	Sleepy,
	Wink };
enum class Mouth { Smile,
	Open,
	O,
	Flat,
	Frown,
	Grin };
enum class Mark { None,
	Star,
	Drop,
	Leaf,
	Bolt,
	Moon,
	Ring,
	Heart,
	Crown,
	Diamond };

struct Face {
	Rgb fur = Hex( 0xe9e4ee );
	Eyes eyes = Eyes::Open;
	Mouth mouth = Mouth::Smile;
	Mark mark = Mark::None;
	bool blush = true;
	double look = 0.0; // eye shift sideways, -1 .. 1
};

extern const Rgb kInk; // the outline colour of the whole cast

void DrawMark( cairo_t *cr, Mark mark, double cx, double cy, double size, const Rgb &fill, const Rgb &outline );
void DrawMouseHead( cairo_t *cr, double cx, double cy, double r, const Face &face );

enum class Extra { None,
	Exclaim,
	Snore,
	Sweat,
	Sparkle,
	Tear,
	Note };
enum class Gear { None,
	Prince,
	Armor,
	Robot,
	Chubby,
	Bow,
	Scarf,
	Hood,
	Wizard };

struct Figure {
	Face face;
	Gear gear = Gear::None;
	Rgb outfit = Hex( 0x4f7fd8 );
	Rgb trim = Hex( 0xf4c542 );
	double armLeft = 20.0; // degrees from hanging down, outwards
	double armRight = 20.0;
	double lean = 0.0; // degrees, the whole figure
	double squash = 1.0; // vertical squash of the body (1 = none)
	bool tucked = false; // legs drawn up, as in a jump
	Extra extra = Extra::None;
};

// Draws a standing figure whose feet touch feetY, about `height` tall.
void DrawFigure( cairo_t *cr, double cx, double feetY, double height, const Figure &figure );

// The queen's bust: head, tall crown, ruff and gown, in a w x h picture.
void DrawQueen( cairo_t *cr, double w, double h, Eyes eyes );

} // namespace art
