/*
 * Builds the shapes, fills and lettering that pictures draw onto a cairo context. Shape helpers
 * append to the current path and the fill and stroke helpers keep it, so a caller can lay an
 * outline and then a fill on one path, and must clear it before the next shape. Text is laid out
 * at a fixed nominal size, its ink is measured, and a scale fitted to the box turns it into a path
 * for painting. The text helpers share one font family, which ChooseFont settles and which should
 * be settled before the first text is drawn.
 */
#include "Paint.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// MakeLayout reads this on each call, so a change between two pictures would mix typefaces. It
// keeps this default when ChooseFont is not called or fails.
std::string g_family = "Noto Sans CJK JP";

// A friendly heavy Japanese face first; Noto's CJK face is the fallback that
// every machine with the Debian font packages has.
const char *const kFamilies[] = { "M PLUS 1", "Noto Sans CJK JP" };

} // namespace

// Takes 0xRRGGBB and ignores higher bits: 0xf0524f gives 240/255, 82/255 and 79/255, about 0.94,
// 0.32 and 0.31.
Rgb Hex( unsigned rgb ) {
	return { ( ( rgb >> 16 ) & 0xff ) / 255.0, ( ( rgb >> 8 ) & 0xff ) / 255.0, ( rgb & 0xff ) / 255.0 };
}

// t is not clamped: 0 gives a, 1 gives b, and values outside that range run past the two colours.
Rgb Mix( const Rgb &a, const Rgb &b, double t ) {
	return { a.r + ( b.r - a.r ) * t, a.g + ( b.g - a.g ) * t, a.b + ( b.b - a.b ) * t };
}

Rgb Lighter( const Rgb &c, double t ) { return Mix( c, Hex( 0xffffff ), t ); }
Rgb Darker( const Rgb &c, double t ) { return Mix( c, Hex( 0x000000 ), t ); }

Rgb Grey( const Rgb &c ) {
	const double y = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
	// Brightness 0 to 1 lands in 0.35 to 0.85; the fur 0xf0524f has y of about 0.51 and comes out
	// near 0.60.
	const double v = 0.35 + 0.5 * y; // keep greys mid-light so faces stay readable
	return { v, v, v };
}

void SetColour( cairo_t *cr, const Rgb &c, double alpha ) {
	cairo_set_source_rgba( cr, c.r, c.g, c.b, alpha );
}

void RoundedRect( cairo_t *cr, double x, double y, double w, double h, double r ) {
	// A radius above half the shorter side would make the corner arcs overlap: 40 x 10 with r 8 is
	// cut to 5, which gives round ends.
	r = std::min( r, std::min( w, h ) / 2.0 );
	cairo_new_sub_path( cr );
	// cairo joins each arc to the end of the one before with a straight line, so the four sides
	// need no calls of their own.
	cairo_arc( cr, x + w - r, y + r, r, -M_PI / 2, 0 );
	cairo_arc( cr, x + w - r, y + h - r, r, 0, M_PI / 2 );
	cairo_arc( cr, x + r, y + h - r, r, M_PI / 2, M_PI );
	cairo_arc( cr, x + r, y + r, r, M_PI, 3 * M_PI / 2 );
	cairo_close_path( cr );
}

void Ellipse( cairo_t *cr, double cx, double cy, double rx, double ry ) {
	cairo_save( cr );
	cairo_translate( cr, cx, cy );
	cairo_scale( cr, rx, ry );
	cairo_new_sub_path( cr );
	cairo_arc( cr, 0, 0, 1, 0, 2 * M_PI );
	// The path keeps its stretched shape after the restore, while a later stroke uses the caller's
	// scale and so has an even width. Neither radius may be 0, since cairo rejects a scale of 0.
	cairo_restore( cr );
}

void Star( cairo_t *cr, double cx, double cy, double outer, double inner, int points, double turn ) {
	cairo_new_sub_path( cr );
	for ( int i = 0; i < points * 2; i++ ) {
		// Starts at the top and steps by half a point, outer and inner radius in turn: 5 points
		// make 10 corners 36 degrees apart.
		const double a = -M_PI / 2 + turn + i * M_PI / points;
		const double r = ( i % 2 == 0 ) ? outer : inner;
		cairo_line_to( cr, cx + r * std::cos( a ), cy + r * std::sin( a ) );
	}
	cairo_close_path( cr );
}

void Heart( cairo_t *cr, double cx, double cy, double s ) {
	// Two lobes and a point, drawn in a box of about 2s x 2s around the centre.
	cairo_new_sub_path( cr );
	cairo_move_to( cr, cx, cy + 0.95 * s );
	cairo_curve_to( cr, cx - 1.35 * s, cy + 0.05 * s, cx - 1.05 * s, cy - 1.1 * s, cx, cy - 0.45 * s );
	cairo_curve_to( cr, cx + 1.05 * s, cy - 1.1 * s, cx + 1.35 * s, cy + 0.05 * s, cx, cy + 0.95 * s );
	cairo_close_path( cr );
}

// Above y0 and below y1 the end colours simply continue, so the range need not match the path
// exactly.
void FillVertical( cairo_t *cr, double y0, double y1, const Rgb &top, const Rgb &bottom, double alpha ) {
	cairo_pattern_t *p = cairo_pattern_create_linear( 0, y0, 0, y1 );
	cairo_pattern_add_color_stop_rgba( p, 0, top.r, top.g, top.b, alpha );
	cairo_pattern_add_color_stop_rgba( p, 1, bottom.r, bottom.g, bottom.b, alpha );
	cairo_set_source( cr, p );
	cairo_fill_preserve( cr );
	cairo_pattern_destroy( p );
}

// The line straddles the path, so a fill painted afterwards hides the inner half and width / 2
// stays visible. Cap, join, width and colour remain set on the context.
void StrokeRound( cairo_t *cr, double width, const Rgb &c, double alpha ) {
	cairo_set_line_join( cr, CAIRO_LINE_JOIN_ROUND );
	cairo_set_line_cap( cr, CAIRO_LINE_CAP_ROUND );
	cairo_set_line_width( cr, width );
	SetColour( cr, c, alpha );
	cairo_stroke_preserve( cr );
}

bool ChooseFont( std::string &message ) {
	if ( !FcInit() ) {
		message = "fontconfig could not start";
		return false;
	}
	for ( const char *family : kFamilies ) {
		FcPattern *pattern = FcNameParse( reinterpret_cast<const FcChar8 *>( family ) );
		FcConfigSubstitute( nullptr, pattern, FcMatchPattern );
		FcDefaultSubstitute( pattern );
		FcResult result = FcResultNoMatch;
		FcPattern *match = FcFontMatch( nullptr, pattern, &result );
		FcChar8 *found = nullptr;
		// fontconfig answers with the nearest font even when the wanted one is absent, so only an
		// equal name counts as installed. `found` points into `match`, hence the comparison comes
		// before the destroy.
		const bool same = match && FcPatternGetString( match, FC_FAMILY, 0, &found ) == FcResultMatch && std::string( reinterpret_cast<const char *>( found ) ) == family;
		if ( match ) {
			FcPatternDestroy( match );
		}
		FcPatternDestroy( pattern );
		if ( same ) {
			g_family = family;
			return true;
		}
	}
	message = "neither \"M PLUS 1\" (fonts-mplus) nor \"Noto Sans CJK JP\" (fonts-noto-cjk) is installed";
	return false;
}

const std::string &FontFamily() { return g_family; }

namespace {

// The caller owns the returned layout and must unref it.
PangoLayout *MakeLayout( cairo_t *cr, const std::string &text, bool heavy ) {
	PangoLayout *layout = pango_cairo_create_layout( cr );
	// Unhinted outlines: the letters are scaled freely, and the same text must
	// give the same pixels wherever it is drawn.
	cairo_font_options_t *options = cairo_font_options_create();
	cairo_font_options_set_hint_style( options, CAIRO_HINT_STYLE_NONE );
	cairo_font_options_set_hint_metrics( options, CAIRO_HINT_METRICS_OFF );
	pango_cairo_context_set_font_options( pango_layout_get_context( layout ), options );
	cairo_font_options_destroy( options );
	// The layout has to be told that its context's options changed, or it may keep using cached
	// measurements.
	pango_layout_context_changed( layout );

	PangoFontDescription *desc = pango_font_description_new();
	pango_font_description_set_family( desc, g_family.c_str() );
	pango_font_description_set_weight( desc, heavy ? PANGO_WEIGHT_ULTRABOLD : PANGO_WEIGHT_MEDIUM );
	// The nominal size only sets the units of the ink measurements, as both callers rescale the
	// result to their box.
	pango_font_description_set_absolute_size( desc, 100.0 * PANGO_SCALE );
	pango_layout_set_font_description( layout, desc );
	pango_font_description_free( desc );
	pango_layout_set_alignment( layout, PANGO_ALIGN_CENTER );
	pango_layout_set_spacing( layout, -8 * PANGO_SCALE );
	pango_layout_set_text( layout, text.c_str(), -1 );
	return layout;
}

} // namespace

namespace {

// Paints the laid-out text with its ink box scaled by `scale` and its top left
// corner at (left, top): shadow, rim, outline, the vertical fill and a shine.
void PaintLayout( cairo_t *cr, PangoLayout *layout, const PangoRectangle &ink, double scale, double left, double top,
	const TextStyle &style ) {
	const double drawnW = ink.width * scale;
	const double bottom = top + ink.height * scale;
	cairo_save( cr );
	cairo_translate( cr, left, top );
	cairo_scale( cr, scale, scale );
	// The last transform acts first: ink corner to the origin, then scale, then to (left, top).
	// With ink.x 5, scale 0.5 and left 20, x 25 lands at 30.
	cairo_translate( cr, -ink.x, -ink.y );
	cairo_new_path( cr );
	pango_cairo_layout_path( cr, layout );
	// Restoring before the strokes keeps outline widths in the caller's units instead of
	// multiplying them by `scale`.
	cairo_restore( cr );

	if ( style.shadowDrop > 0 ) {
		cairo_save( cr );
		cairo_translate( cr, 0, style.shadowDrop );
		StrokeRound( cr, 2.0 * ( style.outlineWidth + style.rimWidth ), Hex( 0x000000 ), 0.28 );
		cairo_restore( cr );
	}
	// Widest stroke first: with outline 3 and rim 2 the rim reaches 5 out, the outline then covers
	// 3, and 2 of rim remain.
	if ( style.rimWidth > 0 ) {
		StrokeRound( cr, 2.0 * ( style.outlineWidth + style.rimWidth ), style.rim );
	}
	if ( style.outlineWidth > 0 ) {
		StrokeRound( cr, 2.0 * style.outlineWidth, style.outline );
	}
	FillVertical( cr, top, bottom, style.top, style.bottom );
	// A soft shine on the upper half of the letters.
	cairo_save( cr );
	cairo_clip( cr );
	// Ends 45% down the ink, 18 units for a height of 40; the 10-unit margins are cut off by the
	// clip.
	cairo_rectangle( cr, left - 10, top - 10, drawnW + 20, ( bottom - top ) * 0.45 + 10 );
	cairo_set_source_rgba( cr, 1, 1, 1, 0.22 );
	cairo_fill( cr );
	cairo_restore( cr );
	cairo_new_path( cr );
}

// The measured ink excludes the strokes, so the box gives up room for them on both sides: an
// outline of 3 alone takes 6.
double FitPad( const TextStyle &style ) { return 2.0 * ( style.outlineWidth + style.rimWidth ) + style.shadowDrop; }

} // namespace

double DrawText( cairo_t *cr, const std::string &text, double cx, double cy, double maxW, double maxH,
	const TextStyle &style, double align ) {
	PangoLayout *layout = MakeLayout( cr, text, style.heavy );
	PangoRectangle ink;
	pango_layout_get_pixel_extents( layout, &ink, nullptr );
	const double fitW = std::max( 1.0, maxW - FitPad( style ) );
	const double fitH = std::max( 1.0, maxH - FitPad( style ) );
	// The tighter direction decides: ink 200 x 80 in a 100 x 50 box with pad 6 gives min(0.47,
	// 0.55) = 0.47. The floors of 1 avoid dividing by zero for empty text.
	const double scale = std::min( fitW / std::max( 1, ink.width ), fitH / std::max( 1, ink.height ) );
	const double drawnW = ink.width * scale;
	PaintLayout( cr, layout, ink, scale, cx - align * drawnW, cy - ink.height * scale / 2.0, style );
	g_object_unref( layout );
	return drawnW;
}

void DrawTextOfSet( cairo_t *cr, const std::string &text, const std::vector<std::string> &set, double cx, double cy,
	double maxW, double maxH, const TextStyle &style ) {
	// The widest ink of the set and the union of its members' ink heights,
	// measured on one line so that they share a baseline.
	int widest = 1;
	int inkTop = 0;
	int inkBottom = 1;
	bool first = true;
	for ( const std::string &member : set ) {
		PangoLayout *layout = MakeLayout( cr, member, style.heavy );
		PangoRectangle ink;
		pango_layout_get_pixel_extents( layout, &ink, nullptr );
		g_object_unref( layout );
		widest = std::max( widest, ink.width );
		// The first member replaces the starting values; otherwise their 0 would count as an ink
		// top and stretch the union upwards.
		inkTop = first ? ink.y : std::min( inkTop, ink.y );
		inkBottom = first ? ink.y + ink.height : std::max( inkBottom, ink.y + ink.height );
		first = false;
	}
	const double fitW = std::max( 1.0, maxW - FitPad( style ) );
	const double fitH = std::max( 1.0, maxH - FitPad( style ) );
	const double scale = std::min( fitW / widest, fitH / std::max( 1, inkBottom - inkTop ) );

	PangoLayout *layout = MakeLayout( cr, text, style.heavy );
	PangoRectangle ink;
	pango_layout_get_pixel_extents( layout, &ink, nullptr );
	const double setTop = cy - ( inkBottom - inkTop ) * scale / 2.0;
	// Keeps the text's own offset within the set: ink.y 30 against inkTop 25 at scale 0.5 sits 2.5
	// below the set's top.
	const double top = setTop + ( ink.y - inkTop ) * scale;
	PaintLayout( cr, layout, ink, scale, cx - ink.width * scale / 2.0, top, style );
	g_object_unref( layout );
}

} // namespace art
