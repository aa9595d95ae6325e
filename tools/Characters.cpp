/*
 * Paints mouse characters with cairo, from single marks and heads to whole figures and a queen's
 * bust. The small shape helpers only append a path, which their callers outline and fill.
 * DrawFigure and DrawQueen lay down their parts from back to front and hand the head to
 * DrawMouseHead, which calls Eye, MouthShape and DrawMark. They all share the state of one cairo
 * context, so a path, colour or line width left behind reaches the next step, and the order of
 * calls matters.
 */
#include "Characters.h"

#include <cmath>

namespace art {

// A namespace-level const is private to its file by default; the extern declaration in the header
// is what lets other files link to this one.
const Rgb kInk = Hex( 0x3b2418 );

namespace {

const Rgb kPink = Hex( 0xf59ab0 );
const Rgb kCream = Hex( 0xfff4e6 );
const Rgb kWhite = Hex( 0xffffff );

double Rad( double degrees ) { return degrees * M_PI / 180.0; }

// Appends a closed path only; the caller strokes and fills it. The zigzag runs from s above the
// centre to s below it, so s is half the height.
void Bolt( cairo_t *cr, double cx, double cy, double s ) {
	cairo_new_sub_path( cr );
	cairo_move_to( cr, cx + 0.25 * s, cy - 1.0 * s );
	cairo_line_to( cr, cx - 0.55 * s, cy + 0.15 * s );
	cairo_line_to( cr, cx - 0.02 * s, cy + 0.15 * s );
	cairo_line_to( cr, cx - 0.25 * s, cy + 1.0 * s );
	cairo_line_to( cr, cx + 0.55 * s, cy - 0.2 * s );
	cairo_line_to( cr, cx + 0.02 * s, cy - 0.2 * s );
	cairo_close_path( cr );
}

void Drop( cairo_t *cr, double cx, double cy, double s ) {
	cairo_new_sub_path( cr );
	cairo_move_to( cr, cx, cy - 1.0 * s );
	cairo_curve_to( cr, cx + 0.35 * s, cy - 0.45 * s, cx + 0.75 * s, cy - 0.05 * s, cx + 0.75 * s, cy + 0.35 * s );
	// The curve ends exactly where this arc starts, so no connecting line appears. The arc passes
	// underneath, with its lowest point 0.35 + 0.75 = 1.1 s below the centre.
	cairo_arc( cr, cx, cy + 0.35 * s, 0.75 * s, 0, M_PI );
	cairo_curve_to( cr, cx - 0.75 * s, cy - 0.05 * s, cx - 0.35 * s, cy - 0.45 * s, cx, cy - 1.0 * s );
	cairo_close_path( cr );
}

void Leaf( cairo_t *cr, double cx, double cy, double s ) {
	// A three-leaf clover: three round lobes around the centre.
	for ( int i = 0; i < 3; i++ ) {
		const double a = -M_PI / 2 + i * 2 * M_PI / 3;
		cairo_new_sub_path( cr );
		cairo_arc( cr, cx + 0.5 * s * std::cos( a ), cy + 0.5 * s * std::sin( a ), 0.5 * s, 0, 2 * M_PI );
	}
}

// The outer arc runs clockwise round the left side, and the second runs back along a smaller,
// shifted circle, passing 0.72 - 0.45 = 0.27 s left of the centre. The crescent lies between them.
void Moon( cairo_t *cr, double cx, double cy, double s ) {
	cairo_new_sub_path( cr );
	cairo_arc( cr, cx, cy, s, Rad( 40 ), Rad( 320 ) );
	cairo_arc_negative( cr, cx + 0.45 * s, cy - 0.15 * s, 0.72 * s, Rad( 290 ), Rad( 60 ) );
	cairo_close_path( cr );
}

void CrownShape( cairo_t *cr, double cx, double cy, double w, double h ) {
	cairo_new_sub_path( cr );
	cairo_move_to( cr, cx - w / 2, cy + h / 2 );
	cairo_line_to( cr, cx - w / 2, cy - h / 2 );
	cairo_line_to( cr, cx - w / 4, cy );
	cairo_line_to( cr, cx, cy - h / 2 );
	cairo_line_to( cr, cx + w / 4, cy );
	cairo_line_to( cr, cx + w / 2, cy - h / 2 );
	cairo_line_to( cr, cx + w / 2, cy + h / 2 );
	cairo_close_path( cr );
}

// The path must be empty on entry, because several cases begin with an arc or a line that would
// otherwise connect to a leftover point. Each case ends in a fill or stroke that empties it again.
// Only Wink and Droop depend on `left`.
void Eye( cairo_t *cr, double x, double y, double s, const Face &face, bool left ) {
	const double lw = 0.16 * s;
	cairo_set_line_cap( cr, CAIRO_LINE_CAP_ROUND );
	cairo_set_line_join( cr, CAIRO_LINE_JOIN_ROUND );
	SetColour( cr, kInk );
	switch ( face.eyes ) {
		case Eyes::Open:
		case Eyes::Side:
		case Eyes::Wide: {
			// Only Side shifts the eye, and a look of 0 counts as 1 there: with s = 10, look 0 or
			// 1 moves it 3.5 to the right, -1 moves it 3.5 to the left.
			const double shift = ( face.eyes == Eyes::Side ? 0.35 : 0.0 ) * s * ( face.look != 0 ? face.look : 1.0 );
			const bool wide = face.eyes == Eyes::Wide;
			if ( wide ) {
				Ellipse( cr, x, y, 0.75 * s, 0.85 * s );
				SetColour( cr, kWhite );
				cairo_fill_preserve( cr );
				cairo_set_line_width( cr, lw );
				SetColour( cr, kInk );
				cairo_stroke( cr );
				Ellipse( cr, x, y, 0.28 * s, 0.3 * s );
				cairo_fill( cr );
				break;
			}
			Ellipse( cr, x + shift, y, 0.55 * s, 0.72 * s );
			SetColour( cr, Hex( 0x2a1a14 ) );
			cairo_fill( cr );
			Ellipse( cr, x + shift - 0.18 * s, y - 0.28 * s, 0.22 * s, 0.22 * s );
			SetColour( cr, kWhite );
			cairo_fill( cr );
			Ellipse( cr, x + shift + 0.2 * s, y + 0.3 * s, 0.1 * s, 0.1 * s );
			cairo_fill( cr );
			break;
		}
		case Eyes::Half:
			// The clip keeps just the part of the eye below the lid. The restore lifts it again
			// and also brings back the ink colour for the lid line.
			cairo_save( cr );
			cairo_rectangle( cr, x - s, y - 0.1 * s, 2 * s, 2 * s );
			cairo_clip( cr );
			Ellipse( cr, x, y, 0.55 * s, 0.72 * s );
			SetColour( cr, Hex( 0x2a1a14 ) );
			cairo_fill( cr );
			cairo_restore( cr );
			cairo_move_to( cr, x - 0.7 * s, y - 0.1 * s );
			cairo_line_to( cr, x + 0.7 * s, y - 0.1 * s );
			cairo_set_line_width( cr, lw * 1.2 );
			cairo_stroke( cr );
			break;
		case Eyes::Closed:
		case Eyes::Sleepy:
			// Angles grow clockwise because y points down: 20 to 160 degrees passes below the
			// centre, so the lid sags, while the 200 to 340 of Happy passes above and gives an
			// arch.
			cairo_arc( cr, x, y - 0.1 * s, 0.55 * s, Rad( 20 ), Rad( 160 ) );
			cairo_set_line_width( cr, lw * 1.3 );
			cairo_stroke( cr );
			break;
		case Eyes::Happy:
			cairo_arc( cr, x, y + 0.25 * s, 0.55 * s, Rad( 200 ), Rad( 340 ) );
			cairo_set_line_width( cr, lw * 1.3 );
			cairo_stroke( cr );
			break;
		case Eyes::Wink:
			if ( left ) {
				Ellipse( cr, x, y, 0.55 * s, 0.72 * s );
				cairo_fill( cr );
				Ellipse( cr, x - 0.18 * s, y - 0.28 * s, 0.22 * s, 0.22 * s );
				SetColour( cr, kWhite );
				cairo_fill( cr );
			} else {
				cairo_arc( cr, x, y + 0.25 * s, 0.55 * s, Rad( 200 ), Rad( 340 ) );
				cairo_set_line_width( cr, lw * 1.3 );
				cairo_stroke( cr );
			}
			break;
		case Eyes::Dizzy:
			// A spiral: the angle grows to 25 * 0.55 = 13.75 radians, a little over two turns, and
			// the radius from 0.06 s to 0.66 s. On the empty path the first cairo_line_to only
			// sets the starting point.
			for ( int i = 0; i < 26; i++ ) {
				const double a = i * 0.55;
				const double r = 0.06 * s + 0.024 * s * i;
				cairo_line_to( cr, x + r * std::cos( a ), y + r * std::sin( a ) );
			}
			cairo_set_line_width( cr, lw );
			cairo_stroke( cr );
			break;
		case Eyes::Droop: {
			// "> <" squeezed shut.
			const double d = left ? 1.0 : -1.0;
			cairo_move_to( cr, x - 0.5 * s * d, y - 0.45 * s );
			cairo_line_to( cr, x + 0.45 * s * d, y );
			cairo_line_to( cr, x - 0.5 * s * d, y + 0.45 * s );
			cairo_set_line_width( cr, lw * 1.3 );
			cairo_stroke( cr );
			break;
		}
	}
}

void MouthShape( cairo_t *cr, double x, double y, double s, Mouth mouth ) {
	SetColour( cr, kInk );
	cairo_set_line_width( cr, 0.12 * s );
	cairo_set_line_cap( cr, CAIRO_LINE_CAP_ROUND );
	switch ( mouth ) {
		case Mouth::Smile:
			cairo_arc( cr, x - 0.28 * s, y, 0.28 * s, Rad( 10 ), Rad( 170 ) );
			// Starts the second curve apart from the first; otherwise a line would run across the
			// whole mouth, from the left end of one arc to the right end of the other.
			cairo_new_sub_path( cr );
			cairo_arc( cr, x + 0.28 * s, y, 0.28 * s, Rad( 10 ), Rad( 170 ) );
			cairo_stroke( cr );
			break;
		case Mouth::Grin:
		case Mouth::Open:
			cairo_move_to( cr, x - 0.45 * s, y );
			cairo_curve_to( cr, x - 0.4 * s, y + 0.75 * s, x + 0.4 * s, y + 0.75 * s, x + 0.45 * s, y );
			cairo_close_path( cr );
			SetColour( cr, Hex( 0x8a2a35 ) );
			cairo_fill_preserve( cr );
			SetColour( cr, kInk );
			cairo_stroke( cr );
			Ellipse( cr, x, y + 0.42 * s, 0.2 * s, 0.1 * s );
			SetColour( cr, kPink );
			cairo_fill( cr );
			break;
		case Mouth::O:
			Ellipse( cr, x, y + 0.25 * s, 0.2 * s, 0.26 * s );
			SetColour( cr, Hex( 0x8a2a35 ) );
			cairo_fill_preserve( cr );
			SetColour( cr, kInk );
			cairo_stroke( cr );
			break;
		case Mouth::Flat:
			cairo_move_to( cr, x - 0.25 * s, y + 0.15 * s );
			cairo_line_to( cr, x + 0.25 * s, y + 0.15 * s );
			cairo_stroke( cr );
			break;
		case Mouth::Frown:
			cairo_arc( cr, x, y + 0.5 * s, 0.32 * s, Rad( 200 ), Rad( 340 ) );
			cairo_stroke( cr );
			break;
	}
}

} // namespace

// Each case only builds a path around ( cx, cy ), with s close to half the mark's size, and the
// shared tail outlines and fills it. None leaves early, having cleared the path and drawn nothing.
void DrawMark( cairo_t *cr, Mark mark, double cx, double cy, double s, const Rgb &fill, const Rgb &outline ) {
	cairo_new_path( cr );
	switch ( mark ) {
		case Mark::None:
			return;
		case Mark::Star: Star( cr, cx, cy + 0.08 * s, 1.05 * s, 0.45 * s, 5 ); break;
		case Mark::Drop: Drop( cr, cx, cy, 0.95 * s ); break;
		case Mark::Leaf: Leaf( cr, cx, cy, 0.95 * s ); break;
		case Mark::Bolt: Bolt( cr, cx, cy, 1.0 * s ); break;
		case Mark::Moon: Moon( cr, cx, cy, 0.95 * s ); break;
		case Mark::Ring:
			cairo_arc( cr, cx, cy, 0.9 * s, 0, 2 * M_PI );
			cairo_new_sub_path( cr );
			cairo_arc_negative( cr, cx, cy, 0.45 * s, 2 * M_PI, 0 );
			break;
		case Mark::Heart: Heart( cr, cx, cy, 0.95 * s ); break;
		case Mark::Crown: CrownShape( cr, cx, cy, 1.9 * s, 1.5 * s ); break;
		case Mark::Diamond:
			cairo_move_to( cr, cx, cy - s );
			cairo_line_to( cr, cx + 0.75 * s, cy );
			cairo_line_to( cr, cx, cy + s );
			cairo_line_to( cr, cx - 0.75 * s, cy );
			cairo_close_path( cr );
			break;
	}
	// Even-odd leaves the middle of the ring open, since a point there lies inside two circles.
	// The rule sticks to the context, so the default is put back at the end for later shapes.
	cairo_set_fill_rule( cr, CAIRO_FILL_RULE_EVEN_ODD );
	StrokeRound( cr, 0.32 * s, outline );
	SetColour( cr, fill );
	cairo_fill( cr );
	cairo_set_fill_rule( cr, CAIRO_FILL_RULE_WINDING );
}

// Later parts cover earlier ones, so the order counts. r is half the head's width without ears;
// the ears reach 0.78 + 0.5 = 1.28 r to each side and 0.66 + 0.5 = 1.16 r above the centre, and
// the caller has to leave that room plus the outline. Colour and line width are left changed.
void DrawMouseHead( cairo_t *cr, double cx, double cy, double r, const Face &face ) {
	// Below r = 20 the minimum of 1.5 takes over, which keeps the outline of small heads from
	// thinning out. Outlines are stroked at twice this width because the fill then covers their
	// inner half.
	const double line = std::max( 1.5, 0.075 * r );
	const Rgb dark = Darker( face.fur, 0.22 );
	// Ears behind the head.
	for ( int side = -1; side <= 1; side += 2 ) {
		const double ex = cx + side * 0.78 * r;
		const double ey = cy - 0.66 * r;
		cairo_new_path( cr );
		cairo_arc( cr, ex, ey, 0.5 * r, 0, 2 * M_PI );
		StrokeRound( cr, 2 * line, kInk );
		FillVertical( cr, ey - 0.5 * r, ey + 0.5 * r, Lighter( face.fur, 0.15 ), dark );
		cairo_new_path( cr );
		cairo_arc( cr, ex + side * 0.02 * r, ey + 0.04 * r, 0.3 * r, 0, 2 * M_PI );
		SetColour( cr, Lighter( kPink, 0.15 ) );
		cairo_fill( cr );
	}
	// The head, lit from the upper left.
	cairo_new_path( cr );
	Ellipse( cr, cx, cy, r, 0.9 * r );
	StrokeRound( cr, 2 * line, kInk );
	cairo_pattern_t *shade = cairo_pattern_create_radial( cx - 0.3 * r, cy - 0.4 * r, 0.1 * r, cx, cy, 1.05 * r );
	const Rgb hi = Lighter( face.fur, 0.35 );
	cairo_pattern_add_color_stop_rgb( shade, 0, hi.r, hi.g, hi.b );
	cairo_pattern_add_color_stop_rgb( shade, 0.7, face.fur.r, face.fur.g, face.fur.b );
	cairo_pattern_add_color_stop_rgb( shade, 1, dark.r, dark.g, dark.b );
	cairo_set_source( cr, shade );
	cairo_fill( cr );
	cairo_pattern_destroy( shade );
	// Muzzle.
	Ellipse( cr, cx, cy + 0.38 * r, 0.48 * r, 0.32 * r );
	SetColour( cr, Lighter( kCream, 0.2 ), 0.92 );
	cairo_fill( cr );
	if ( face.blush ) {
		for ( int side = -1; side <= 1; side += 2 ) {
			Ellipse( cr, cx + side * 0.62 * r, cy + 0.3 * r, 0.16 * r, 0.1 * r );
			SetColour( cr, kPink, 0.75 );
			cairo_fill( cr );
		}
	}
	// Eyes, nose, mouth and whiskers.
	const double es = 0.19 * r;
	// DrawQueen repeats these offsets, 0.38 r to the side and 0.02 r up, to place her lashes, so
	// both have to change together.
	Eye( cr, cx - 0.38 * r, cy - 0.02 * r, es, face, true );
	Eye( cr, cx + 0.38 * r, cy - 0.02 * r, es, face, false );
	Ellipse( cr, cx, cy + 0.24 * r, 0.11 * r, 0.08 * r );
	SetColour( cr, Hex( 0xe2607e ) );
	cairo_fill_preserve( cr );
	cairo_set_line_width( cr, 0.5 * line );
	SetColour( cr, kInk );
	cairo_stroke( cr );
	MouthShape( cr, cx, cy + 0.34 * r, 0.34 * r, face.mouth );
	// Set again because MouthShape left its own width behind.
	cairo_set_line_width( cr, 0.5 * line );
	SetColour( cr, kInk, 0.65 );
	for ( int side = -1; side <= 1; side += 2 ) {
		for ( int k = -1; k <= 1; k++ ) {
			cairo_move_to( cr, cx + side * 0.55 * r, cy + 0.36 * r + k * 0.06 * r );
			cairo_line_to( cr, cx + side * 0.95 * r, cy + 0.3 * r + k * 0.16 * r );
		}
	}
	cairo_stroke( cr );
	// The colour's own mark on the forehead.
	DrawMark( cr, face.mark, cx, cy - 0.52 * r, 0.27 * r, kWhite, Darker( face.fur, 0.5 ) );
}

namespace {

// The angle is measured from hanging straight down, positive towards the right, which is why sine
// drives x and cosine drives y: 0 points down, 90 right, 180 up.
void Limb( cairo_t *cr, double x, double y, double length, double angle, double thick, const Rgb &colour ) {
	const double a = Rad( angle );
	const double ex = x + std::sin( a ) * length;
	const double ey = y + std::cos( a ) * length;
	cairo_new_path( cr );
	cairo_move_to( cr, x, y );
	cairo_line_to( cr, ex, ey );
	cairo_set_line_cap( cr, CAIRO_LINE_CAP_ROUND );
	// The coloured line goes over this wider ink line on the same path, leaving a border on each
	// side; for thick = 7 it is the minimum of 1.5, as 0.14 * 7 is only 0.98.
	cairo_set_line_width( cr, thick + 2 * std::max( 1.5, 0.14 * thick ) );
	SetColour( cr, kInk );
	cairo_stroke_preserve( cr );
	cairo_set_line_width( cr, thick );
	SetColour( cr, colour );
	cairo_stroke( cr );
	cairo_new_path( cr );
	cairo_arc( cr, ex, ey, 0.62 * thick, 0, 2 * M_PI );
	StrokeRound( cr, std::max( 2.0, 0.28 * thick ), kInk );
	SetColour( cr, Hex( 0xffe2d6 ) );
	cairo_fill( cr );
}

void ExtraMark( cairo_t *cr, Extra extra, double x, double y, double s ) {
	TextStyle style;
	style.outlineWidth = 0.08 * s;
	switch ( extra ) {
		case Extra::None: return;
		case Extra::Exclaim:
			style.top = Hex( 0xff6a4a );
			style.bottom = Hex( 0xe0302a );
			DrawText( cr, "!", x, y, 0.8 * s, 1.2 * s, style );
			return;
		case Extra::Snore:
			style.top = style.bottom = Hex( 0x8fb8ff );
			DrawText( cr, "z", x - 0.35 * s, y + 0.3 * s, 0.5 * s, 0.5 * s, style );
			DrawText( cr, "Z", x + 0.25 * s, y - 0.35 * s, 0.75 * s, 0.75 * s, style );
			return;
		case Extra::Sweat:
		case Extra::Tear:
			cairo_new_path( cr );
			Drop( cr, x, y, 0.45 * s );
			StrokeRound( cr, 0.09 * s, Hex( 0x2f6fb8 ) );
			SetColour( cr, Hex( 0x9fd6ff ) );
			cairo_fill( cr );
			return;
		case Extra::Sparkle:
			for ( int i = 0; i < 3; i++ ) {
				const double px = x + ( i - 1 ) * 0.55 * s;
				const double py = y + ( i == 1 ? -0.45 : 0.1 ) * s;
				cairo_new_path( cr );
				Star( cr, px, py, 0.32 * s, 0.09 * s, 4 );
				StrokeRound( cr, 0.05 * s, Hex( 0xd99a10 ) );
				SetColour( cr, Hex( 0xfff27a ) );
				cairo_fill( cr );
			}
			return;
		case Extra::Note:
			style.top = style.bottom = Hex( 0xff8fc0 );
			DrawText( cr, "♪", x, y, 0.8 * s, 0.9 * s, style );
			return;
	}
}

} // namespace

// Builds the figure from back to front, from cape and tail to headgear and extra. After the
// translation the origin lies between the feet and up is negative y: with height = 200, u is 2 and
// the body top at -50 u lies 100 above feetY.
void DrawFigure( cairo_t *cr, double cx, double feetY, double height, const Figure &f ) {
	const double u = height / 100.0; // the figure is laid out on a 100-unit grid
	const bool chubby = f.gear == Gear::Chubby;
	const bool robot = f.gear == Gear::Robot;
	cairo_save( cr );
	cairo_translate( cr, cx, feetY );
	// Cairo applies the last transform to the points first: they are squashed, then leaned, then
	// moved. The squash therefore follows the figure's own axis, the feet stay in place, and the
	// head is squashed along with the body.
	cairo_rotate( cr, Rad( f.lean ) );
	// squash must not be 0: cairo rejects a matrix it cannot invert and the context then stays in
	// an error state, drawing nothing more.
	cairo_scale( cr, 1.0, f.squash );
	// About half the body's width at its widest: halfway along the side curve x is ( 0.2 + 3 * 1.2
	// + 3 * 1.15 + 0.7 ) / 8 = 0.99 bodyW.
	const double bodyW = ( chubby ? 36 : 26 ) * u;
	const double bodyTop = -50 * u;
	const double bodyBottom = -9 * u;
	const Rgb outfit = robot ? Hex( 0xb9c3cf ) : f.outfit;

	// Cape behind everything.
	if ( f.gear == Gear::Prince || f.gear == Gear::Wizard ) {
		cairo_new_path( cr );
		cairo_move_to( cr, -16 * u, bodyTop + 4 * u );
		cairo_curve_to( cr, -34 * u, -20 * u, -30 * u, -8 * u, -28 * u, -4 * u );
		cairo_line_to( cr, 28 * u, -4 * u );
		cairo_curve_to( cr, 30 * u, -8 * u, 34 * u, -20 * u, 16 * u, bodyTop + 4 * u );
		cairo_close_path( cr );
		StrokeRound( cr, 3 * u, kInk );
		FillVertical( cr, bodyTop, 0, f.gear == Gear::Prince ? Hex( 0xe8424f ) : Hex( 0x5a3fa8 ),
			f.gear == Gear::Prince ? Hex( 0xa81e34 ) : Hex( 0x33206e ) );
	}
	// Tail.
	cairo_new_path( cr );
	cairo_move_to( cr, 14 * u, -14 * u );
	cairo_curve_to( cr, 34 * u, -10 * u, 38 * u, -30 * u, 30 * u, -36 * u );
	cairo_set_line_width( cr, 5.5 * u );
	cairo_set_line_cap( cr, CAIRO_LINE_CAP_ROUND );
	SetColour( cr, kInk );
	cairo_stroke_preserve( cr );
	cairo_set_line_width( cr, 2.5 * u );
	SetColour( cr, kPink );
	cairo_stroke( cr );
	// Legs and feet.
	for ( int side = -1; side <= 1; side += 2 ) {
		const double fx = side * ( f.tucked ? 9 : 10 ) * u;
		const double fy = f.tucked ? -14 * u : -4 * u;
		cairo_new_path( cr );
		Ellipse( cr, fx, fy, 8 * u, 4.6 * u );
		StrokeRound( cr, 3 * u, kInk );
		FillVertical( cr, fy - 5 * u, fy + 5 * u, robot ? Hex( 0x8d98a6 ) : Hex( 0xffd9c9 ),
			robot ? Hex( 0x5f6b79 ) : Hex( 0xf2a99a ) );
	}
	// Arms behind the body edge.
	const Rgb sleeve = robot ? Hex( 0x9aa6b4 ) : Lighter( outfit, 0.1 );
	// armLeft is negated because Limb counts positive angles to the right, so positive values
	// swing both arms outwards. At 90 degrees and bodyW = 26 u the left hand lands at -0.8 * 26 -
	// 17 = -37.8 u.
	Limb( cr, -0.8 * bodyW, bodyTop + 12 * u, 17 * u, -f.armLeft, 7 * u, sleeve );
	Limb( cr, 0.8 * bodyW, bodyTop + 12 * u, 17 * u, f.armRight, 7 * u, sleeve );
	// Body.
	cairo_new_path( cr );
	cairo_move_to( cr, -0.7 * bodyW, bodyTop + 4 * u );
	cairo_curve_to( cr, -1.15 * bodyW, bodyTop + 20 * u, -1.2 * bodyW, bodyBottom, -0.2 * bodyW, bodyBottom );
	cairo_line_to( cr, 0.2 * bodyW, bodyBottom );
	cairo_curve_to( cr, 1.2 * bodyW, bodyBottom, 1.15 * bodyW, bodyTop + 20 * u, 0.7 * bodyW, bodyTop + 4 * u );
	cairo_close_path( cr );
	StrokeRound( cr, 3 * u, kInk );
	FillVertical( cr, bodyTop, bodyBottom, Lighter( outfit, 0.25 ), Darker( outfit, 0.15 ) );
	// The branches below add their first shape without clearing the path, so it has to be empty
	// here.
	cairo_new_path( cr );
	// Belly, belt or plating.
	if ( robot ) {
		RoundedRect( cr, -12 * u, bodyTop + 14 * u, 24 * u, 18 * u, 4 * u );
		StrokeRound( cr, 2 * u, kInk );
		SetColour( cr, Hex( 0x2e3a4a ) );
		cairo_fill( cr );
		for ( int i = 0; i < 3; i++ ) {
			cairo_arc( cr, ( -7 + 7 * i ) * u, bodyTop + 23 * u, 2.4 * u, 0, 2 * M_PI );
			SetColour( cr, i == 1 ? Hex( 0x6bff9a ) : Hex( 0xff6b6b ) );
			cairo_fill( cr );
		}
	} else if ( f.gear == Gear::Armor ) {
		cairo_move_to( cr, -0.8 * bodyW, bodyTop + 12 * u );
		cairo_line_to( cr, 0.8 * bodyW, bodyTop + 12 * u );
		cairo_line_to( cr, 0.55 * bodyW, bodyBottom - 2 * u );
		cairo_line_to( cr, -0.55 * bodyW, bodyBottom - 2 * u );
		cairo_close_path( cr );
		StrokeRound( cr, 2.5 * u, kInk );
		FillVertical( cr, bodyTop, bodyBottom, Hex( 0xeef3fa ), Hex( 0x8e9bb0 ) );
		cairo_new_path( cr );
		Star( cr, 0, bodyTop + 24 * u, 7 * u, 3 * u, 5 );
		SetColour( cr, f.trim );
		cairo_fill( cr );
	} else {
		Ellipse( cr, 0, bodyTop + 27 * u, 0.55 * bodyW, 11 * u );
		SetColour( cr, kCream, chubby ? 0.95 : 0.6 );
		cairo_fill( cr );
		if ( f.gear == Gear::Prince ) {
			cairo_rectangle( cr, -0.95 * bodyW, bodyTop + 26 * u, 1.9 * bodyW, 5 * u );
			SetColour( cr, Hex( 0x5a3a22 ) );
			cairo_fill( cr );
			RoundedRect( cr, -4 * u, bodyTop + 25 * u, 8 * u, 7 * u, 1.5 * u );
			SetColour( cr, f.trim );
			cairo_fill( cr );
		}
	}
	if ( f.gear == Gear::Scarf || f.gear == Gear::Bow || f.gear == Gear::Prince ) {
		cairo_new_path( cr );
		RoundedRect( cr, -0.75 * bodyW, bodyTop + 1 * u, 1.5 * bodyW, 7 * u, 3 * u );
		StrokeRound( cr, 2 * u, kInk );
		SetColour( cr, f.gear == Gear::Prince ? Hex( 0xfaf6ee ) : f.trim );
		cairo_fill( cr );
	}

	// Head on top.
	const double headR = ( chubby ? 24 : 22 ) * u;
	const double headY = bodyTop - 14 * u;
	Face face = f.face;
	if ( robot ) {
		face.blush = false;
	}
	DrawMouseHead( cr, 0, headY, headR, face );
	// Headgear.
	if ( f.gear == Gear::Prince ) {
		cairo_new_path( cr );
		CrownShape( cr, 0, headY - 0.95 * headR, 0.85 * headR, 0.55 * headR );
		StrokeRound( cr, 2.2 * u, kInk );
		FillVertical( cr, headY - 1.3 * headR, headY - 0.7 * headR, Hex( 0xfff08a ), Hex( 0xe0a21c ) );
		cairo_new_path( cr );
		cairo_arc( cr, 0, headY - 0.9 * headR, 2.2 * u, 0, 2 * M_PI );
		SetColour( cr, Hex( 0xe8424f ) );
		cairo_fill( cr );
	} else if ( f.gear == Gear::Armor ) {
		cairo_new_path( cr );
		// The arc passes over the top and closes with a straight rim, 0.2 + 1.02 * 0.21 = 0.41
		// headR above the head's centre and so clear of the eyes.
		cairo_arc( cr, 0, headY - 0.2 * headR, 1.02 * headR, Rad( 192 ), Rad( 348 ) );
		cairo_close_path( cr );
		StrokeRound( cr, 2.5 * u, kInk );
		FillVertical( cr, headY - headR, headY, Hex( 0xf4f8ff ), Hex( 0x96a3b8 ) );
		cairo_new_path( cr );
		cairo_move_to( cr, 0, headY - 1.2 * headR );
		cairo_curve_to( cr, 10 * u, headY - 1.7 * headR, 18 * u, headY - 1.5 * headR, 20 * u, headY - 1.25 * headR );
		cairo_set_line_width( cr, 5 * u );
		SetColour( cr, Hex( 0xe8424f ) );
		cairo_stroke( cr );
	} else if ( robot ) {
		cairo_new_path( cr );
		cairo_move_to( cr, 0, headY - 0.9 * headR );
		cairo_line_to( cr, 0, headY - 1.35 * headR );
		cairo_set_line_width( cr, 2.5 * u );
		SetColour( cr, kInk );
		cairo_stroke( cr );
		cairo_arc( cr, 0, headY - 1.4 * headR, 3.5 * u, 0, 2 * M_PI );
		StrokeRound( cr, 2 * u, kInk );
		SetColour( cr, Hex( 0xff5a5a ) );
		cairo_fill( cr );
		cairo_new_path( cr );
		RoundedRect( cr, -0.7 * headR, headY - 0.28 * headR, 1.4 * headR, 0.5 * headR, 0.2 * headR );
		SetColour( cr, Hex( 0x6be0ff ), 0.35 );
		cairo_fill( cr );
	} else if ( f.gear == Gear::Bow ) {
		for ( int side = -1; side <= 1; side += 2 ) {
			cairo_new_path( cr );
			cairo_move_to( cr, 0.45 * headR, headY - 0.85 * headR );
			cairo_line_to( cr, 0.45 * headR + side * 0.45 * headR, headY - 1.1 * headR );
			cairo_line_to( cr, 0.45 * headR + side * 0.45 * headR, headY - 0.6 * headR );
			cairo_close_path( cr );
			StrokeRound( cr, 2 * u, kInk );
			SetColour( cr, f.trim );
			cairo_fill( cr );
		}
	} else if ( f.gear == Gear::Hood || f.gear == Gear::Wizard ) {
		cairo_new_path( cr );
		cairo_move_to( cr, -1.0 * headR, headY - 0.45 * headR );
		// The tip ends 64 + 2.1 * 22 = 110.2 u above the feet, so this headgear sticks out beyond
		// the nominal height of 100 u.
		cairo_curve_to( cr, -0.6 * headR, headY - 1.2 * headR, 0.1 * headR, headY - 2.3 * headR, 0.6 * headR, headY - 2.1 * headR );
		cairo_curve_to( cr, 0.4 * headR, headY - 1.5 * headR, 0.9 * headR, headY - 0.9 * headR, 1.0 * headR, headY - 0.45 * headR );
		cairo_close_path( cr );
		StrokeRound( cr, 2.5 * u, kInk );
		FillVertical( cr, headY - 2 * headR, headY, Lighter( f.outfit, 0.2 ), Darker( f.outfit, 0.2 ) );
		cairo_new_path( cr );
		Star( cr, 0.1 * headR, headY - 1.0 * headR, 5 * u, 2 * u, 5 );
		SetColour( cr, f.trim );
		cairo_fill( cr );
	}
	// Drawn before the restore, so the extra leans and squashes with the figure. Apart from the
	// tear, extras float at the upper right of the head.
	if ( f.extra == Extra::Tear ) {
		// A tear on the cheek, below the eye.
		ExtraMark( cr, f.extra, -0.42 * headR, headY + 0.3 * headR, 8 * u );
	} else {
		ExtraMark( cr, f.extra, 0.85 * headR, headY - 1.2 * headR, 18 * u );
	}
	cairo_restore( cr );
}

// Everything scales with the width: w = 160 makes u = 1. The height only sets where the gown ends,
// and as the collar sits around 114 u, h has to be well beyond that for the gown to show.
void DrawQueen( cairo_t *cr, double w, double h, Eyes eyes ) {
	const double cx = w / 2;
	const double u = w / 160.0;
	// Gown and shoulders, running off the bottom of the picture.
	cairo_new_path( cr );
	cairo_move_to( cr, cx - 30 * u, 112 * u );
	// Runs 4 units past the lower edge so that the outline there falls outside the picture; at w =
	// 160 half the stroke is 2 units.
	cairo_curve_to( cr, cx - 70 * u, 125 * u, cx - 76 * u, 160 * u, cx - 78 * u, h + 4 );
	cairo_line_to( cr, cx + 78 * u, h + 4 );
	cairo_curve_to( cr, cx + 76 * u, 160 * u, cx + 70 * u, 125 * u, cx + 30 * u, 112 * u );
	cairo_close_path( cr );
	StrokeRound( cr, 4 * u, kInk );
	FillVertical( cr, 110 * u, h, Hex( 0xb07ae8 ), Hex( 0x6a3cb0 ) );
	// Gold trim and a jewel.
	cairo_new_path( cr );
	cairo_move_to( cr, cx, 125 * u );
	cairo_line_to( cr, cx, h );
	cairo_set_line_width( cr, 9 * u );
	SetColour( cr, Hex( 0xf4c542 ) );
	cairo_stroke( cr );
	cairo_new_path( cr );
	Heart( cr, cx, 150 * u, 9 * u );
	StrokeRound( cr, 2.5 * u, kInk );
	SetColour( cr, Hex( 0xff5a8a ) );
	cairo_fill( cr );
	// Ruff collar.
	cairo_new_path( cr );
	// Circles of radius 8 u set 11 u apart overlap. As one path they are outlined first and filled
	// afterwards, so the fill hides the lines inside and leaves a scalloped edge.
	for ( int i = 0; i <= 8; i++ ) {
		const double x = cx - 44 * u + i * 11 * u;
		cairo_new_sub_path( cr );
		cairo_arc( cr, x, 114 * u, 8 * u, 0, 2 * M_PI );
	}
	StrokeRound( cr, 3 * u, kInk );
	SetColour( cr, Hex( 0xfffaf2 ) );
	cairo_fill( cr );
	// Head.
	Face face;
	face.fur = Hex( 0xf3eef7 );
	face.eyes = eyes;
	face.mouth = Mouth::Smile;
	DrawMouseHead( cr, cx, 76 * u, 40 * u, face );
	// Eyelashes at the outer corner of each eye: the queen's own touch, also
	// on closed eyes, where they hang below the closed lid.
	cairo_set_line_width( cr, 2.0 * u );
	cairo_set_line_cap( cr, CAIRO_LINE_CAP_ROUND );
	SetColour( cr, kInk );
	// The eye centres as DrawMouseHead places them: 0.38 * 40 = 15.2 u to the side and 76 - 0.02 *
	// 40 = 75.2 u down. Moving or resizing the head means working these out again.
	const double eyeX = 15.2 * u, eyeY = 75.2 * u;
	const bool closed = eyes == Eyes::Closed;
	for ( int side = -1; side <= 1; side += 2 ) {
		for ( int k = 0; k < 2; k++ ) {
			const double x0 = cx + side * ( eyeX + ( 3.2 + 1.2 * k ) * u );
			const bool half = eyes == Eyes::Half;
			// Where the lashes start for k = 0 and 1, relative to the eye's centre: 0.5 and 2.0 u
			// below when closed, 1.0 above and 0.5 below when half open, 4.5 and 2.3 above
			// otherwise.
			const double y0 = closed ? eyeY + ( 0.5 + 1.5 * k ) * u
				: half				 ? eyeY - ( 1.0 - 1.5 * k ) * u
									 : eyeY - ( 4.5 - 2.2 * k ) * u;
			const double dy = closed ? 3.5 * u : half ? -2.0 * u
													  : -3.5 * u;
			cairo_move_to( cr, x0, y0 );
			// Open lashes rise by 3.5 and 2.0 u and half-open ones by 2.0 and 0.5 u, the second
			// being flatter; closed ones both drop by 3.5 u.
			cairo_line_to( cr, x0 + side * 4.0 * u, y0 + dy + ( closed ? 0 : k * 1.5 * u ) );
		}
	}
	cairo_stroke( cr );
	// Tall crown.
	cairo_new_path( cr );
	cairo_move_to( cr, cx - 30 * u, 46 * u );
	cairo_line_to( cr, cx - 34 * u, 12 * u );
	cairo_line_to( cr, cx - 17 * u, 28 * u );
	cairo_line_to( cr, cx, 4 * u );
	cairo_line_to( cr, cx + 17 * u, 28 * u );
	cairo_line_to( cr, cx + 34 * u, 12 * u );
	cairo_line_to( cr, cx + 30 * u, 46 * u );
	cairo_close_path( cr );
	StrokeRound( cr, 3.5 * u, kInk );
	FillVertical( cr, 4 * u, 46 * u, Hex( 0xfff3a0 ), Hex( 0xe09a18 ) );
	for ( int i = -1; i <= 1; i++ ) {
		cairo_new_path( cr );
		cairo_arc( cr, cx + i * 16 * u, 39 * u, ( i == 0 ? 5.0 : 3.8 ) * u, 0, 2 * M_PI );
		SetColour( cr, i == 0 ? Hex( 0x3fb0ff ) : Hex( 0xff4a6a ) );
		cairo_fill( cr );
	}
}

} // namespace art
