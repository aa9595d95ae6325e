/*
 * Lays pictures out in a grid under a title and saves the result as one PNG. WriteContactSheet
 * sizes the sheet from the number of entries, then gives each cell a checkered ground from
 * Checker, the picture fitted over it, and a caption from Label. The ground comes first so that
 * transparent parts of a picture show it. The entries' surfaces are only read and stay with the
 * caller.
 */
#include "ContactSheet.h"

#include "Paint.h"

#include <pango/pangocairo.h>

#include <algorithm>

namespace art {

namespace {

const int kColumns = 16;
const int kThumb = 128;
const int kCellW = 150;
const int kCellH = 176;
const int kMargin = 12;

void Checker( cairo_t *cr, double x, double y, double w, double h ) {
	cairo_save( cr );
	cairo_rectangle( cr, x, y, w, h );
	cairo_clip( cr );
	for ( int j = 0; j * 8 < h; j++ ) {
		for ( int i = 0; i * 8 < w; i++ ) {
			cairo_rectangle( cr, x + i * 8, y + j * 8, 8, 8 );
			SetColour( cr, ( i + j ) % 2 ? Hex( 0xd8d8de ) : Hex( 0xf2f2f6 ) );
			cairo_fill( cr );
		}
	}
	cairo_restore( cr );
}

void Label( cairo_t *cr, const std::string &text, double x, double y, double w ) {
	PangoLayout *layout = pango_cairo_create_layout( cr );
	PangoFontDescription *desc = pango_font_description_new();
	pango_font_description_set_family( desc, FontFamily().c_str() );
	pango_font_description_set_absolute_size( desc, 10.5 * PANGO_SCALE );
	pango_layout_set_font_description( layout, desc );
	pango_font_description_free( desc );
	pango_layout_set_width( layout, static_cast<int>( w * PANGO_SCALE ) );
	pango_layout_set_wrap( layout, PANGO_WRAP_CHAR );
	pango_layout_set_alignment( layout, PANGO_ALIGN_CENTER );
	pango_layout_set_text( layout, text.c_str(), -1 );
	cairo_move_to( cr, x, y );
	SetColour( cr, Hex( 0x2a2a34 ) );
	pango_cairo_show_layout( cr, layout );
	g_object_unref( layout );
}

} // namespace

bool WriteContactSheet( const std::vector<SheetEntry> &entries, const std::string &file, std::string &error ) {
	// Rounds up, so 17 entries take ( 17 + 15 ) / 16 = 2 rows; an empty list gives 0 rows and a
	// sheet with just the title.
	const int rows = static_cast<int>( ( entries.size() + kColumns - 1 ) / kColumns );
	const int width = 2 * kMargin + kColumns * kCellW;
	const int height = 2 * kMargin + 40 + rows * kCellH;
	cairo_surface_t *sheet = cairo_image_surface_create( CAIRO_FORMAT_RGB24, width, height );
	cairo_t *cr = cairo_create( sheet );
	SetColour( cr, Hex( 0xffffff ) );
	cairo_paint( cr );
	TextStyle title;
	title.top = Hex( 0xffb23a );
	title.bottom = Hex( 0xff7a3a );
	title.outlineWidth = 2;
	DrawText( cr, "Felbrook - every picture (path, size in pixels)", kMargin, kMargin + 16, 900, 30, title, 0.0 );
	for ( size_t i = 0; i < entries.size(); i++ ) {
		const SheetEntry &e = entries[i];
		const double x = kMargin + ( i % kColumns ) * kCellW;
		const double y = kMargin + 40 + ( i / kColumns ) * kCellH;
		const double tx = x + ( kCellW - kThumb ) / 2.0;
		Checker( cr, tx, y, kThumb, kThumb );
		// An entry without a surface keeps its place in the grid as a bare checker with no
		// caption.
		if ( e.surface ) {
			const int w = cairo_image_surface_get_width( e.surface );
			const int h = cairo_image_surface_get_height( e.surface );
			// Fits the longer side to 128 pixels but enlarges at most fourfold: a 16-pixel picture
			// comes out at 64, a 512-pixel one at 128.
			const double scale = std::min( 4.0, std::min( double( kThumb ) / w, double( kThumb ) / h ) );
			cairo_save( cr );
			cairo_translate( cr, tx + ( kThumb - w * scale ) / 2, y + ( kThumb - h * scale ) / 2 );
			cairo_scale( cr, scale, scale );
			cairo_set_source_surface( cr, e.surface, 0, 0 );
			cairo_pattern_set_filter( cairo_get_source( cr ), scale > 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD );
			cairo_paint( cr );
			cairo_restore( cr );
			// Drops the first folder of the path. Without a slash, find returns npos, and npos + 1
			// wraps to 0, which keeps the whole path.
			const std::string shortPath = e.path.substr( e.path.find( '/' ) + 1 );
			Label( cr, shortPath + "  " + std::to_string( w ) + "x" + std::to_string( h ), x + 2, y + kThumb + 2, kCellW - 4 );
		}
	}
	cairo_destroy( cr );
	// Cairo surfaces remember their first error, so a sheet that could not be created is also
	// reported here.
	const cairo_status_t status = cairo_surface_write_to_png( sheet, file.c_str() );
	cairo_surface_destroy( sheet );
	if ( status != CAIRO_STATUS_SUCCESS ) {
		error = "cannot write " + file + ": " + cairo_status_to_string( status );
		return false;
	}
	return true;
}

} // namespace art
