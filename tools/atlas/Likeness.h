#pragma once
// How alike two drawings of one picture look: a structural likeness (the
// SSIM of luminance-free channel statistics over small windows) computed on
// premultiplied RGBA, so what is invisible under zero alpha counts for
// nothing. Only windows with detail count: a flat sky or a transparent margin
// is alike at any density and would hide a blurred outline in the mean.

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace atlas {

struct Image {
	int width = 0;
	int height = 0;
	std::vector<uint8_t> rgba; // premultiplied, rows top first
};

// The pixels of a cairo image surface (ARGB32 or RGB24).
Image FromSurface( cairo_surface_t *surface );
// The image resampled to width x height with bilinear filtering on pixel
// centres and clamped edges, as a GPU samples a texture drawn larger.
Image Resized( const Image &in, int width, int height );
// 1 for equal images, lower the less alike; the images must be of one size.
// The mean over 8 x 8 windows (every 4th pixel) and the four channels of the
// windows where either image varies.
double Likeness( const Image &a, const Image &b );

} // namespace atlas
