/*
 * Draws buttons, panels, captions, digits and a speech balloon with cairo, sized from the
 * dimensions passed in. The shapes are layered from back to front: an outline, a fill over it,
 * then a highlight or inner line, with any text last. Each shape sets up its path once for both
 * outline and fill, so the order of calls matters. Text goes through DrawText or DrawTextOfSet
 * with a TextStyle filled in here.
 */
#include "UiArt.h"

#include <algorithm>
#include <cmath>

namespace art {

const Rgb kRim = Hex( 0x6b3f24 );
const Rgb kPanel = Hex( 0xfff6e2 );

// The face and the darker base are the same shape, the base lower by depth, so a strip of it shows
// underneath. At h = 100 the margin is 5 and the depth 12, which puts the face at 5 .. 83 and the
// base at 17 .. 95.
void DrawButton( cairo_t *cr, double w, double h, const Rgb &base, const std::string &label ) {
	const double m = std::max( 2.0, h * 0.05 );
	const double depth = std::max( 3.0, h * 0.12 );
	const double bw = w - 2 * m;
	const double bh = h - 2 * m - depth;
	const double r = bh * 0.45;
	// The base the button stands on.
	cairo_new_path( cr );
	RoundedRect( cr, m, m + depth, bw, bh, r );
	// The fill further down uses this same path, so the outline call must leave it in place.
	StrokeRound( cr, 2 * std::max( 1.5, h * 0.035 ), kRim );
	SetColour( cr, Darker( base, 0.35 ) );
	cairo_fill( cr );
	// The face.
	cairo_new_path( cr );
	RoundedRect( cr, m, m, bw, bh, r );
	StrokeRound( cr, 2 * std::max( 1.5, h * 0.035 ), kRim );
	FillVertical( cr, m, m + bh, Lighter( base, 0.35 ), base );
	cairo_new_path( cr );
	// Inset by 0.18 of the face height on each side, hence 0.36 off the width; a radius of half
	// its own height gives it round ends.
	RoundedRect( cr, m + bh * 0.18, m + bh * 0.1, bw - bh * 0.36, bh * 0.36, bh * 0.18 );
	SetColour( cr, Hex( 0xffffff ), 0.38 );
	cairo_fill( cr );
	TextStyle style;
	style.top = Hex( 0xffffff );
	style.bottom = Hex( 0xfff0cf );
	style.outline = Darker( base, 0.55 );
	style.outlineWidth = std::max( 1.5, bh * 0.07 );
	DrawText( cr, label, w / 2, m + bh * 0.52, bw - bh * 0.5, bh * 0.62, style );
}

// Returns the radius of the face, whose centre lies at half the width but above half the height,
// because depth is kept free below. For 100 by 100 the depth is 7, the radius 43.5 and the centre
// height 46.5, which leaves 3 units clear above the face and below the base.
double DrawRoundButton( cairo_t *cr, double w, double h, const Rgb &base ) {
	const double depth = std::max( 3.0, h * 0.07 );
	const double r = std::min( w, h - depth ) / 2 - 3;
	const double cx = w / 2;
	const double cy = ( h - depth ) / 2;
	cairo_new_path( cr );
	cairo_arc( cr, cx, cy + depth, r, 0, 2 * M_PI );
	StrokeRound( cr, 5, kRim );
	SetColour( cr, Darker( base, 0.35 ) );
	cairo_fill( cr );
	// Without a fresh path, cairo_arc would draw a line to the new arc from any current point left
	// over.
	cairo_new_path( cr );
	cairo_arc( cr, cx, cy, r, 0, 2 * M_PI );
	StrokeRound( cr, 5, kRim );
	FillVertical( cr, cy - r, cy + r, Lighter( base, 0.4 ), base );
	cairo_new_path( cr );
	Ellipse( cr, cx, cy - r * 0.5, r * 0.62, r * 0.3 );
	SetColour( cr, Hex( 0xffffff ), 0.35 );
	cairo_fill( cr );
	return r;
}

void DrawPanel( cairo_t *cr, double x, double y, double w, double h, double radius, const Rgb &fill ) {
	cairo_new_path( cr );
	RoundedRect( cr, x, y, w, h, radius );
	StrokeRound( cr, 5, kRim );
	FillVertical( cr, y, y + h, Lighter( fill, 0.35 ), fill );
	cairo_new_path( cr );
	// Inset by 5 on every side, so the panel has to be larger than 10 each way; the radius shrinks
	// too, but not below 2.
	RoundedRect( cr, x + 5, y + 5, w - 10, h - 10, std::max( 2.0, radius - 4 ) );
	cairo_set_line_width( cr, 2 );
	SetColour( cr, Hex( 0xffffff ), 0.7 );
	cairo_stroke( cr );
}

void DrawBanner( cairo_t *cr, double w, double h, const std::string &text, const Rgb &top, const Rgb &bottom,
	double fill ) {
	TextStyle style;
	style.top = top;
	style.bottom = bottom;
	style.outline = kRim;
	style.outlineWidth = std::max( 2.0, h * 0.06 );
	style.rim = Hex( 0xffffff );
	style.rimWidth = std::max( 1.5, h * 0.045 );
	style.shadowDrop = std::max( 1.0, h * 0.04 );
	// The fill argument is the share of the banner given to the text: 0.9 of a width of 400 allows
	// 360.
	DrawText( cr, text, w / 2, h / 2, w * fill, h * fill, style );
}

void DrawCaption( cairo_t *cr, double cx, double cy, double maxW, double maxH, const std::string &text,
	const Rgb &colour, double align ) {
	TextStyle style;
	style.top = Lighter( colour, 0.3 );
	style.bottom = colour;
	style.outline = kRim;
	style.outlineWidth = std::max( 1.5, maxH * 0.08 );
	DrawText( cr, text, cx, cy, maxW, maxH, style, align );
}

void DrawDigit( cairo_t *cr, double w, double h, const std::string &glyph, double glyphW, double glyphH,
	const Rgb &top, const Rgb &bottom, const Rgb &outline, double outlineWidth ) {
	TextStyle style;
	style.top = top;
	style.bottom = bottom;
	style.outline = outline;
	style.outlineWidth = outlineWidth;
	// The comma isn't in the digit set below, so it is placed by itself, lower and at 0.45 of the
	// height, and returns early.
	if ( glyph == "," ) {
		// Commas sit on the baseline.
		DrawText( cr, glyph, w / 2, h * 0.78, glyphW, glyphH * 0.45, style );
		return;
	}
	// Every digit of a set at one size on one baseline, so that numbers read evenly.
	static const std::vector<std::string> kDigits = { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9" };
	DrawTextOfSet( cr, glyph, kDigits, w / 2, h / 2, glyphW, glyphH, style );
}

// The body takes the height left over by the tail: at h = 100 the tail gets 22 and the body spans
// 3 .. 75, with the tip at 97. The tail is added to the body's path, so one outline call and one
// fill serve both.
void DrawBalloon( cairo_t *cr, double w, double h, const std::string &text, const Rgb &accent ) {
	const double tail = h * 0.22;
	const double bw = w - 6;
	const double bh = h - 6 - tail;
	cairo_new_path( cr );
	RoundedRect( cr, 3, 3, bw, bh, bh * 0.42 );
	// The tail, towards the lower right where the queen stands.
	cairo_move_to( cr, w * 0.72, 3 + bh - 2 );
	cairo_line_to( cr, w - 4, h - 3 );
	cairo_line_to( cr, w * 0.86, 3 + bh - 2 );
	cairo_close_path( cr );
	StrokeRound( cr, 5, kRim );
	SetColour( cr, Hex( 0xffffff ) );
	cairo_fill( cr );
	cairo_new_path( cr );
	RoundedRect( cr, 8, 8, bw - 10, bh - 10, bh * 0.36 );
	cairo_set_line_width( cr, 2 );
	SetColour( cr, accent, 0.6 );
	cairo_stroke( cr );
	TextStyle style;
	style.top = Darker( accent, 0.1 );
	style.bottom = Darker( accent, 0.35 );
	style.outline = Hex( 0xffffff );
	style.outlineWidth = 1.5;
	// Centred on the body alone, not on the full height, which would pull the text down towards
	// the tail.
	DrawText( cr, text, 3 + bw / 2, 3 + bh / 2, bw - bh * 0.5, bh * 0.62, style );
}

} // namespace art
