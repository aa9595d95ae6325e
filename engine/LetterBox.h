#pragma once
// The bands a show-all letter-box leaves beside the design area, filled
// instead of painted flat: every quad that covers the whole design area (the
// screen's background, and a fade or a dimmer over it) is drawn there once
// more, mirrored at the design area's edges, so that each band goes on from
// the row (or column) it touches with no seam: the band above shows the
// area's top rows upside down, the band below its bottom rows; a band deeper
// than the area (a phone held sideways) turns the picture again at the far
// edge of each mirrored copy. The design area itself is drawn as it always
// is, whole and unscaled.

#include "engine/RenderList.h"

#include <vector>

namespace eng {

// A rectangle of frame pixels, counted from the bottom-left corner.
struct PixelRect {
	int x = 0, y = 0;
	int width = 0, height = 0;
};

// The pieces that fill the bands around `area` (the design area's pixels in
// a frame of frameWidth x frameHeight), in the list's order, appended to
// `out` with their positions in frame pixels (y up). Quads that are turned
// or do not cover the design area add nothing; without bands nothing is
// added.
void AddBandQuads( const RenderList &list, float designWidth, float designHeight, int frameWidth, int frameHeight,
	const PixelRect &area, std::vector<Quad> &out );

// How many of the list's quads are drawn inside the design area only: those
// up to and with its last one that covers the whole area, or all of them
// when none does (the bands are then plain). The ones after the last cover
// (sprites and particles over it) may run on into the bands a little, so a
// particle crossing the area's edge is not cut there; a cover after them (a
// dimmer, a fade) keeps them in, as it would hide them in the bands.
size_t QuadsInsideOnly( const RenderList &list, float designWidth, float designHeight );

} // namespace eng
