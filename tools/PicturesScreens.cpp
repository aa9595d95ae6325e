// Buttons, menus, logos, backgrounds, the staff roll and the results gallery.

#include "Characters.h"
#include "Manifest.h"
#include "UiArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace art {

namespace {

// The closure is taken by value and moved into the row. It runs long after the caller's locals are
// gone, so it must own or copy whatever it needs.
void Add( std::vector<Picture> &list, const std::string &path, int w, int h, bool twin, const std::string &note,
	std::function<void( cairo_t *, Lang )> draw ) {
	list.push_back( { path, w, h, twin, note, std::move( draw ) } );
}

// The [=] capture copies the two text pointers, not their characters, so both must be string
// literals or live as long as the list. The label is picked by language at draw time, which is why
// each button is listed with the twin flag set.
void AddButton( std::vector<Picture> &list, const std::string &path, int w, int h, unsigned colour,
	const char *japanese, const char *english, const std::string &note ) {
	Add( list, path, w, h, true, note, [=]( cairo_t *cr, Lang lang ) {
		DrawButton( cr, w, h, Hex( colour ), Say( lang, japanese, english ) );
	} );
}

// Expects no pending path, since the rectangle is added to whatever is there. The closing
// cairo_new_path keeps the backdrop's outline out of the next shape's fill.
void Sky( cairo_t *cr, double w, double h, const Rgb &top, const Rgb &bottom ) {
	cairo_rectangle( cr, 0, 0, w, h );
	FillVertical( cr, 0, h, top, bottom );
	cairo_new_path( cr );
}

// (x, y) is the middle and s the scale; each puff is an x offset, a y offset and a radius in units
// of s. All puffs and the bar go into one path and are filled once: filled one by one at alpha
// 0.75, an overlap would reach about 0.94 and show as a seam.
void Cloud( cairo_t *cr, double x, double y, double s, double alpha ) {
	const double puffs[][3] = { { -1.0, 0.2, 0.55 }, { -0.35, -0.2, 0.75 }, { 0.4, -0.1, 0.65 }, { 1.0, 0.25, 0.5 } };
	cairo_new_path( cr );
	for ( const auto &p : puffs ) {
		// Without a new sub-path, cairo_arc would join the end of the last puff to the start of
		// this one with a straight line.
		cairo_new_sub_path( cr );
		cairo_arc( cr, x + p[0] * s, y + p[1] * s, p[2] * s, 0, 2 * M_PI );
	}
	RoundedRect( cr, x - 1.1 * s, y, 2.2 * s, 0.6 * s, 0.3 * s );
	SetColour( cr, Hex( 0xffffff ), alpha );
	cairo_fill( cr );
}

// Polka dots, stripes or rays over a picture, in a lighter tone of its backdrop.
enum class Pattern { Dots,
	Rays,
	Stripes,
	Stars };

// Each pattern only adds shapes to one path, and the shared fill at the end gives them one tone
// and one alpha. The counts and steps in the cases are chosen for a 360 x 640 area; a larger area
// would be left partly bare.
void Decorate( cairo_t *cr, double w, double h, Pattern pattern, const Rgb &tone, double alpha ) {
	cairo_new_path( cr );
	switch ( pattern ) {
		case Pattern::Dots:
			// Odd rows shift by 26, half of the 52 step, which staggers the dots. The last column
			// stands at x 374 or 400 and the last row at y 662, both just past the edges.
			for ( int y = 0; y < 14; y++ ) {
				for ( int x = 0; x < 8; x++ ) {
					cairo_new_sub_path( cr );
					cairo_arc( cr, x * 52 + ( y % 2 ) * 26 + 10, y * 50 + 12, 9, 0, 2 * M_PI );
				}
			}
			break;
		case Pattern::Rays:
			// The circle is cut into 24 slices of 15 degrees and every second one is drawn, giving
			// 12 rays with equal gaps. The length of 900 is well over the 413 or so from the
			// centre at (180, 269) to the farthest corner, so the outer ends stay out of sight.
			for ( int i = 0; i < 24; i += 2 ) {
				const double a0 = i * M_PI / 12, a1 = ( i + 1 ) * M_PI / 12;
				cairo_move_to( cr, w / 2, h * 0.42 );
				cairo_line_to( cr, w / 2 + 900 * std::cos( a0 ), h * 0.42 + 900 * std::sin( a0 ) );
				cairo_line_to( cr, w / 2 + 900 * std::cos( a1 ), h * 0.42 + 900 * std::sin( a1 ) );
				cairo_close_path( cr );
			}
			break;
		case Pattern::Stripes:
			// Each stripe is 20 wide in a step of 40 and leans right by half the height. With h
			// 640 its foot lies 320 right of its top, so the stripe that starts the lower left
			// corner is i = -8, with its top at x -320; that is why the loop starts below zero.
			for ( int i = -12; i < 20; i++ ) {
				cairo_move_to( cr, i * 40, 0 );
				cairo_line_to( cr, i * 40 + 20, 0 );
				cairo_line_to( cr, i * 40 + 20 + h * 0.5, h );
				cairo_line_to( cr, i * 40 + h * 0.5, h );
				cairo_close_path( cr );
			}
			break;
		case Pattern::Stars:
			for ( int i = 0; i < 40; i++ ) {
				// A fixed scatter from steps of two primes, the same on every build.
				const double x = std::fmod( i * 97.0 + 13.0, w );
				// Kept to the upper 70 percent, which is y 0 to 448 of 640, so the ground stays
				// free of stars. Star 4, for example, lands at x 401 mod 360 = 41 and y 633 mod
				// 448 = 185.
				const double y = std::fmod( i * 151.0 + 29.0, h * 0.7 );
				// The two sizes grow together through i % 3: 3 with 1.2, 5 with 2.2 and 7 with
				// 3.2.
				Star( cr, x, y, 3 + ( i % 3 ) * 2, 1.2 + ( i % 3 ), 4 );
			}
			break;
	}
	SetColour( cr, tone, alpha );
	cairo_fill( cr );
}

// The value top is only the middle of a wavy edge, which starts 10 below it on the left and ends 5
// above it on the right. With top 540 the edge runs from y 550 to y 535.
void Ground( cairo_t *cr, double w, double h, double top, const Rgb &colour ) {
	cairo_new_path( cr );
	cairo_move_to( cr, 0, top + 10 );
	cairo_curve_to( cr, w * 0.3, top - 20, w * 0.6, top + 25, w, top - 5 );
	cairo_line_to( cr, w, h );
	cairo_line_to( cr, 0, h );
	cairo_close_path( cr );
	// The outline goes first, so that the fill then covers its inner half and only the outer half
	// shows. This relies on StrokeRound leaving the path in place for the fill.
	StrokeRound( cr, 4, Darker( colour, 0.35 ) );
	FillVertical( cr, top - 20, h, Lighter( colour, 0.2 ), Darker( colour, 0.1 ) );
	cairo_new_path( cr );
}

// The castle stands on y = base and is measured in units of s: a wall 120 wide and 70 high, side
// towers 110 high centred at 68 either way, and a middle tower 130 high. With the roofs it is 175
// high, so scale 1.6 on base 470 puts the peak at y 190.
void Castle( cairo_t *cr, double cx, double base, double s, const Rgb &colour ) {
	cairo_new_path( cr );
	cairo_rectangle( cr, cx - 60 * s, base - 70 * s, 120 * s, 70 * s );
	cairo_rectangle( cr, cx - 85 * s, base - 110 * s, 34 * s, 110 * s );
	cairo_rectangle( cr, cx + 51 * s, base - 110 * s, 34 * s, 110 * s );
	cairo_rectangle( cr, cx - 22 * s, base - 130 * s, 44 * s, 130 * s );
	// The roofs join the same path as the walls, so the whole castle is one flat silhouette. The
	// middle roof is wider and starts higher than the side ones; the exact test against 0.0 works
	// because the values come straight from this list.
	for ( const double tx : { -68.0, 68.0, 0.0 } ) {
		const double top = tx == 0.0 ? base - 130 * s : base - 110 * s;
		const double half = tx == 0.0 ? 28 * s : 22 * s;
		cairo_move_to( cr, cx + tx * s - half, top );
		cairo_line_to( cr, cx + tx * s, top - 45 * s );
		cairo_line_to( cr, cx + tx * s + half, top );
		cairo_close_path( cr );
	}
	SetColour( cr, colour );
	cairo_fill( cr );
	// The windows are painted over the finished silhouette. They span 72 to 90 above the base,
	// just clear of the 70-high wall, so each sits on its tower.
	for ( const double wx : { -68.0, 0.0, 68.0 } ) {
		cairo_new_path( cr );
		RoundedRect( cr, cx + wx * s - 6 * s, base - 90 * s, 12 * s, 18 * s, 6 * s );
		SetColour( cr, Hex( 0xffe27a ), 0.9 );
		cairo_fill( cr );
	}
}

// Centres the row on cx with heads 2.7 radii apart. Five heads of radius 15 around x 200 have
// their centres from x 119 to x 281. Every second head hangs 0.2 r lower, and a count of zero
// draws nothing.
void TipRow( cairo_t *cr, double cx, double cy, double r, int count ) {
	const unsigned furs[] = { 0xf0524f, 0x4a8ff0, 0x5cc85a, 0xf7d23e, 0xa86ee0, 0xf7953a, 0xf77fbf, 0x8a5a44 };
	// Paired with the furs by index, so the two tables must stay the same length; the index wraps
	// at 8, which lets a longer row start over.
	const Mark marks[] = { Mark::Star, Mark::Drop, Mark::Leaf, Mark::Bolt, Mark::Moon, Mark::Ring, Mark::Heart, Mark::Crown };
	for ( int i = 0; i < count; i++ ) {
		Face face;
		face.fur = Hex( furs[i % 8] );
		face.mark = marks[i % 8];
		face.eyes = i % 3 == 1 ? Eyes::Happy : Eyes::Open;
		// Dividing by 2.0 rather than 2 keeps the half step for an even count: four heads start at
		// -1.5, where whole numbers would start at -1 and push the row to the right.
		DrawMouseHead( cr, cx + ( i - ( count - 1 ) / 2.0 ) * r * 2.7, cy + ( i % 2 ) * r * 0.2, r, face );
	}
}

// The friendly lettering of the name.
void Wordmark( cairo_t *cr, double cx, double cy, double w, double h, const Rgb &top, const Rgb &bottom ) {
	TextStyle style;
	style.top = top;
	style.bottom = bottom;
	style.outline = kRim;
	// The outline and the rim follow the letter height but never drop under 2, so small lettering
	// keeps a visible edge. A height of 108 gives 7.56 and 5.4; a height of 20 would give 1.4 and
	// 1, both raised to 2.
	style.outlineWidth = std::max( 2.0, h * 0.07 );
	style.rim = Hex( 0xffffff );
	style.rimWidth = std::max( 2.0, h * 0.05 );
	style.shadowDrop = h * 0.05;
	DrawText( cr, "Felbrook", cx, cy, w, h, style );
}

struct GalleryFigure {
	Figure figure;
	double x, feet, height;
};

// The file name does double duty: it names the picture and it is the key by which DrawGallery and
// DrawProps choose the castle, the props and their order. Renaming a scene can therefore change
// what is drawn in it.
struct GalleryScene {
	const char *file;
	unsigned top, bottom;
	Pattern pattern;
	// Painted in list order, so figures farther back must come first.
	std::vector<GalleryFigure> figures;
};

// Sets only what the gallery scenes vary. The mark, trim, lean, squash, tuck and extra keep the
// defaults of Figure, and callers that want another value set it on the returned copy.
Figure Mouse( unsigned fur, Gear gear, unsigned outfit, Eyes eyes, Mouth mouth, double armL, double armR ) {
	Figure f;
	f.face.fur = Hex( fur );
	f.face.eyes = eyes;
	f.face.mouth = mouth;
	f.gear = gear;
	f.outfit = Hex( outfit );
	f.armLeft = armL;
	f.armRight = armR;
	return f;
}

// Most scenes hold one figure 400 high with its feet at y 560. The scenes with several figures use
// smaller sizes and lower feet to bring some of them forward.
std::vector<GalleryScene> GalleryScenes() {
	std::vector<GalleryScene> scenes;
	scenes.push_back( { "grinnezu", 0xc8f7c0, 0x5cc85a, Pattern::Dots,
		{ { Mouse( 0x6cd46a, Gear::Scarf, 0xfff0c8, Eyes::Happy, Mouth::Grin, 60, 150 ), 180, 560, 400 } } } );
	scenes.push_back( { "debunezu", 0xffe6b0, 0xf7a03a, Pattern::Stripes,
		{ { Mouse( 0xf2c48a, Gear::Chubby, 0xfff2d8, Eyes::Happy, Mouth::Open, 40, 40 ), 180, 560, 400 } } } );
	scenes.push_back( { "armornezu", 0xd8e4ff, 0x5a78d8, Pattern::Rays,
		{ { Mouse( 0xe9e4ee, Gear::Armor, 0x8e9bb0, Eyes::Open, Mouth::Flat, 30, 120 ), 180, 560, 400 } } } );
	scenes.push_back( { "robonezu", 0xe0f4ff, 0x5aa8c8, Pattern::Dots,
		{ { Mouse( 0xc8d0da, Gear::Robot, 0xb9c3cf, Eyes::Open, Mouth::Flat, 20, 20 ), 180, 560, 400 } } } );
	scenes.push_back( { "robonezu_02", 0xfff0e0, 0xe8785a, Pattern::Rays,
		{ { Mouse( 0xd8c0b0, Gear::Robot, 0xb9c3cf, Eyes::Wide, Mouth::O, 160, 160 ), 180, 560, 400 } } } );
	// The large robot comes first with its feet at 540; the two small mice follow at 600, so they
	// stand in front of it.
	scenes.push_back( { "robonezu_03", 0xe8e0ff, 0x7a5ad8, Pattern::Stars,
		{ { Mouse( 0xc8d0da, Gear::Robot, 0xb9c3cf, Eyes::Open, Mouth::Smile, 90, 20 ), 180, 540, 430 },
			{ Mouse( 0xf0524f, Gear::None, 0xfff0c8, Eyes::Happy, Mouth::Open, 150, 150 ), 60, 600, 120 },
			{ Mouse( 0x4a8ff0, Gear::None, 0xfff0c8, Eyes::Open, Mouth::Smile, 40, 150 ), 300, 600, 120 } } } );
	// These tables and the two after them share the index i, one entry for each of the six nezu
	// scenes. The fur colour is also the lower backdrop colour, so a change to one fur retints its
	// whole picture.
	const unsigned tipFurs[] = { 0xf0524f, 0x4a8ff0, 0x5cc85a, 0xf7d23e, 0xa86ee0, 0xf7953a };
	const unsigned tipSkies[] = { 0xffe0dc, 0xdceaff, 0xe0fbdc, 0xfff6cc, 0xf0e4ff, 0xffecd8 };
	const Pattern patterns[] = { Pattern::Dots, Pattern::Stripes, Pattern::Rays, Pattern::Dots, Pattern::Stars, Pattern::Stripes };
	static const char *const nezu[] = { "nezu_00", "nezu_01", "nezu_02", "nezu_03", "nezu_04", "nezu_05" };
	const Eyes eyes[] = { Eyes::Open, Eyes::Happy, Eyes::Wink, Eyes::Open, Eyes::Half, Eyes::Happy };
	for ( int i = 0; i < 6; i++ ) {
		// The arms move against each other over the six pictures: the left goes from 30 to 155
		// while the right goes from 140 to 65, so no two poses match.
		Figure f = Mouse( tipFurs[i], Gear::None, 0xfff0c8, eyes[i], i % 2 ? Mouth::Open : Mouth::Smile, 30 + 25 * i, 140 - 15 * i );
		// Takes the mark by its numeric value, 1 to 6, skipping value 0. Reordering the Mark
		// enumerators would change these pictures without a compile error.
		f.face.mark = static_cast<Mark>( 1 + i );
		scenes.push_back( { nezu[i], tipSkies[i], tipFurs[i], patterns[i],
			{ { f, 180, 560, 400 } } } );
	}
	scenes.push_back( { "zakonezu", 0xeeeeee, 0x9a9aa8, Pattern::Stripes,
		{ { Mouse( 0xb0b0bc, Gear::Hood, 0x6a6a7a, Eyes::Side, Mouth::Flat, 20, 20 ), 90, 470, 220 },
			{ Mouse( 0xb0b0bc, Gear::Hood, 0x6a6a7a, Eyes::Open, Mouth::O, 150, 20 ), 270, 470, 220 },
			{ Mouse( 0xa8a8b4, Gear::Hood, 0x5a5a6a, Eyes::Happy, Mouth::Grin, 150, 150 ), 180, 600, 240 } } } );
	scenes.push_back( { "erugar", 0x3a2a6a, 0x1c143a, Pattern::Stars,
		{ { Mouse( 0x9a8ab8, Gear::Wizard, 0x5a3fa8, Eyes::Open, Mouth::Smile, 30, 130 ), 180, 560, 400 } } } );
	scenes.push_back( { "miria", 0xffe4f0, 0xf77fbf, Pattern::Dots,
		{ { Mouse( 0xfbeef2, Gear::Bow, 0xff9ac8, Eyes::Happy, Mouth::Smile, 25, 150 ), 180, 560, 400 } } } );
	scenes.push_back( { "miria2", 0xe4f4ff, 0x6ab8f0, Pattern::Stars,
		{ { Mouse( 0xfbeef2, Gear::Bow, 0x7ab8ff, Eyes::Wink, Mouth::Open, 150, 150 ), 180, 560, 400 } } } );
	// Adds the trim that Mouse has no parameter for. The loop needs a reference, as a copy would
	// lose the change, and index 0 is valid because both scenes have exactly one figure.
	for ( auto &s : scenes ) {
		if ( std::string( s.file ) == "miria" || std::string( s.file ) == "miria2" ) {
			s.figures[0].figure.trim = Hex( 0xff5a9a );
		}
	}
	Figure prince = Mouse( 0xe9e4ee, Gear::Prince, 0x4f7fd8, Eyes::Open, Mouth::Grin, 40, 160 );
	scenes.push_back( { "oujiback", 0xbfe4ff, 0xfff4d0, Pattern::Rays, { { prince, 180, 560, 400 } } } );
	return scenes;
}

// (x, y) is the middle of the bottom edge and s is half the width. The wedge is 0.9 s high on the
// left and 0.55 s on the right. The holes are dark discs painted on top, not cut out, and they are
// placed to stay under the sloping edge: the highest tops out at 0.63 s, where the slope is still
// at about 0.74 s.
void Cheese( cairo_t *cr, double x, double y, double s ) {
	cairo_new_path( cr );
	cairo_move_to( cr, x - s, y );
	cairo_line_to( cr, x + s, y );
	cairo_line_to( cr, x + s, y - 0.55 * s );
	cairo_line_to( cr, x - s, y - 0.9 * s );
	cairo_close_path( cr );
	StrokeRound( cr, 0.1 * s, kRim );
	FillVertical( cr, y - s, y, Hex( 0xfff3a0 ), Hex( 0xf6b92e ) );
	cairo_new_path( cr );
	const double holes[][3] = { { -0.5, -0.3, 0.14 }, { 0.2, -0.22, 0.1 }, { 0.6, -0.36, 0.12 }, { -0.1, -0.55, 0.08 } };
	for ( const auto &h : holes ) {
		cairo_new_sub_path( cr );
		cairo_arc( cr, x + h[0] * s, y + h[1] * s, h[2] * s, 0, 2 * M_PI );
	}
	SetColour( cr, Hex( 0xd98f16 ) );
	cairo_fill( cr );
}

// Shares its name with the type Gear. Names before :: are looked up only among types and
// namespaces, so Gear::Prince further down still finds the type, but a plain use of Gear as a type
// after this point would not.
void Gear( cairo_t *cr, double x, double y, double r, const Rgb &colour ) {
	cairo_new_path( cr );
	for ( int i = 0; i < 24; i++ ) {
		const double a = i * M_PI / 12;
		// Even steps lie on the full radius and odd steps at 0.82 of it, so 24 steps make 12
		// teeth. Each step adds a flat edge 0.2 radians wide, and the line to the next step forms
		// the tooth's flank.
		const double rr = i % 2 ? r * 0.82 : r;
		cairo_line_to( cr, x + rr * std::cos( a - 0.1 ), y + rr * std::sin( a - 0.1 ) );
		cairo_line_to( cr, x + rr * std::cos( a + 0.1 ), y + rr * std::sin( a + 0.1 ) );
	}
	cairo_close_path( cr );
	cairo_new_sub_path( cr );
	// Runs against the direction of the teeth, so that under the winding rule the two turns cancel
	// and the hub is a real hole through which the backdrop shows.
	cairo_arc_negative( cr, x, y, r * 0.35, 2 * M_PI, 0 );
	SetColour( cr, colour, 0.55 );
	cairo_fill( cr );
}

// (x, y) is the heart of the bloom, with the stem reaching 2.2 s below it. The stem is drawn first
// so that the petals cover its upper end.
void Flower( cairo_t *cr, double x, double y, double s, const Rgb &petal ) {
	cairo_new_path( cr );
	cairo_move_to( cr, x, y );
	cairo_line_to( cr, x, y + 2.2 * s );
	cairo_set_line_width( cr, 0.3 * s );
	SetColour( cr, Hex( 0x3f9a48 ) );
	cairo_stroke( cr );
	for ( int i = 0; i < 5; i++ ) {
		const double a = i * 2 * M_PI / 5;
		// Each petal is outlined and filled before the next one, so later petals overlap earlier
		// ones with their own edge. A single path for all five would lose the lines between them
		// where the fills cover the outlines.
		cairo_new_path( cr );
		cairo_arc( cr, x + 0.55 * s * std::cos( a ), y + 0.55 * s * std::sin( a ), 0.45 * s, 0, 2 * M_PI );
		StrokeRound( cr, 0.12 * s, Darker( petal, 0.35 ) );
		SetColour( cr, petal );
		cairo_fill( cr );
	}
	// The petals come within 0.1 s of the middle, so this disc of 0.35 s hides the place where
	// they meet.
	cairo_new_path( cr );
	cairo_arc( cr, x, y, 0.35 * s, 0, 2 * M_PI );
	SetColour( cr, Hex( 0xffd23a ) );
	cairo_fill( cr );
}

// (x, y) is where the blade meets the guard. The tip is 1.85 s above and the grip ends 0.55 s
// below, so a sword of 80 at y 520 spans y 372 to 564.
void Sword( cairo_t *cr, double x, double y, double s ) {
	cairo_new_path( cr );
	cairo_move_to( cr, x - 0.12 * s, y );
	cairo_line_to( cr, x - 0.12 * s, y - 1.6 * s );
	cairo_line_to( cr, x, y - 1.85 * s );
	cairo_line_to( cr, x + 0.12 * s, y - 1.6 * s );
	cairo_line_to( cr, x + 0.12 * s, y );
	cairo_close_path( cr );
	StrokeRound( cr, 0.06 * s, kRim );
	FillVertical( cr, y - 1.8 * s, y, Hex( 0xffffff ), Hex( 0xa8b4c8 ) );
	cairo_new_path( cr );
	// The guard and the grip are drawn after the blade to cover its foot, and share one path, so
	// that the fill hides the outline where they touch.
	RoundedRect( cr, x - 0.45 * s, y - 0.05 * s, 0.9 * s, 0.16 * s, 0.08 * s );
	RoundedRect( cr, x - 0.09 * s, y + 0.1 * s, 0.18 * s, 0.45 * s, 0.08 * s );
	StrokeRound( cr, 0.05 * s, kRim );
	SetColour( cr, Hex( 0xf4c542 ) );
	cairo_fill( cr );
}

// Props in front of each gallery figure: what the scene is about.
void DrawProps( cairo_t *cr, const std::string &file ) {
	// Calling rfind with position 0 and testing for 0 is a prefix test: it matches nezu_00 to
	// nezu_05 but not robonezu, where the text stands later in the name. Scenes without a branch
	// here, such as zakonezu and oujiback, get no props.
	if ( file == "debunezu" || file.rfind( "nezu_0", 0 ) == 0 || file == "grinnezu" ) {
		Cheese( cr, 70, 610, 44 );
		Cheese( cr, 300, 618, 30 );
	} else if ( file == "armornezu" ) {
		Sword( cr, 318, 520, 80 );
	} else if ( file.rfind( "robonezu", 0 ) == 0 ) {
		Gear( cr, 60, 150, 46, Hex( 0xffffff ) );
		Gear( cr, 300, 230, 30, Hex( 0xffffff ) );
		Gear( cr, 290, 600, 22, Hex( 0x5f6b79 ) );
	} else if ( file == "miria" ) {
		// Six flowers 62 apart, from x 24 to x 334, alternating between two heights and two
		// colours.
		for ( int i = 0; i < 6; i++ ) {
			Flower( cr, 24 + i * 62.0, 588 + ( i % 2 ) * 14, 12, i % 2 ? Hex( 0xffffff ) : Hex( 0xff9ac8 ) );
		}
	} else if ( file == "miria2" ) {
		// The hearts hang in the sky at y 120 and 180, unlike the other props, which stand at the
		// figure's feet.
		for ( int i = 0; i < 5; i++ ) {
			cairo_new_path( cr );
			Heart( cr, 40 + i * 70.0, 120 + ( i % 2 ) * 60, 14 );
			StrokeRound( cr, 3, Hex( 0xffffff ) );
			SetColour( cr, Hex( 0xff7ab0 ) );
			cairo_fill( cr );
		}
	} else if ( file == "erugar" ) {
		for ( int i = 0; i < 7; i++ ) {
			cairo_new_path( cr );
			Star( cr, 40 + i * 48.0, 600 - ( i % 3 ) * 20, 9, 3.5, 4 );
			SetColour( cr, Hex( 0xfff6b0 ) );
			cairo_fill( cr );
		}
	}
}

// Paints from back to front: sky, pattern, castle, ground, then each figure over its own shadow,
// and the card rim last. The scene's file name decides where the props fall in that order.
void DrawGallery( cairo_t *cr, const GalleryScene &scene ) {
	const Rgb top = Hex( scene.top );
	const Rgb bottom = Mix( Hex( scene.top ), Hex( scene.bottom ), 0.8 );
	Sky( cr, 360, 640, top, bottom );
	// With channels from 0 to 1, the sum is below 1 only for a dark sky. For erugar it is about
	// 0.81, while the other scenes come out well above 2. A night scene gets strong yellow stars
	// and a fixed dark ground in place of a tint of its lower colour.
	const bool night = top.r + top.g + top.b < 1.0;
	Decorate( cr, 360, 640, scene.pattern, night ? Hex( 0xfff6b0 ) : Hex( 0xffffff ), night ? 0.8 : 0.3 );
	if ( std::string( scene.file ) == "oujiback" ) {
		Castle( cr, 180, 470, 1.6, Hex( 0xffffff ) );
	}
	// The robots' gears belong to the backdrop, so they go in before the ground and the figures.
	// The matching test after the figures is the exact opposite, so DrawProps runs once per scene.
	if ( std::string( scene.file ).rfind( "robonezu", 0 ) == 0 ) {
		DrawProps( cr, scene.file );
	}
	Ground( cr, 360, 640, 540, night ? Hex( 0x3a2a6a ) : Lighter( Hex( scene.bottom ), 0.1 ) );
	cairo_new_path( cr );
	for ( const auto &g : scene.figures ) {
		// The shadow scales with the figure's height, so small mice get small shadows. Drawing it
		// inside the loop lays each shadow over the figures behind it.
		Ellipse( cr, g.x, g.feet - 2, g.height * 0.2, g.height * 0.035 );
		SetColour( cr, Hex( 0x000000 ), 0.18 );
		cairo_fill( cr );
		DrawFigure( cr, g.x, g.feet, g.height, g.figure );
	}
	if ( std::string( scene.file ).rfind( "robonezu", 0 ) != 0 ) {
		DrawProps( cr, scene.file );
	}
	// A soft white rim, like a picture card.
	cairo_new_path( cr );
	// A stroke of 6 centred 8 units in covers the band from 5 to 11 units from each edge, leaving
	// a thin strip of the scene outside it.
	RoundedRect( cr, 8, 8, 344, 624, 26 );
	cairo_set_line_width( cr, 6 );
	SetColour( cr, Hex( 0xffffff ), 0.65 );
	cairo_stroke( cr );
}

// The whole-screen backdrop, laid out in the 360 x 640 design space and
// squeezed into 480 x 320, which the scene stretches back by (0.75, 2).
void DrawStageBackdrop( cairo_t *cr ) {
	// From here on, coordinates are in design units. A dot of radius 9 becomes 12 by 4.5 pixels in
	// the file, and the stretch by 0.75 and 2 makes it 9 by 9 again. The scale is not undone, so
	// the context must not be reused for drawing in pixels.
	cairo_scale( cr, 480.0 / 360.0, 320.0 / 640.0 );
	Sky( cr, 360, 640, Hex( 0x8fd0ff ), Hex( 0xfff0d0 ) );
	Decorate( cr, 360, 640, Pattern::Dots, Hex( 0xffffff ), 0.14 );
	Cloud( cr, 60, 90, 26, 0.85 );
	Cloud( cr, 300, 140, 20, 0.75 );
	Cloud( cr, 200, 40, 14, 0.6 );
	// Rolling hills behind the board and under the timer.
	cairo_new_path( cr );
	cairo_move_to( cr, 0, 470 );
	cairo_curve_to( cr, 90, 420, 200, 500, 360, 440 );
	cairo_line_to( cr, 360, 640 );
	cairo_line_to( cr, 0, 640 );
	cairo_close_path( cr );
	FillVertical( cr, 420, 640, Hex( 0xb8ec9a ), Hex( 0x6cc060 ) );
	cairo_new_path( cr );
	// The nearer hill starts lower and is darker, and is painted over the first one. Its gradient
	// starts at 530, the height of its uppermost control point, so the whole curve lies within the
	// gradient.
	cairo_move_to( cr, 0, 560 );
	cairo_curve_to( cr, 120, 530, 240, 590, 360, 550 );
	cairo_line_to( cr, 360, 640 );
	cairo_line_to( cr, 0, 640 );
	cairo_close_path( cr );
	FillVertical( cr, 530, 640, Hex( 0x8ad870 ), Hex( 0x4aa050 ) );
	cairo_new_path( cr );
	// Small flowers 26 apart from x 12 to x 350, cycling through y 600, 612 and 624, all on the
	// nearer hill.
	for ( int i = 0; i < 14; i++ ) {
		const double x = 12 + i * 26.0;
		const double y = 600 + ( i % 3 ) * 12.0;
		cairo_new_sub_path( cr );
		cairo_arc( cr, x, y, 3.5, 0, 2 * M_PI );
	}
	SetColour( cr, Hex( 0xfff6a0 ) );
	cairo_fill( cr );
}

// Shared by both modes. The panel starts at y 12 and the label tab covers y 2 to 28, so the tab
// sits across the panel's top edge. The flag changes the mouse's fur, mark and eyes, and adds the
// large sign in the middle.
void DrawModePanel( cairo_t *cr, double w, double h, const char *label, const Rgb &colour, bool free ) {
	DrawPanel( cr, 4, 12, w - 8, h - 16, 22, kPanel );
	cairo_new_path( cr );
	RoundedRect( cr, 14, 2, 116, 26, 13 );
	StrokeRound( cr, 4, kRim );
	FillVertical( cr, 2, 28, Lighter( colour, 0.35 ), colour );
	TextStyle style;
	style.outline = Darker( colour, 0.5 );
	style.outlineWidth = 2;
	// The tab spans x 14 to 130 and y 2 to 28, so its middle is (72, 15). The text box of 104 x 20
	// leaves a margin of 6 at the sides and 3 above and below.
	DrawText( cr, label, 72, 15, 104, 20, style );
	Face face;
	face.fur = free ? Hex( 0x5cc85a ) : Hex( 0xf0524f );
	face.mark = free ? Mark::Leaf : Mark::Star;
	face.eyes = free ? Eyes::Happy : Eyes::Open;
	DrawMouseHead( cr, w - 38, h * 0.58, 20, face );
	// The normal panel leaves this space empty, since its two buttons are placed there.
	if ( free ) {
		TextStyle soft;
		soft.top = soft.bottom = Lighter( colour, 0.1 );
		soft.outline = Hex( 0xffffff );
		soft.outlineWidth = 2;
		DrawText( cr, "∞", w / 2, h * 0.58, 80, 46, soft );
	}
}

// Three bands stacked on the card: the role at y 50, the name at y 104 and the row of mice at y
// 158. Moving one means checking the gaps to its neighbours, as the heights are fixed.
void DrawStaffPage( cairo_t *cr, Lang lang, const char *roleJa, const char *roleEn, const char *nameJa,
	const char *nameEn, int mice ) {
	DrawPanel( cr, 6, 6, 308, 188, 24, Hex( 0xfff2d8 ) );
	DrawCaption( cr, 160, 50, 260, 42, Say( lang, roleJa, roleEn ), Hex( 0xffb23a ) );
	TextStyle style;
	style.top = Hex( 0x6b3f24 );
	style.bottom = Hex( 0x4a2a16 );
	style.outline = Hex( 0xffffff );
	style.outlineWidth = 2;
	DrawText( cr, Say( lang, nameJa, nameEn ), 160, 104, 270, 40, style );
	TipRow( cr, 160, 158, 13, mice );
}

} // namespace

// Only fills the list: sizes, notes and closures. The pictures are drawn later, when a closure is
// called with a context and a language. Closures that need a local, such as a table row or a
// gallery scene, capture it by value for that reason.
void AddScreenPictures( std::vector<Picture> &list ) {
	// Covers and shades.
	Add( list, "textures/fade/whitefade.png", 360, 640, false,
		"white cover: the logo's wait cover is scaled (w, h) and must fill the 360 x 640 design area; the fade, the "
		"logo's background and the title flash scale it by the visible size in points, which a 360 x 640 picture "
		"also covers, so 360 x 640 keeps every use right",
		[]( cairo_t *cr, Lang ) {
			// cairo_paint covers the whole surface regardless of the path, so the cover needs no
			// rectangle of its own.
			SetColour( cr, Hex( 0xffffff ) );
			cairo_paint( cr );
		} );
	Add( list, "textures/fade/fade.png", 16, 16, false,
		"dark translucent backing: the quota panel's backing at 11 x 8 fills the frame's inside exactly (176 x 128); "
		"at 6 x 3 it is the next button's 96 x 48 touch area; the dimmers at (360, 640) cover the screen",
		[]( cairo_t *cr, Lang ) {
			SetColour( cr, Hex( 0x140f2a ) );
			cairo_paint( cr );
		} );

	// Backgrounds.
	Add( list, "textures/bg/stagebg.png", 480, 320, false,
		"scaled by visible width / 480 and height / 320 to fill the screen: drawn squeezed so that it looks right "
		"stretched",
		[]( cairo_t *cr, Lang ) { DrawStageBackdrop( cr ); } );
	Add( list, "textures/bg/endingback.png", 360, 640, false, "staff-roll backdrop at (w, h), filling the screen",
		[]( cairo_t *cr, Lang ) {
			Sky( cr, 360, 640, Hex( 0x1c1b4a ), Hex( 0x7a4a9a ) );
			Decorate( cr, 360, 640, Pattern::Stars, Hex( 0xfff6b0 ), 0.85 );
			// A crescent moon: the disc less a second disc, as one path.
			cairo_new_path( cr );
			cairo_arc( cr, 290, 90, 34, 0, 2 * M_PI );
			cairo_new_sub_path( cr );
			cairo_arc_negative( cr, 306, 80, 30, 2 * M_PI, 0 );
			cairo_set_fill_rule( cr, CAIRO_FILL_RULE_EVEN_ODD );
			SetColour( cr, Hex( 0xfff4c0 ) );
			cairo_fill( cr );
			// Must be set back before the castle. Its middle tower and its wall overlap in one
			// path, and under the even-odd rule that overlap would turn into a hole.
			cairo_set_fill_rule( cr, CAIRO_FILL_RULE_WINDING );
			Castle( cr, 180, 560, 1.3, Hex( 0x2a1f52 ) );
			// Drawn after the castle, which stands on the same y 560, so the hill covers the
			// castle's foot.
			Ground( cr, 360, 640, 560, Hex( 0x3a2a6a ) );
		} );
	Add( list, "textures/bg/modegroundnormal.png", 320, 120, true,
		"normal-mode panel at scale 1 around (180, 420), holding the start-over and continue buttons at 0.6",
		[]( cairo_t *cr, Lang lang ) {
			DrawModePanel( cr, 320, 120, Say( lang, "ノーマル", "NORMAL" ), Hex( 0xff8a3a ), false );
		} );
	Add( list, "textures/bg/modegroundendless.png", 320, 110, true,
		"free-mode panel at scale 1 around (180, 300)",
		[]( cairo_t *cr, Lang lang ) {
			DrawModePanel( cr, 320, 110, Say( lang, "フリー", "FREE" ), Hex( 0x3cc878 ), true );
		} );

	// Menus.
	const std::string titleButton = "title-menu button at scale 1 on the right half; rows 50 to 60 units apart";
	AddButton( list, "textures/button/menu_hajimeru.png", 200, 52, 0xff7a3a, "はじめる", "Start", titleButton );
	AddButton( list, "textures/button/menu_credit.png", 200, 52, 0x4a8ff0, "スタッフ", "Credits", titleButton );
	AddButton( list, "textures/button/menu_shotdown.png", 150, 44, 0x9a7ab8, "おわる", "Quit", titleButton );
	AddButton( list, "textures/button/menu_help.png", 150, 44, 0x2ab8b0, "ヘルプ", "Help", titleButton );
	AddButton( list, "textures/option/menu_option.png", 150, 44, 0x5cc85a, "オプション", "Options", titleButton );
	const std::string panelButton = "mode-panel button at 0.6 (144 x 38)";
	AddButton( list, "textures/button/menu_hajimekara.png", 240, 64, 0xff7a3a, "はじめから", "New Game", panelButton );
	AddButton( list, "textures/button/menu_tudukikara.png", 240, 64, 0x4a8ff0, "つづきから", "Continue", panelButton );
	AddButton( list, "textures/button/menu_asobu.png", 240, 64, 0x3cc878, "あそぶ", "Play", panelButton );
	AddButton( list, "textures/button/menu_modoru.png", 150, 48, 0x9a7ab8, "もどる", "Back", "back button at scale 1" );
	AddButton( list, "textures/button/easybutton.png", 110, 60, 0x4cc85a, "やさしい", "EASY",
		"difficulty switch at scale 1, at x 120 and 240" );
	AddButton( list, "textures/button/hardbutton.png", 110, 60, 0xf0524f, "むずかしい", "HARD",
		"difficulty switch at scale 1, at x 120 and 240" );
	const std::string resultButton = "results button at scale 1; 110 wide so that two stand 120 apart";
	AddButton( list, "textures/button/menu_tudukeru.png", 108, 48, 0xff7a3a, "つづける", "Continue", resultButton );
	AddButton( list, "textures/button/menu_title.png", 108, 48, 0x4a8ff0, "タイトル", "Title", resultButton );
	AddButton( list, "textures/button/menu_save.png", 108, 48, 0x5cc85a, "セーブ", "Save", resultButton );
	Add( list, "textures/button/icon_twitter.png", 256, 256, false, "post button at 0.2 (51 units)",
		[]( cairo_t *cr, Lang ) {
			// The returned radius is the unit for the bird, so the drawing follows the button's
			// face if that changes. Its centre at y 118 is 10 above the picture's middle.
			const double r = DrawRoundButton( cr, 256, 256, Hex( 0x3aa8f0 ) );
			// A little bird, drawn from circles.
			const double cx = 128, cy = 118;
			cairo_new_path( cr );
			Ellipse( cr, cx, cy + 6, r * 0.46, r * 0.36 );
			cairo_new_sub_path( cr );
			cairo_arc( cr, cx + r * 0.26, cy - r * 0.22, r * 0.24, 0, 2 * M_PI );
			SetColour( cr, Hex( 0xffffff ) );
			cairo_fill( cr );
			// A fill takes one colour, so the beak, eye and wing each need a path of their own,
			// laid over the white body in this order.
			cairo_new_path( cr );
			cairo_move_to( cr, cx + r * 0.46, cy - r * 0.26 );
			cairo_line_to( cr, cx + r * 0.66, cy - r * 0.18 );
			cairo_line_to( cr, cx + r * 0.46, cy - r * 0.1 );
			cairo_close_path( cr );
			SetColour( cr, Hex( 0xffc23a ) );
			cairo_fill( cr );
			cairo_new_path( cr );
			cairo_arc( cr, cx + r * 0.3, cy - r * 0.26, r * 0.05, 0, 2 * M_PI );
			SetColour( cr, Hex( 0x1a3a5a ) );
			cairo_fill( cr );
			cairo_new_path( cr );
			cairo_move_to( cr, cx - r * 0.1, cy );
			cairo_curve_to( cr, cx - r * 0.5, cy - r * 0.35, cx - r * 0.55, cy + r * 0.1, cx - r * 0.15, cy + r * 0.2 );
			SetColour( cr, Hex( 0xd8f0ff ) );
			cairo_fill( cr );
		} );
	AddButton( list, "textures/option/menu_cancel.png", 120, 48, 0x9a7ab8, "キャンセル", "Cancel", "options button at scale 1" );
	AddButton( list, "textures/option/menu_settei.png", 120, 48, 0xff7a3a, "けってい", "OK", "options button at scale 1" );
	Add( list, "textures/option/menu_BGM.png", 160, 40, false, "music slider title at scale 1 (one file for all languages)",
		[]( cairo_t *cr, Lang ) { DrawCaption( cr, 80, 20, 150, 34, "♪ BGM", Hex( 0xffd23a ) ); } );
	Add( list, "textures/option/menu_SE.png", 160, 40, false, "effect slider title at scale 1 (one file for all languages)",
		[]( cairo_t *cr, Lang ) { DrawCaption( cr, 80, 20, 150, 34, "☆ SE", Hex( 0x7ad0ff ) ); } );
	// Captures nothing, so the two closures below can each hold their own copy of it after this
	// function has returned.
	const auto speaker = []( cairo_t *cr, bool loud ) {
		cairo_new_path( cr );
		cairo_move_to( cr, 10, 12 );
		cairo_line_to( cr, 18, 12 );
		cairo_line_to( cr, 28, 4 );
		cairo_line_to( cr, 28, 28 );
		cairo_line_to( cr, 18, 20 );
		cairo_line_to( cr, 10, 20 );
		cairo_close_path( cr );
		StrokeRound( cr, 4, kRim );
		SetColour( cr, Hex( 0xffffff ) );
		cairo_fill( cr );
		cairo_new_path( cr );
		if ( loud ) {
			for ( int i = 0; i < 3; i++ ) {
				// The outer waves are shorter, so that their 6-pixel stroke stays inside the 32 rows.
				const double radius = 7 + i * 7;
				// For the radii 7, 14 and 21 this gives 0.8, 0.8 and about 0.58. In the first case
				// 11.5 / 7 is over 1 and asin returns NaN; std::min keeps its first argument when
				// the comparison fails, so 0.8 has to stand first. The last wave reaches 11.5 from
				// row 16, and with half of the stroke it covers rows 1.5 to 30.5.
				const double half = std::min( 0.8, std::asin( 11.5 / radius ) );
				cairo_new_sub_path( cr );
				cairo_arc( cr, 28, 16, radius, -half, half );
			}
		} else {
			cairo_move_to( cr, 36, 10 );
			cairo_line_to( cr, 48, 22 );
			cairo_move_to( cr, 48, 10 );
			cairo_line_to( cr, 36, 22 );
		}
		// Two strokes on the same path, the wide dark one first, leave a rim of 1.5 on each side
		// of the coloured line. The path outlives both strokes, hence the clearing after them.
		StrokeRound( cr, 6, kRim );
		StrokeRound( cr, 3, loud ? Hex( 0xffd23a ) : Hex( 0xff6a6a ) );
		cairo_new_path( cr );
	};
	Add( list, "textures/option/menu_max.png", 64, 32, false, "loud end of a slider, a symbol for all languages",
		[speaker]( cairo_t *cr, Lang ) { speaker( cr, true ); } );
	Add( list, "textures/option/menu_mute.png", 64, 32, false, "silent end of a slider, a symbol for all languages",
		[speaker]( cairo_t *cr, Lang ) { speaker( cr, false ); } );

	// The head-up display's buttons and score board.
	Add( list, "textures/button/sunabotton.png", 88, 88, false,
		"sand-clock button at 0.6 (53 units), in front of the 84-wide timer gauge so the gauge shows either side",
		[]( cairo_t *cr, Lang ) {
			const double r = DrawRoundButton( cr, 88, 88, Hex( 0xff9a3a ) );
			const double cx = 44, cy = 40.5, s = r * 0.55;
			cairo_new_path( cr );
			// One closed outline, mirrored left to right and top to bottom: two bulbs 0.7 s wide
			// on each side of the axis, joined by a neck of 0.1 s at the centre.
			cairo_move_to( cr, cx - s * 0.7, cy - s );
			cairo_line_to( cr, cx + s * 0.7, cy - s );
			cairo_curve_to( cr, cx + s * 0.7, cy - s * 0.3, cx + s * 0.1, cy - s * 0.2, cx + s * 0.1, cy );
			cairo_curve_to( cr, cx + s * 0.1, cy + s * 0.2, cx + s * 0.7, cy + s * 0.3, cx + s * 0.7, cy + s );
			cairo_line_to( cr, cx - s * 0.7, cy + s );
			cairo_curve_to( cr, cx - s * 0.7, cy + s * 0.3, cx - s * 0.1, cy + s * 0.2, cx - s * 0.1, cy );
			cairo_curve_to( cr, cx - s * 0.1, cy - s * 0.2, cx - s * 0.7, cy - s * 0.3, cx - s * 0.7, cy - s );
			cairo_close_path( cr );
			StrokeRound( cr, 4, kRim );
			SetColour( cr, Hex( 0xf4fbff ) );
			cairo_fill( cr );
			cairo_new_path( cr );
			// The sand is two triangles in one path: a heap on the lower floor pointing up, and
			// the rest in the upper bulb pointing down into the neck.
			cairo_move_to( cr, cx - s * 0.55, cy + s * 0.92 );
			cairo_line_to( cr, cx + s * 0.55, cy + s * 0.92 );
			cairo_line_to( cr, cx, cy + s * 0.35 );
			cairo_close_path( cr );
			cairo_move_to( cr, cx - s * 0.35, cy - s * 0.6 );
			cairo_line_to( cr, cx + s * 0.35, cy - s * 0.6 );
			cairo_line_to( cr, cx, cy - s * 0.15 );
			cairo_close_path( cr );
			SetColour( cr, Hex( 0xffc23a ) );
			cairo_fill( cr );
			cairo_new_path( cr );
			// The end caps come last and are 1.9 s wide against 1.4 s for the glass, so they hide
			// its flat ends.
			for ( const double y : { cy - s, cy + s } ) {
				RoundedRect( cr, cx - s * 0.95, y - 4, s * 1.9, 8, 4 );
			}
			StrokeRound( cr, 3, kRim );
			SetColour( cr, Hex( 0x8a5a34 ) );
			cairo_fill( cr );
		} );
	Add( list, "textures/button/sunabottonwhite.png", 88, 88, false,
		"white pulse over the sand-clock button, the same size and face",
		[]( cairo_t *cr, Lang ) {
			// Works out the button face by hand, as no button is drawn here. The depth is 6.16, so
			// the centre is at y 40.92 and the radius with its extra 2 is 39.92. If the face drawn
			// by DrawRoundButton changes, these numbers must follow, or the pulse will not cover
			// the button.
			const double depth = std::max( 3.0, 88 * 0.07 );
			const double r = std::min( 88.0, 88 - depth ) / 2 - 3;
			cairo_arc( cr, 44, ( 88 - depth ) / 2, r + 2, 0, 2 * M_PI );
			SetColour( cr, Hex( 0xffffff ), 0.85 );
			cairo_fill( cr );
		} );
	AddButton( list, "textures/button/sunabottonnext.png", 160, 100, 0x4cc85a, "つぎへ", "NEXT",
		"next button at 0.7 x 0.45 (112 x 45), over its 96 x 48 touch area" );
	Add( list, "textures/text/sunatext.png", 120, 86, true,
		"the sand-clock button's touch area at 0.8 x 0.56: 96 x 48, the size of the gauge's backing; a glass rim "
		"around the gauge, open in the middle so the gauge shows through",
		[]( cairo_t *cr, Lang ) {
			cairo_new_path( cr );
			RoundedRect( cr, 3, 3, 114, 80, 16 );
			// Only strokes, with no fill, so the middle stays transparent. The 6-wide dark line on
			// a frame 3 units in just reaches the picture's edge, and the light line leaves 1.75
			// of it showing on either side.
			StrokeRound( cr, 6, kRim, 0.85 );
			StrokeRound( cr, 2.5, Hex( 0xfff4d0 ) );
			cairo_new_path( cr );
		} );
	Add( list, "textures/ui/bord.png", 240, 52, true,
		"score board at scale 1 centred at (230, 600): the digits (x 193 to 326, ink y 584 to 600) stand at "
		"y 592, so the bar is drawn in the lower part of the picture with room around them, the label as a tab "
		"on its upper left; its gloss runs only along the top, since a light line behind the digits shows "
		"between them like dots",
		[]( cairo_t *cr, Lang lang ) {
			// The scene counts y upwards, so with the picture's middle row 26 at y 600, row r lies
			// at y 626 - r. The bar's rows 16 to 48 cover y 610 to 578, and the digits' ink falls
			// on rows 26 to 42, inside the bar.
			const double top = 16;
			const double height = 32;
			const Rgb fill = Hex( 0x3a3070 );
			cairo_new_path( cr );
			RoundedRect( cr, 3, top, 234, height, 14 );
			StrokeRound( cr, 5, kRim );
			FillVertical( cr, top, top + height, Lighter( fill, 0.35 ), fill );
			cairo_new_path( cr );
			// The gloss runs on row 21, above the digits. It is inset by 14, the corner radius, at
			// both ends so that it stays on the straight part of the top edge.
			cairo_move_to( cr, 3 + 14, top + 5 );
			cairo_line_to( cr, 237 - 14, top + 5 );
			cairo_set_line_width( cr, 2 );
			cairo_set_line_cap( cr, CAIRO_LINE_CAP_ROUND );
			SetColour( cr, Hex( 0xffffff ), 0.7 );
			cairo_stroke( cr );
			cairo_new_path( cr );
			RoundedRect( cr, 6, 8, 78, 22, 11 );
			StrokeRound( cr, 3, kRim );
			FillVertical( cr, 8, 30, Hex( 0xffc070 ), Hex( 0xff8a2a ) );
			TextStyle style;
			style.outline = kRim;
			style.outlineWidth = 1.5;
			DrawText( cr, Say( lang, "スコア", "SCORE" ), 45, 19, 66, 18, style );
		} );

	// Logos.
	Add( list, "textures/logo/titlelogo.png", 400, 200, true, "title logo at 0.8 (320 x 160) in the upper half",
		[]( cairo_t *cr, Lang lang ) {
			// The lettering is about 108 high around y 112, so it starts near y 58, just under the
			// heads. The caption overlaps its lower edge slightly and is therefore drawn last.
			TipRow( cr, 200, 40, 15, 5 );
			Wordmark( cr, 200, 112, 380, 108, Hex( 0xfff4a0 ), Hex( 0xff6a3a ) );
			DrawCaption( cr, 200, 178, 260, 30, Say( lang, "ねずみパズル", "MOUSE PUZZLE" ), Hex( 0x7ad0ff ) );
		} );
	Add( list, "textures/logo/corplation.png", 256, 64, false,
		"the maker's logo at 0.8, one file for all languages; on the title it stands at (180, 70) under the quit "
		"button (y 93 and up), so the card keeps to rows 10 to 58 (y 48 to 90)",
		[]( cairo_t *cr, Lang ) {
			DrawPanel( cr, 4, 10, 248, 48, 24, Hex( 0xfff2d8 ) );
			Face face;
			face.fur = Hex( 0xe9e4ee );
			DrawMouseHead( cr, 40, 35, 16, face );
			TextStyle style;
			style.top = Hex( 0x8a5a34 );
			style.bottom = Hex( 0x5a3418 );
			style.outline = Hex( 0xffffff );
			style.outlineWidth = 2;
			DrawText( cr, "Felbrook", 150, 34, 170, 34, style );
		} );
	Add( list, "textures/logo/logo_ouji.png", 256, 224, false,
		"the logo scene's picture at 0.78 x 0.82 (200 x 184) above the logo text",
		[]( cairo_t *cr, Lang ) {
			// Feet well above the bottom edge: the logo text stands just below.
			Figure f = Mouse( 0xe9e4ee, Gear::Prince, 0x4f7fd8, Eyes::Happy, Mouth::Grin, 40, 150 );
			DrawFigure( cr, 128, 184, 176, f );
		} );
	Add( list, "textures/logo/logo_text.png", 320, 64, false, "the maker's name under the logo picture, at 0.78 x 0.82",
		[]( cairo_t *cr, Lang ) {
			TextStyle style;
			style.top = Hex( 0xff9a5a );
			style.bottom = Hex( 0xe0503a );
			style.outline = kRim;
			style.outlineWidth = 3;
			DrawText( cr, "Felbrook", 160, 36, 300, 40, style );
		} );

	// Staff roll.
	const struct {
		const char *number;
		const char *japanese;
		const char *english;
	} titles[] = {
		{ "00", "スタッフ", "STAFF" },
		{ "01", "Felbrook", "Felbrook" },
		{ "02", "あそんでくれて", "Thank you" },
		{ "03", "ありがとう！", "for playing!" },
	};
	// Each closure copies its row, because the table is a local that is gone when the picture is
	// drawn; the literals its pointers refer to stay. The second line reads the same in both
	// languages.
	for ( const auto &t : titles ) {
		Add( list, std::string( "textures/staffroll/stafftitle" ) + t.number + ".png", 320, 80, true,
			"staff-roll title line at 0.8 (256 x 64); three stand 110 units apart",
			[t]( cairo_t *cr, Lang lang ) {
				DrawBanner( cr, 320, 80, Say( lang, t.japanese, t.english ), Hex( 0xfffbd0 ), Hex( 0xffa424 ) );
			} );
	}
	const struct {
		const char *number;
		const char *roleJa;
		const char *roleEn;
		const char *nameJa;
		const char *nameEn;
	} pages[] = {
		{ "00", "ゲームデザイン", "Game Design", "Felbrook チーム", "the Felbrook team" },
		{ "01", "プログラム", "Programming", "Felbrook チーム", "the Felbrook team" },
		{ "02", "グラフィック", "Graphics", "Felbrook チーム", "the Felbrook team" },
		{ "03", "サウンド", "Sound and Music", "Felbrook チーム", "the Felbrook team" },
		{ "04", "スペシャルサンクス", "With Thanks To", "あそんでくれたあなた", "you, for playing" },
	};
	// Covers staff00 to staff04, which share one layout. Pages 05 and 06 follow separately because
	// each is laid out in its own way.
	for ( const auto &p : pages ) {
		Add( list, std::string( "textures/staffroll/staff" ) + p.number + ".png", 320, 200, true,
			"staff page at 0.8 (256 x 160) in the lower half", [p]( cairo_t *cr, Lang lang ) {
				DrawStaffPage( cr, lang, p.roleJa, p.roleEn, p.nameJa, p.nameEn, 5 );
			} );
	}
	Add( list, "textures/staffroll/staff06.png", 320, 200, true,
		"the first page at 0.8, shown while the two thank-you lines stand 110 units apart around it: a slim card "
		"in the 46-unit gap between them (rows 72 to 128), so that the three read as one message",
		[]( cairo_t *cr, Lang lang ) {
			// Rows 72 to 128 are 56 high, or 44.8 units at scale 0.8. The title lines are 64 high
			// and 110 apart, which leaves 46 between them, so a taller card would run into the
			// lines.
			DrawPanel( cr, 16, 72, 288, 56, 18, Hex( 0xfff2d8 ) );
			DrawCaption( cr, 160, 88, 220, 22, Say( lang, "せいさく", "Made by" ), Hex( 0xffb23a ) );
			TextStyle style;
			style.top = Hex( 0x6b3f24 );
			style.bottom = Hex( 0x4a2a16 );
			style.outline = Hex( 0xffffff );
			style.outlineWidth = 2;
			DrawText( cr, Say( lang, "Felbrook チーム", "the Felbrook team" ), 160, 111, 240, 22, style );
		} );
	Add( list, "textures/staffroll/staff05.png", 320, 200, true,
		"the last page at 0.8, which stays and hops; shown from the Japanese folder in every language, so its words "
		"read in both",
		[]( cairo_t *cr, Lang ) {
			TipRow( cr, 160, 30, 16, 5 );
			// DrawBanner takes a size but no position, so the origin is moved down to row 58
			// instead. The restore is needed because the text below is placed in whole-picture
			// coordinates.
			cairo_save( cr );
			cairo_translate( cr, 0, 58 );
			DrawBanner( cr, 320, 78, "THANK YOU!", Hex( 0xfff0fb ), Hex( 0xff5aa8 ) );
			cairo_restore( cr );
			TextStyle style;
			style.top = Hex( 0xffffff );
			style.bottom = Hex( 0xfff0c8 );
			style.outline = kRim;
			style.outlineWidth = 2.5;
			DrawText( cr, "ありがとう ・ Felbrook", 160, 170, 280, 36, style );
		} );

	// The results gallery, one backdrop per visit.
	for ( const GalleryScene &scene : GalleryScenes() ) {
		// The loop keeps the temporary list alive only until it ends, so each closure takes its
		// own copy of the scene, figures included.
		Add( list, std::string( "textures/gallery/" ) + scene.file + ".png", 360, 640, false,
			"results backdrop at scale 1, filling the 360 x 640 screen", [scene]( cairo_t *cr, Lang ) {
				DrawGallery( cr, scene );
			} );
	}
}

} // namespace art
