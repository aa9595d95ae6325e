/*
 * Judges how much visible detail a picture loses when a smaller drawing of it is scaled up. Pixels
 * are unpacked from a cairo surface into plain RGBA bytes, the smaller image is stretched to the
 * sharper one's size, and the two are then scored window by window. The stretch has to come first,
 * because images of unequal size score 0. Colours stay premultiplied by alpha, as cairo stores
 * them, through all three steps.
 */
#include "Likeness.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace atlas {

Image FromSurface( cairo_surface_t *surface ) {
	Image out;
	cairo_surface_flush( surface );
	out.width = cairo_image_surface_get_width( surface );
	out.height = cairo_image_surface_get_height( surface );
	// Without an alpha channel the top byte of a cairo pixel is undefined, so 255 is stored
	// instead of reading it.
	const bool alpha = cairo_image_surface_get_format( surface ) == CAIRO_FORMAT_ARGB32;
	const unsigned char *data = cairo_image_surface_get_data( surface );
	const size_t stride = static_cast<size_t>( cairo_image_surface_get_stride( surface ) );
	out.rgba.resize( static_cast<size_t>( out.width ) * static_cast<size_t>( out.height ) * 4 );
	for ( int y = 0; y < out.height; ++y ) {
		const uint32_t *row = reinterpret_cast<const uint32_t *>( data + static_cast<size_t>( y ) * stride );
		uint8_t *to = out.rgba.data() + static_cast<size_t>( y ) * static_cast<size_t>( out.width ) * 4;
		for ( int x = 0; x < out.width; ++x ) {
			const uint32_t p = row[x];
			// Shifting the whole word gives the same channels on either byte order: 0x80402010
			// becomes red 64, green 32, blue 16, alpha 128.
			to[x * 4 + 0] = static_cast<uint8_t>( p >> 16 );
			to[x * 4 + 1] = static_cast<uint8_t>( p >> 8 );
			to[x * 4 + 2] = static_cast<uint8_t>( p );
			to[x * 4 + 3] = alpha ? static_cast<uint8_t>( p >> 24 ) : 255;
		}
	}
	return out;
}

Image Resized( const Image &in, int width, int height ) {
	Image out;
	out.width = width;
	out.height = height;
	out.rgba.resize( static_cast<size_t>( width ) * static_cast<size_t>( height ) * 4 );
	// An empty source leaves the result zero-filled at the requested size; sampling it would clamp
	// to an upper bound of -1.
	if ( in.width <= 0 || in.height <= 0 ) {
		return out;
	}
	const double sx = static_cast<double>( in.width ) / width;
	const double sy = static_cast<double>( in.height ) / height;
	auto at = [&in]( int x, int y, int c ) {
		x = std::clamp( x, 0, in.width - 1 );
		y = std::clamp( y, 0, in.height - 1 );
		return static_cast<double>( in.rgba[( static_cast<size_t>( y ) * static_cast<size_t>( in.width ) + static_cast<size_t>( x ) ) * 4 + static_cast<size_t>( c )] );
	};
	for ( int y = 0; y < height; ++y ) {
		// Pixel centres are aligned, so the picture does not shift. Doubling a width of 2, column
		// 1 maps to 0.25: three quarters of pixel 0, one quarter of pixel 1. Column 0 maps to
		// -0.25, where floor gives -1 and the clamp repeats the edge.
		const double fy = ( y + 0.5 ) * sy - 0.5;
		const int y0 = static_cast<int>( std::floor( fy ) );
		const double ty = fy - y0;
		for ( int x = 0; x < width; ++x ) {
			const double fx = ( x + 0.5 ) * sx - 0.5;
			const int x0 = static_cast<int>( std::floor( fx ) );
			const double tx = fx - x0;
			for ( int c = 0; c < 4; ++c ) {
				const double top = at( x0, y0, c ) * ( 1 - tx ) + at( x0 + 1, y0, c ) * tx;
				const double bottom = at( x0, y0 + 1, c ) * ( 1 - tx ) + at( x0 + 1, y0 + 1, c ) * tx;
				const double v = top * ( 1 - ty ) + bottom * ty;
				out.rgba[( static_cast<size_t>( y ) * static_cast<size_t>( width ) + static_cast<size_t>( x ) ) * 4 + static_cast<size_t>( c )] = static_cast<uint8_t>( std::lround( std::clamp( v, 0.0, 255.0 ) ) );
			}
		}
	}
	return out;
}

double Likeness( const Image &a, const Image &b ) {
	if ( a.width != b.width || a.height != b.height ) {
		return 0.0;
	}
	const int kWindow = 8;
	const int kStep = 4;
	// The usual stabilising constants for 8-bit values.
	const double c1 = ( 0.01 * 255 ) * ( 0.01 * 255 );
	const double c2 = ( 0.03 * 255 ) * ( 0.03 * 255 );
	const double n = kWindow * kWindow;
	double sum = 0.0;
	long counted = 0;
	for ( int wy = 0; wy + kWindow <= a.height; wy += kStep ) {
		for ( int wx = 0; wx + kWindow <= a.width; wx += kStep ) {
			for ( int c = 0; c < 4; ++c ) {
				double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
				for ( int y = wy; y < wy + kWindow; ++y ) {
					const size_t row = static_cast<size_t>( y ) * static_cast<size_t>( a.width );
					for ( int x = wx; x < wx + kWindow; ++x ) {
						const size_t i = ( row + static_cast<size_t>( x ) ) * 4 + static_cast<size_t>( c );
						const double va = a.rgba[i], vb = b.rgba[i];
						sa += va;
						sb += vb;
						saa += va * va;
						sbb += vb * vb;
						sab += va * vb;
					}
				}
				const double ma = sa / n, mb = sb / n;
				const double va = saa / n - ma * ma, vb = sbb / n - mb * mb, cov = sab / n - ma * mb;
				// Counting such windows would add scores near 1 and hide losses elsewhere. Flat
				// windows whose means differ still count: 100 against 110 scores about 0.995.
				if ( va < 1.0 && vb < 1.0 && std::fabs( ma - mb ) < 1.0 ) {
					continue; // flat in both and alike: no detail to lose
				}
				sum += ( ( 2 * ma * mb + c1 ) * ( 2 * cov + c2 ) ) / ( ( ma * ma + mb * mb + c1 ) * ( va + vb + c2 ) );
				++counted;
			}
		}
	}
	// If every window was skipped, there was no detail to lose, and 1.0 also avoids dividing by
	// zero.
	return counted == 0 ? 1.0 : sum / static_cast<double>( counted );
}

} // namespace atlas
