/*
 * Encodes a page twice, lossless and lossy, and writes one of the two results to a file. The page
 * is read from cairo premultiplied, turned to straight RGBA once, and that buffer feeds both
 * encodings. The lossy bytes are then decoded and premultiplied again, so that each picture is
 * compared with the page in the same form. Encode reports failure as an empty vector, which
 * WriteWebpPage tests before it uses the bytes.
 */
#include "WebpPage.h"

#include <webp/decode.h>
#include <webp/encode.h>

#include <algorithm>
#include <cstdio>

namespace atlas {

namespace {

// Cairo's premultiplied pixels as the straight RGBA the file holds.
std::vector<uint8_t> StraightRgba( const Image &premultiplied ) {
	std::vector<uint8_t> out( premultiplied.rgba.size() );
	for ( size_t i = 0; i + 3 < out.size(); i += 4 ) {
		const unsigned a = premultiplied.rgba[i + 3];
		for ( size_t c = 0; c < 3; ++c ) {
			// Adding a / 2 rounds to nearest: 50 under alpha 100 gives (12750 + 50) / 100 = 128.
			// Zero alpha would divide by zero, and the cap keeps a channel larger than its alpha
			// from wrapping in the byte.
			out[i + c] = a == 0 ? 0 : static_cast<uint8_t>( std::min( 255u, ( premultiplied.rgba[i + c] * 255u + a / 2 ) / a ) );
		}
		out[i + 3] = static_cast<uint8_t>( a );
	}
	return out;
}

Image Premultiplied( const uint8_t *rgba, int width, int height ) {
	Image out;
	out.width = width;
	out.height = height;
	out.rgba.assign( rgba, rgba + static_cast<size_t>( width ) * static_cast<size_t>( height ) * 4 );
	for ( size_t i = 0; i + 3 < out.rgba.size(); i += 4 ) {
		const unsigned a = out.rgba[i + 3];
		for ( size_t c = 0; c < 3; ++c ) {
			// Rounds to nearest as well, so 128 under alpha 100 returns to 50.
			out.rgba[i + c] = static_cast<uint8_t>( ( out.rgba[i + c] * a + 127 ) / 255 );
		}
	}
	return out;
}

Image Crop( const Image &in, const Rect &r ) {
	Image out;
	out.width = r.width;
	out.height = r.height;
	out.rgba.resize( static_cast<size_t>( r.width ) * static_cast<size_t>( r.height ) * 4 );
	for ( int y = 0; y < r.height; ++y ) {
		// The rectangle must lie wholly inside `in`, since nothing here clips it.
		const uint8_t *from = in.rgba.data() + ( static_cast<size_t>( r.y + y ) * static_cast<size_t>( in.width ) + static_cast<size_t>( r.x ) ) * 4;
		std::copy( from, from + static_cast<size_t>( r.width ) * 4, out.rgba.data() + static_cast<size_t>( y ) * static_cast<size_t>( r.width ) * 4 );
	}
	return out;
}

std::vector<uint8_t> Encode( const std::vector<uint8_t> &rgba, int width, int height, bool lossless, float quality ) {
	WebPConfig config;
	WebPPicture picture;
	std::vector<uint8_t> bytes;
	if ( !WebPConfigInit( &config ) || !WebPPictureInit( &picture ) ) {
		return bytes;
	}
	config.lossless = lossless ? 1 : 0;
	config.quality = quality;
	// The most effort: the pages are packed once, fetched on every first visit.
	config.method = lossless ? 6 : 5;
	// Without this the encoder may change the RGB under zero alpha to compress better.
	config.exact = 1;
	config.alpha_quality = 100;
	config.thread_level = 1;
	// Set before the import, which fills either the ARGB or the YUV planes according to this flag.
	picture.use_argb = lossless ? 1 : 0;
	picture.width = width;
	picture.height = height;
	WebPMemoryWriter writer;
	WebPMemoryWriterInit( &writer );
	picture.writer = WebPMemoryWrite;
	picture.custom_ptr = &writer;
	// Bytes are copied only after a complete encode, so partial output from a failed one is
	// dropped.
	if ( WebPPictureImportRGBA( &picture, rgba.data(), width * 4 ) && WebPEncode( &config, &picture ) ) {
		bytes.assign( writer.mem, writer.mem + writer.size );
	}
	WebPPictureFree( &picture );
	WebPMemoryWriterClear( &writer );
	return bytes;
}

// The least alike picture of the page as the encoded bytes decode.
double WorstLikeness( const Image &page, const std::vector<Rect> &pictures, const std::vector<uint8_t> &bytes ) {
	int width = 0, height = 0;
	uint8_t *decoded = WebPDecodeRGBA( bytes.data(), bytes.size(), &width, &height );
	// A failed decode or a different size scores 0, below kLossyAlike, which rules the lossy bytes
	// out.
	if ( decoded == nullptr || width != page.width || height != page.height ) {
		WebPFree( decoded );
		return 0.0;
	}
	const Image back = Premultiplied( decoded, width, height );
	WebPFree( decoded );
	// With no pictures this stays 1, and size alone decides.
	double worst = 1.0;
	for ( const Rect &r : pictures ) {
		worst = std::min( worst, Likeness( Crop( back, r ), Crop( page, r ) ) );
	}
	return worst;
}

bool WriteFile( const std::string &file, const std::vector<uint8_t> &bytes ) {
	FILE *f = std::fopen( file.c_str(), "wb" );
	if ( f == nullptr ) {
		return false;
	}
	const bool written = std::fwrite( bytes.data(), 1, bytes.size(), f ) == bytes.size();
	// fclose comes first so that the file is closed even after a short write, and an error while
	// flushing counts too.
	return std::fclose( f ) == 0 && written;
}

} // namespace

WebpResult WriteWebpPage( cairo_surface_t *surface, const std::vector<Rect> &pictures, const std::string &file ) {
	WebpResult result;
	const Image page = FromSurface( surface );
	const std::vector<uint8_t> rgba = StraightRgba( page );
	const std::vector<uint8_t> lossless = Encode( rgba, page.width, page.height, true, 100.0f );
	const std::vector<uint8_t> lossy = Encode( rgba, page.width, page.height, false, 90.0f );
	result.worst = lossy.empty() ? 0.0 : WorstLikeness( page, pictures, lossy );
	// At equal size lossless wins. When lossless failed, a lossy page still has to pass the
	// likeness limit; otherwise the empty lossless bytes are chosen and no file is opened.
	result.lossy = result.worst >= kLossyAlike && ( lossless.empty() || lossy.size() < lossless.size() );
	const std::vector<uint8_t> &chosen = result.lossy ? lossy : lossless;
	result.ok = !chosen.empty() && WriteFile( file, chosen );
	result.bytes = chosen.size();
	return result;
}

} // namespace atlas
