#pragma once
// Drawing helpers shared by every picture: colours, rounded shapes, glossy
// fills and outlined game lettering. All of it is plain cairo and pango, so
// the same input always gives the same pixels.

#include <cairo.h>

#include <string>
#include <vector>

namespace art {

struct Rgb {
	double r, g, b;
};

Rgb Hex( unsigned rgb );
Rgb Mix( const Rgb &a, const Rgb &b, double t );
Rgb Lighter( const Rgb &c, double t );
Rgb Darker( const Rgb &c, double t );
Rgb Grey( const Rgb &c );

enum class Lang { Japanese,
	English };

// The text of a picture in its language.
inline const char *Say( Lang lang, const char *japanese, const char *english ) {
	return lang == Lang::Japanese ? japanese : english;
}

void SetColour( cairo_t *cr, const Rgb &c, double alpha = 1.0 );
void RoundedRect( cairo_t *cr, double x, double y, double w, double h, double r );
void Ellipse( cairo_t *cr, double cx, double cy, double rx, double ry );
void Star( cairo_t *cr, double cx, double cy, double outer, double inner, int points, double turn = 0.0 );
void Heart( cairo_t *cr, double cx, double cy, double size );
// Fills the current path with a vertical gradient and keeps the path.
void FillVertical( cairo_t *cr, double y0, double y1, const Rgb &top, const Rgb &bottom, double alpha = 1.0 );
// Strokes the current path with round joins and keeps it.
void StrokeRound( cairo_t *cr, double width, const Rgb &c, double alpha = 1.0 );

struct TextStyle {
	Rgb top = Hex( 0xffffff );
	Rgb bottom = Hex( 0xffffff );
	Rgb outline = Hex( 0x4a2c1a );
	double outlineWidth = 3.0; // pixels, each side of the glyph edge
	Rgb rim = Hex( 0xffffff ); // a second, outer outline when rimWidth > 0
	double rimWidth = 0.0;
	double shadowDrop = 0.0; // pixels; a soft drop below the letters
	bool heavy = true; // the heavy cut of the font, else medium
};

// Lays the text out (lines split at '\n', centred), fits its ink into a box of
// maxW x maxH pixels and places the ink's centre at (cx, cy); align 0 puts the
// ink's left edge at cx, 1 its right edge. Returns the ink width drawn.
double DrawText( cairo_t *cr, const std::string &text, double cx, double cy, double maxW, double maxH,
	const TextStyle &style, double align = 0.5 );

// Draws one member of a set of texts (the ten digits) at the size that fits
// the set's widest and tallest ink into maxW x maxH, centred at cx and on the
// set's common baseline around cy: every member comes out at one size, where
// fitting each alone would make a narrow "1" taller than a wide "4".
void DrawTextOfSet( cairo_t *cr, const std::string &text, const std::vector<std::string> &set, double cx, double cy,
	double maxW, double maxH, const TextStyle &style );

// The font family every picture uses, chosen once through fontconfig.
bool ChooseFont( std::string &message );
const std::string &FontFamily();

} // namespace art
