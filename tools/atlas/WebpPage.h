#pragma once
// Texture pages as WebP: lossy where every picture on the page stays
// indistinguishable from its drawing, else lossless, whichever is smaller
// among those that pass. The RGB under transparent pixels is kept as drawn,
// since a GPU's filter reads it at a picture's edge.

#include "Likeness.h"

#include <cairo.h>

#include <string>
#include <vector>

namespace atlas {

struct Rect {
	int x = 0, y = 0, width = 0, height = 0;
};

// A lossy page counts as its drawing when each picture on it is this alike.
constexpr double kLossyAlike = 0.99;

struct WebpResult {
	bool ok = false;
	bool lossy = false;
	double worst = 1.0; // the least alike picture of the lossy encoding tried
	size_t bytes = 0;
};

// Encodes the page (a cairo ARGB32 surface) to `file`.
WebpResult WriteWebpPage( cairo_surface_t *page, const std::vector<Rect> &pictures, const std::string &file );

} // namespace atlas
