// Tips, the board, frame bars, meters, effects and digit sets.

#include "Characters.h"
#include "Manifest.h"
#include "UiArt.h"

#include <cmath>
#include <cstdio>

namespace art {

namespace {

// One row of kTips, from which both the coloured and the grey picture are drawn. `number` goes
// into the file name as it stands and is not the row's index: "09" is in the seventh row and "06"
// in the last.
struct TipLook {
	const char *number; // the file's two digits
	unsigned fur;
	Mark mark;
	Eyes eyes;
	Mouth mouth;
};

// Eight clearly different colours, each with its own mark so that players who
// cannot tell the colours apart still can tell the tips apart. Picture 06 is
// the ninth colour, never dealt on the board.
const TipLook kTips[] = {
	{ "00", 0xf0524f, Mark::Star, Eyes::Open, Mouth::Smile },
	{ "01", 0x4a8ff0, Mark::Drop, Eyes::Open, Mouth::O },
	{ "02", 0x5cc85a, Mark::Leaf, Eyes::Happy, Mouth::Smile },
	{ "03", 0xf7d23e, Mark::Bolt, Eyes::Open, Mouth::Grin },
	{ "04", 0xa86ee0, Mark::Moon, Eyes::Closed, Mouth::Smile },
	{ "05", 0xf7953a, Mark::Ring, Eyes::Wink, Mouth::Smile },
	{ "09", 0xf77fbf, Mark::Heart, Eyes::Happy, Mouth::Open },
	{ "07", 0x8a5a44, Mark::Crown, Eyes::Open, Mouth::Flat },
	{ "06", 0x58d2cc, Mark::Diamond, Eyes::Open, Mouth::Smile },
};

// Both versions share mark, eyes and mouth, so a tip stays recognisable in grey; the grey one
// loses its fur colour and blush and gains the badge. The coordinates are fixed for a 128 x 128
// picture.
void DrawTip( cairo_t *cr, const TipLook &tip, bool grey ) {
	Face face;
	face.fur = grey ? Grey( Hex( tip.fur ) ) : Hex( tip.fur );
	face.mark = tip.mark;
	face.eyes = tip.eyes;
	face.mouth = tip.mouth;
	face.blush = !grey;
	DrawMouseHead( cr, 64, 70, 45, face );
	if ( grey ) {
		// A tick badge: this colour's quota is met.
		cairo_new_path( cr );
		cairo_arc( cr, 100, 100, 19, 0, 2 * M_PI );
		// Outlined before it is filled, so the green hides the inner half of the line and 2.5 of
		// ink shows. The badge then reaches 100 + 19 + 2.5 = 121.5, inside the 128 edge.
		StrokeRound( cr, 5, kInk );
		SetColour( cr, Hex( 0x4cc26a ) );
		cairo_fill( cr );
		cairo_new_path( cr );
		cairo_move_to( cr, 90, 100 );
		cairo_line_to( cr, 98, 108 );
		cairo_line_to( cr, 111, 92 );
		// The tick's farthest end lies about 13.6 from the badge centre; with half the pen, 3, it
		// reaches 16.6 and stays within the green radius of 19.
		StrokeRound( cr, 6, Hex( 0xffffff ) );
		// StrokeRound keeps its path, so the tick must be cleared or it would join whatever is
		// drawn next.
		cairo_new_path( cr );
	}
}

// The bars and the corners both use these three golds, so a change here keeps the frame pieces
// matching.
const Rgb kGoldTop = Hex( 0xfff0a0 );
const Rgb kGold = Hex( 0xf2b632 );
const Rgb kGoldDark = Hex( 0xa8661a );

// A bar of the board and quota frames: the colour runs across its thickness
// only, so that stretched copies join without a seam.
void BarAcross( cairo_t *cr, double w, double h, bool horizontal ) {
	// A horizontal bar varies along y and a vertical one along x. In a bar 8 thick the stops at
	// 0.15, 0.55 and 0.85 fall at 1.2, 4.4 and 6.8.
	cairo_pattern_t *p = horizontal ? cairo_pattern_create_linear( 0, 0, 0, h ) : cairo_pattern_create_linear( 0, 0, w, 0 );
	cairo_pattern_add_color_stop_rgb( p, 0.0, kGoldDark.r, kGoldDark.g, kGoldDark.b );
	cairo_pattern_add_color_stop_rgb( p, 0.15, kGoldTop.r, kGoldTop.g, kGoldTop.b );
	cairo_pattern_add_color_stop_rgb( p, 0.55, kGold.r, kGold.g, kGold.b );
	cairo_pattern_add_color_stop_rgb( p, 0.85, kGoldDark.r, kGoldDark.g, kGoldDark.b );
	cairo_pattern_add_color_stop_rgb( p, 1.0, 0.35, 0.2, 0.08 );
	cairo_set_source( cr, p );
	// Paints everything inside the current clip; w and h only set the gradient's length. A caller
	// that wants another outline clips first, as the end cap does.
	cairo_paint( cr );
	cairo_pattern_destroy( p );
}

// A frame corner: the bar bent round the outer corner (top-left or bottom-left).
void BarCorner( cairo_t *cr, double s, bool top ) {
	cairo_save( cr );
	// The lower corner is the upper one mirrored: y becomes s - y, so with s 8 the top edge at 0
	// lands at 8.
	if ( !top ) {
		cairo_translate( cr, 0, s );
		cairo_scale( cr, 1, -1 );
	}
	cairo_new_path( cr );
	cairo_move_to( cr, s, 0 );
	// Runs from the top (s, 0) to the left (0, s) around the inner corner (s, s). The closed path
	// is a quarter disc, and what lies outside it stays transparent.
	cairo_arc_negative( cr, s, s, s, 3 * M_PI / 2, M_PI );
	cairo_line_to( cr, s, s );
	cairo_close_path( cr );
	cairo_clip( cr );
	// Offset 0 is the inner corner and 1 the outer edge, so the stops are those of BarAcross in
	// reverse: its 0.15 is 0.85 here and its 0.55 is 0.45. Change both lists together, or the
	// colours will jump where a bar meets a corner.
	cairo_pattern_t *p = cairo_pattern_create_radial( s, s, 0, s, s, s );
	cairo_pattern_add_color_stop_rgb( p, 0.0, 0.35, 0.2, 0.08 );
	cairo_pattern_add_color_stop_rgb( p, 0.15, kGoldDark.r, kGoldDark.g, kGoldDark.b );
	cairo_pattern_add_color_stop_rgb( p, 0.45, kGold.r, kGold.g, kGold.b );
	cairo_pattern_add_color_stop_rgb( p, 0.85, kGoldTop.r, kGoldTop.g, kGoldTop.b );
	cairo_pattern_add_color_stop_rgb( p, 1.0, kGoldDark.r, kGoldDark.g, kGoldDark.b );
	cairo_set_source( cr, p );
	cairo_paint( cr );
	cairo_pattern_destroy( p );
	cairo_restore( cr );
}

// The thin results-screen rules, 16 x 16 pieces with a line through the middle.
enum class Rule { Across,
	Down,
	TopLeft,
	BottomLeft,
	TopRight,
	BottomRight,
	TeeDown,
	TeeUp };

// Each piece is one path stroked twice, and its ends leave the picture at the middle of an edge, x
// 8 or y 8, so that neighbouring pieces line up.
void DrawRule( cairo_t *cr, Rule rule ) {
	const double c = 8.0;
	cairo_new_path( cr );
	switch ( rule ) {
		case Rule::Across:
			// Running one unit past both edges puts the cut ends outside the picture, so the
			// border pixels get the line's full strength and repeated pieces show no gap.
			cairo_move_to( cr, -1, c );
			cairo_line_to( cr, 17, c );
			break;
		case Rule::Down:
			cairo_move_to( cr, c, -1 );
			cairo_line_to( cr, c, 17 );
			break;
		case Rule::TopLeft:
			// A quarter circle from (8, 16) to (16, 8): it meets a Down piece below and an Across
			// piece to the right.
			cairo_arc( cr, 16, 16, c, M_PI, 3 * M_PI / 2 );
			cairo_line_to( cr, 17, c );
			break;
		case Rule::BottomLeft:
			// The same bend turned over: from (8, 0) to (16, 8) around the corner (16, 0).
			cairo_arc_negative( cr, 16, 0, c, M_PI, M_PI / 2 );
			cairo_line_to( cr, 17, c );
			break;
		case Rule::TopRight:
			cairo_move_to( cr, -1, c );
			// From (0, 8) to (8, 16) around the corner (0, 16); the move to x -1 supplies the
			// overrun on the left.
			cairo_arc( cr, 0, 16, c, 3 * M_PI / 2, 2 * M_PI );
			break;
		case Rule::BottomRight:
			cairo_move_to( cr, -1, c );
			cairo_arc_negative( cr, 0, 0, c, M_PI / 2, 0 );
			break;
		case Rule::TeeDown:
			cairo_move_to( cr, -1, c );
			cairo_line_to( cr, 17, c );
			// The stem starts on the middle of the crossing line, as a second stretch of the same
			// path.
			cairo_move_to( cr, c, c );
			cairo_line_to( cr, c, 17 );
			break;
		case Rule::TeeUp:
			cairo_move_to( cr, -1, c );
			cairo_line_to( cr, 17, c );
			cairo_move_to( cr, c, c );
			cairo_line_to( cr, c, -1 );
			break;
	}
	cairo_set_line_cap( cr, CAIRO_LINE_CAP_BUTT );
	cairo_set_line_width( cr, 5 );
	SetColour( cr, Hex( 0x7a4a2a ), 0.9 );
	// The path is kept for the narrower stroke, which leaves (5 - 3) / 2 = 1 unit of brown on each
	// side. Stroking the whole path in each colour keeps brown edges from crossing the joint of a
	// tee.
	cairo_stroke_preserve( cr );
	cairo_set_line_width( cr, 3 );
	SetColour( cr, Hex( 0xfff1cc ) );
	cairo_stroke( cr );
}

// Fades the same colour to alpha 0 at r, and beyond r nothing shows. It paints through the clip,
// not the path, so a path under construction is neither used nor cleared.
void Glow( cairo_t *cr, double cx, double cy, double r, const Rgb &c, double alpha ) {
	cairo_pattern_t *p = cairo_pattern_create_radial( cx, cy, 0, cx, cy, r );
	cairo_pattern_add_color_stop_rgba( p, 0, c.r, c.g, c.b, alpha );
	cairo_pattern_add_color_stop_rgba( p, 1, c.r, c.g, c.b, 0 );
	cairo_set_source( cr, p );
	cairo_paint( cr );
	cairo_pattern_destroy( p );
}

void Sparkle( cairo_t *cr, double s, const Rgb &core, const Rgb &halo ) {
	const double c = s / 2;
	Glow( cr, c, c, c * 0.8, halo, 0.55 );
	cairo_new_path( cr );
	cairo_move_to( cr, c, 1 );
	// Both control points of each curve sit 2 units off the centre, which pulls the sides in and
	// leaves four thin rays. For s 48 the centre is 24, the rays end at 1 and 47, and this curve
	// bends towards (26, 22).
	cairo_curve_to( cr, c + 2, c - 2, c + 2, c - 2, s - 1, c );
	cairo_curve_to( cr, c + 2, c + 2, c + 2, c + 2, c, s - 1 );
	cairo_curve_to( cr, c - 2, c + 2, c - 2, c + 2, 1, c );
	cairo_curve_to( cr, c - 2, c - 2, c - 2, c - 2, c, 1 );
	cairo_close_path( cr );
	SetColour( cr, core );
	cairo_fill( cr );
	cairo_arc( cr, c, c, s * 0.09, 0, 2 * M_PI );
	SetColour( cr, Hex( 0xffffff ) );
	cairo_fill( cr );
}

// Pads to two digits, 7 to "07", for the file names that need it.
std::string Two( int n ) {
	char text[8];
	std::snprintf( text, sizeof( text ), "%02d", n );
	return text;
}

void Add( std::vector<Picture> &list, const std::string &path, int w, int h, const std::string &note,
	std::function<void( cairo_t *, Lang )> draw ) {
	// The values follow the field order of Picture. `twin` is false for everything added here, so
	// none of these pictures asks for an English copy, and the callbacks ignore their language
	// argument.
	list.push_back( { path, w, h, false, note, std::move( draw ) } );
}

} // namespace

// Only appends, so a second call on the same list would add every picture twice. The drawing
// callbacks are stored and run later, which is why they capture what they need by value.
void AddBoardPictures( std::vector<Picture> &list ) {
	for ( const TipLook &tip : kTips ) {
		Add( list, std::string( "textures/tip/nezu_tip" ) + tip.number + ".png", 128, 128,
			"drawn 50 x 50 design units at the tip scale 50/128; also 0.16 (quota icons) and 0.4 (results)",
			[tip]( cairo_t *cr, Lang ) { DrawTip( cr, tip, false ); } );
		Add( list, std::string( "textures/tip/nezu_gray_tip" ) + tip.number + ".png", 128, 128,
			"grey twin of the tip, drawn over the quota icon at the same scale once that quota is met",
			[tip]( cairo_t *cr, Lang ) { DrawTip( cr, tip, true ); } );
	}

	Add( list, "textures/bg/background.png", 64, 64,
		"scaled 300/64 to cover the 300 x 300 board exactly; the same picture shades the board at opacity 180",
		[]( cairo_t *cr, Lang ) {
			// One colour under all cells first, so that no seam of half-covered
			// pixels is left between neighbouring cells.
			const double cell = 64.0 / 6.0;
			SetColour( cr, Hex( 0x3a3070 ) );
			cairo_paint( cr );
			for ( int y = 0; y < 6; y++ ) {
				// Even rows start at column 1 and odd rows at column 0, which makes the chequered
				// pattern. A cell is 64 / 6 units, and the 300/64 scale turns it into 50, the size
				// of a tip on the board.
				for ( int x = ( y + 1 ) % 2; x < 6; x += 2 ) {
					cairo_rectangle( cr, x * cell, y * cell, cell, cell );
				}
			}
			SetColour( cr, Hex( 0x2c2456 ) );
			// All 18 darker cells are gathered in one path and filled together.
			cairo_fill( cr );
		} );

	Add( list, "textures/frame/kakomi_bar00.png", 16, 8,
		"frame bar, 8 thick: 11 wide (176) fits between the quota panel's corners at x 158 and 342, "
		"18 wide (288) between the board bar's end caps",
		[]( cairo_t *cr, Lang ) { BarAcross( cr, 16, 8, true ); } );
	Add( list, "textures/frame/kakomi_bar01.png", 8, 17,
		"frame side, 8 thick: 7.5 high (127.5) fills between the corners at y 547 and 411",
		[]( cairo_t *cr, Lang ) { BarAcross( cr, 8, 17, false ); } );
	Add( list, "textures/frame/kakomi_bar02.png", 8, 8, "upper frame corner at scale 1, as thick as the bars",
		[]( cairo_t *cr, Lang ) { BarCorner( cr, 8, true ); } );
	Add( list, "textures/frame/kakomi_bar03.png", 8, 8, "lower frame corner at scale 1, as thick as the bars",
		[]( cairo_t *cr, Lang ) { BarCorner( cr, 8, false ); } );
	Add( list, "textures/frame/simple_bar01.png", 12, 8,
		"end cap of the board bars at x 30 and 330: 12 wide, so it meets the 288-wide middle bar at 36 and 324",
		[]( cairo_t *cr, Lang ) {
			cairo_new_path( cr );
			// Starts half a unit beyond the 12-wide picture so that the clip fully covers the
			// right-hand column, where the cap meets the middle bar.
			cairo_move_to( cr, 12.5, 0 );
			cairo_line_to( cr, 4, 0 );
			// Half a circle around (4, 4) by way of the left side, which rounds the outer end over
			// the full thickness of 8.
			cairo_arc_negative( cr, 4, 4, 4, 3 * M_PI / 2, M_PI / 2 );
			cairo_line_to( cr, 12.5, 8 );
			cairo_close_path( cr );
			// BarAcross paints all it can reach, so the clip must be set before it. It stays in
			// force for the red dot, which lies well inside.
			cairo_clip( cr );
			BarAcross( cr, 12, 8, true );
			cairo_new_path( cr );
			cairo_arc( cr, 5, 4, 2, 0, 2 * M_PI );
			SetColour( cr, Hex( 0xff5a7a ) );
			cairo_fill( cr );
		} );

	// `number` becomes the two digits of the sen_bar file name, so each must stay unique and tied
	// to its shape.
	const struct {
		int number;
		Rule rule;
	} rules[] = { { 0, Rule::Across }, { 1, Rule::Down }, { 2, Rule::TopLeft }, { 3, Rule::BottomLeft },
		{ 4, Rule::TopRight }, { 5, Rule::BottomRight }, { 6, Rule::TeeDown }, { 7, Rule::TeeUp } };
	for ( const auto &r : rules ) {
		// The array is gone once this function returns, so the callback holds its own copy of the
		// rule.
		const Rule rule = r.rule;
		Add( list, "textures/frame/sen_bar" + Two( r.number ) + ".png", 16, 16,
			"results rule piece: corners at scale 1 meet edges of 5.3 x 16 and sides of 6 x 16; "
			"sen_bar00 at 10 x 2 is also the options slider track (160 wide)",
			[rule]( cairo_t *cr, Lang ) { DrawRule( cr, rule ); } );
	}

	Add( list, "textures/timer/meter00.png", 4, 16,
		"lit timer segment: at 21 x 0.14 it is 84 x 2.24, so the 20 segments stacked 2.4 apart join into one "
		"gauge inside the 96 x 48 backing, showing either side of the sand-clock button",
		[]( cairo_t *cr, Lang ) {
			cairo_rectangle( cr, 0, 0, 4, 16 );
			FillVertical( cr, 0, 16, Hex( 0xfff3a8 ), Hex( 0xffb02e ) );
			// FillVertical leaves the rectangle in place; this clears it.
			cairo_new_path( cr );
		} );
	Add( list, "textures/timer/meter01.png", 4, 16, "empty timer segment, the same size as the lit one",
		[]( cairo_t *cr, Lang ) {
			cairo_rectangle( cr, 0, 0, 4, 16 );
			FillVertical( cr, 0, 16, Hex( 0x5a4f8a ), Hex( 0x3a3264 ) );
			cairo_new_path( cr );
		} );
	Add( list, "textures/timer/tipmeter.png", 5, 20,
		"results bar, 5 wide so that 0.04 x n wide is 0.2 x n design units; white so that the bar colour tints it",
		[]( cairo_t *cr, Lang ) {
			// Covers y 2 to 18 of the 20, leaving two clear rows above and below. As for the
			// width, n = 10 gives a scale of 0.4 and so 5 x 0.4 = 2 design units.
			cairo_rectangle( cr, 0, 2, 5, 16 );
			FillVertical( cr, 2, 18, Hex( 0xffffff ), Hex( 0xc8c8c8 ) );
			cairo_new_path( cr );
			cairo_rectangle( cr, 0, 3, 5, 3 );
			SetColour( cr, Hex( 0xffffff ), 0.8 );
			cairo_fill( cr );
		} );
	Add( list, "textures/timer/credit.png", 96, 96,
		"credit token at 0.3 (29 units) beside the credit count; also the options slider knob at 0.3",
		[]( cairo_t *cr, Lang ) {
			cairo_new_path( cr );
			cairo_arc( cr, 48, 48, 42, 0, 2 * M_PI );
			// Stroked first, so the fill hides the inner 4 units of the line. The outer 4 take the
			// token to radius 46, which leaves 2 units of margin in the 96 square.
			StrokeRound( cr, 8, kInk );
			FillVertical( cr, 6, 90, Hex( 0xfff3a0 ), Hex( 0xf6b92e ) );
			// Centre x, centre y and radius of each hole. All four stay within 28 of the token's
			// centre, clear of its edge at 42.
			const double holes[][3] = { { 34, 36, 9 }, { 60, 30, 6 }, { 62, 58, 10 }, { 36, 64, 6 } };
			for ( const auto &h : holes ) {
				cairo_new_path( cr );
				cairo_arc( cr, h[0], h[1], h[2], 0, 2 * M_PI );
				SetColour( cr, Hex( 0xd98f16 ) );
				cairo_fill( cr );
			}
			cairo_new_path( cr );
			Ellipse( cr, 40, 22, 18, 7 );
			SetColour( cr, Hex( 0xffffff ), 0.5 );
			cairo_fill( cr );
		} );
	Add( list, "textures/timer/cross.png", 64, 64, "the multiplication sign between credit token and count, at 0.3",
		[]( cairo_t *cr, Lang ) {
			cairo_new_path( cr );
			cairo_move_to( cr, 16, 16 );
			cairo_line_to( cr, 48, 48 );
			cairo_move_to( cr, 48, 16 );
			cairo_line_to( cr, 16, 48 );
			// One path, two pens: 20 wide in ink, then 10 in white, which leaves a rim of 5. The
			// round ends reach 10 past the end points, from 6 to 58.
			StrokeRound( cr, 20, kInk );
			StrokeRound( cr, 10, Hex( 0xffffff ) );
		} );
	Add( list, "textures/timer/cross2.png", 64, 64, "blocked mark over the sand-clock button, at 0.8 (51 units)",
		[]( cairo_t *cr, Lang ) {
			cairo_new_path( cr );
			cairo_move_to( cr, 14, 14 );
			cairo_line_to( cr, 50, 50 );
			cairo_move_to( cr, 50, 14 );
			cairo_line_to( cr, 14, 50 );
			// Three pens from wide to narrow leave 3.5 of white, 2.5 of ink and a red core 10
			// wide; another order would cover the narrower ones.
			StrokeRound( cr, 22, Hex( 0xffffff ) );
			StrokeRound( cr, 15, kInk );
			StrokeRound( cr, 10, Hex( 0xf04040 ) );
		} );

	// Effects: light colours, since most of them are tinted.
	Add( list, "textures/effect/fire.png", 64, 64,
		"spark of the let's-go burst, laid out for (W/64)/a scales; points up, as the burst turns it outwards",
		[]( cairo_t *cr, Lang ) {
			Glow( cr, 32, 38, 28, Hex( 0xffffff ), 0.55 );
			cairo_new_path( cr );
			cairo_move_to( cr, 32, 4 );
			cairo_curve_to( cr, 40, 20, 50, 30, 48, 42 );
			// Closes the flame below with a half circle through (32, 58) to (16, 42). The next
			// curve mirrors the first one about x 32 and returns to the tip.
			cairo_arc( cr, 32, 42, 16, 0, M_PI );
			cairo_curve_to( cr, 14, 30, 24, 20, 32, 4 );
			cairo_close_path( cr );
			FillVertical( cr, 4, 58, Hex( 0xffffff ), Hex( 0xfff0c8 ) );
			cairo_new_path( cr );
			Ellipse( cr, 32, 44, 7, 9 );
			SetColour( cr, Hex( 0xffffff ) );
			cairo_fill( cr );
		} );
	Add( list, "textures/effect/star.png", 48, 48,
		"title burst star, 48 units at its full scale of 1, so sixty of them do not bury the logo; the all-clear "
		"stars shrink from (W/64)/a",
		[]( cairo_t *cr, Lang ) {
			cairo_new_path( cr );
			// The centre sits 1.5 below the middle because a five-pointed star reaches farther up
			// than down: the top is at 4 and the lower points near 42.9, which balances it in the
			// 48 square.
			Star( cr, 24, 25.5, 21.5, 9.5, 5 );
			StrokeRound( cr, 3.5, Hex( 0xd8d8e8 ) );
			FillVertical( cr, 3, 45, Hex( 0xffffff ), Hex( 0xf0f0f8 ) );
			cairo_new_path( cr );
			Ellipse( cr, 19.5, 18, 3.8, 2.3 );
			SetColour( cr, Hex( 0xffffff ) );
			cairo_fill( cr );
		} );
	Add( list, "textures/effect/kirakira.png", 48, 48, "stage-clear sparkle at scale up to 1",
		[]( cairo_t *cr, Lang ) { Sparkle( cr, 48, Hex( 0xfff6b0 ), Hex( 0xffd23a ) ); } );
	Add( list, "textures/effect/kirakira2.png", 48, 48, "all-clear sparkle at scale up to 1",
		[]( cairo_t *cr, Lang ) { Sparkle( cr, 48, Hex( 0xe8fbff ), Hex( 0xff7ad0 ) ); } );
	Add( list, "textures/effect/peper.png", 32, 32, "a confetti flake of the final celebration at 0.5 to 0.9; white, tinted",
		[]( cairo_t *cr, Lang ) {
			cairo_new_path( cr );
			cairo_move_to( cr, 6, 10 );
			cairo_curve_to( cr, 14, 4, 20, 16, 27, 8 );
			cairo_line_to( cr, 26, 22 );
			cairo_curve_to( cr, 20, 28, 13, 18, 5, 24 );
			cairo_close_path( cr );
			StrokeRound( cr, 2, Hex( 0xbdbdbd ) );
			FillVertical( cr, 4, 28, Hex( 0xffffff ), Hex( 0xe4e4e4 ) );
		} );
	Add( list, "textures/effect/smog.png", 64, 64, "smoke puff at 0.3 to 1.4 (title landings and recoloured tips)",
		[]( cairo_t *cr, Lang ) {
			const double puffs[][3] = { { 22, 38, 15 }, { 34, 26, 17 }, { 44, 38, 15 }, { 32, 42, 14 } };
			for ( const auto &p : puffs ) {
				cairo_new_path( cr );
				// All rims are drawn before any body, so the second loop hides them where puffs
				// overlap and one cloud remains. In a single loop each later rim would cut across
				// an earlier puff.
				cairo_arc( cr, p[0], p[1], p[2] + 2, 0, 2 * M_PI );
				SetColour( cr, Hex( 0xc8c4d4 ), 0.9 );
				cairo_fill( cr );
			}
			for ( const auto &p : puffs ) {
				cairo_new_path( cr );
				// Moved up and left by 1 against the rim, so the grey edge is about 0.6 thick at
				// the upper left and 3.4 at the lower right, like a shadow.
				cairo_arc( cr, p[0] - 1, p[1] - 1, p[2], 0, 2 * M_PI );
				SetColour( cr, Hex( 0xfbfaff ) );
				cairo_fill( cr );
			}
		} );
	Add( list, "textures/effect/changering.png", 64, 64, "the change tip's thrown ring at 0.5 (32 units)",
		[]( cairo_t *cr, Lang ) {
			cairo_new_path( cr );
			cairo_arc( cr, 32, 32, 24, 0, 2 * M_PI );
			// Three narrowing strokes on one circle give 2.5 of ink, 2.5 of orange and a light
			// band 3 wide in the middle. The widest reaches radius 30.5, just inside the picture's
			// 32.
			cairo_set_line_width( cr, 13 );
			SetColour( cr, kInk );
			cairo_stroke_preserve( cr );
			cairo_set_line_width( cr, 8 );
			SetColour( cr, Hex( 0xffa640 ) );
			cairo_stroke_preserve( cr );
			cairo_set_line_width( cr, 3 );
			SetColour( cr, Hex( 0xffe7a0 ) );
			cairo_stroke( cr );
			for ( int i = 0; i < 4; i++ ) {
				// Quarter turns shifted by 0.4 radians, about 23 degrees, so the glints sit off
				// the axes. They are centred on the ring's middle line and reach 24 + 6 = 30.
				const double a = i * M_PI / 2 + 0.4;
				cairo_new_path( cr );
				Star( cr, 32 + 24 * std::cos( a ), 32 + 24 * std::sin( a ), 6, 2, 4 );
				SetColour( cr, Hex( 0xffffff ) );
				cairo_fill( cr );
			}
		} );
	Add( list, "textures/effect/stopheart.png", 64, 64, "the stop tip's heart at 0.8 and the rising hearts at 0.3/s",
		[]( cairo_t *cr, Lang ) {
			cairo_new_path( cr );
			// With size 24 the point is at y 54.8 and the notch at 21.2; the outline adds 3 below,
			// so the heart ends near 57.8.
			Heart( cr, 32, 32, 24 );
			StrokeRound( cr, 6, kInk );
			FillVertical( cr, 8, 56, Hex( 0xff9acb ), Hex( 0xf0407e ) );
			cairo_new_path( cr );
			Ellipse( cr, 21, 22, 6, 4 );
			SetColour( cr, Hex( 0xffffff ), 0.8 );
			cairo_fill( cr );
		} );

	// Digit sets.
	for ( int d = 0; d <= 9; d++ ) {
		// Captured by value below, because each callback runs after the loop has moved on.
		const std::string g = std::to_string( d );
		Add( list, "textures/suji/bigsuji" + Two( d ) + ".png", 36, 48,
			"big digit: 1 x 1.2 steps of its width in the stage title, 0.6 x 0.8 on 20-unit steps in the results; "
			"no wider than its ink, since the quota panel's connection digit (anchor x 4 at 0.6) and the bottom "
			"stage digit (anchor x -1.8 at 0.5) stand off by multiples of the width: at 36 they clear the panel's "
			"frame (x 162) and the timer's rim (x 132)",
			[g]( cairo_t *cr, Lang ) {
				DrawDigit( cr, 36, 48, g, 34, 44, Hex( 0xfff8c8 ), Hex( 0xffa424 ), kInk, 3 );
			} );
		// This set and the ss set use a single digit in the file name, while bigsuji and greysuji
		// use two.
		Add( list, "textures/suji/wl" + std::to_string( d ) + ".png", 32, 32,
			"count digit: ink 19 wide so that steps of 0.6 of the picture (quota, window) and 25 units (results) "
			"do not overlap; 0.6 high matches the quota icon rows",
			[g]( cairo_t *cr, Lang ) {
				// A step of 0.6 of the picture is 19.2 units, so ink 19 wide leaves 0.2 between
				// neighbours; widening it would make them touch.
				DrawDigit( cr, 32, 32, g, 19, 29, Hex( 0xffffff ), Hex( 0xdde6ff ), Hex( 0x33285e ), 2.5 );
			} );
		Add( list, "textures/suji/ss" + std::to_string( d ) + ".png", 14, 22, "score-board digit on 13-unit steps at scale 1",
			[g]( cairo_t *cr, Lang ) {
				// 12.5 against steps of 13 leaves half a unit between digits.
				DrawDigit( cr, 14, 22, g, 12.5, 21, Hex( 0xffffff ), Hex( 0xfff0c0 ), kInk, 1.6 );
			} );
		Add( list, "textures/suji/greysuji" + Two( d ) + ".png", 40, 40,
			"combo digit at 0.7 x 1.2 on steps of 1.2 of its width; light grey so that the combo tint shows",
			[g]( cairo_t *cr, Lang ) {
				DrawDigit( cr, 40, 40, g, 38, 38, Hex( 0xffffff ), Hex( 0xd8d8d8 ), Hex( 0x3a3a48 ), 3 );
			} );
	}
	// Shares its height, ink height, colours and outline with bigsuji, so change them together or
	// the comma will stand out in a number.
	Add( list, "textures/suji/bigcomna.png", 20, 48, "thousands comma between big digits, at 0.7 x 0.9",
		[]( cairo_t *cr, Lang ) { DrawDigit( cr, 20, 48, ",", 14, 44, Hex( 0xfff8c8 ), Hex( 0xffa424 ), kInk, 3 ); } );
	// Matches the ss digits in the same way: 22 high, ink height 21, outline 1.6.
	Add( list, "textures/suji/ssc.png", 10, 22, "score-board comma at 0.7 x 0.9",
		[]( cairo_t *cr, Lang ) { DrawDigit( cr, 10, 22, ",", 8, 21, Hex( 0xffffff ), Hex( 0xfff0c0 ), kInk, 1.6 ); } );
}

} // namespace art
