// The letter-box bands: what covers the design area, mirrored at its edges
// into the bands around it.

#include "engine/LetterBox.h"

#include <gtest/gtest.h>

#include <vector>

using namespace eng;

namespace {

// A picture over (x0, y0)-(x1, y1) in design units, its texture rectangle
// u 0.2-0.6, v 0.1-0.9 (v down: the top of the picture at 0.1).
Quad Picture( float x0, float y0, float x1, float y1, uint8_t alpha = 255 ) {
	Quad q;
	q.page = 3;
	q.v[0] = Vertex{ x0, y0, 0.2f, 0.9f, 255, 255, 255, alpha };
	q.v[1] = Vertex{ x1, y0, 0.6f, 0.9f, 255, 255, 255, alpha };
	q.v[2] = Vertex{ x0, y1, 0.2f, 0.1f, 255, 255, 255, alpha };
	q.v[3] = Vertex{ x1, y1, 0.6f, 0.1f, 255, 255, 255, alpha };
	return q;
}

std::vector<Quad> Bands( const std::vector<Quad> &quads, int fw, int fh, const PixelRect &area ) {
	RenderList list;
	list.Clear( 360.0f, 640.0f );
	for ( const Quad &q : quads ) {
		list.Add( q );
	}
	std::vector<Quad> out;
	AddBandQuads( list, 360.0f, 640.0f, fw, fh, area, out );
	return out;
}

} // namespace

// A phone held upright, 1170 x 2532 pixels: the design area is 1170 x 2080
// from row 226, 3.25 pixels a unit, so each band is 226 / 3.25 units deep and
// shows that many of the area's edge rows, mirrored: the band's row next to
// the area shows the area's edge row, its outer row the row 69.5 units in.
TEST( LetterBox, ATallFrameShowsTheBackgroundsEdgeRowsMirroredAboveAndBelow ) {
	const std::vector<Quad> out = Bands( { Picture( 0, 0, 360, 640 ) }, 1170, 2532, { 0, 226, 1170, 2080 } );
	ASSERT_EQ( out.size(), 2u );
	const Quad &below = out[0], &above = out[1];
	EXPECT_EQ( below.page, 3 );
	EXPECT_FLOAT_EQ( below.v[0].x, 0.0f );
	EXPECT_FLOAT_EQ( below.v[0].y, 0.0f );
	EXPECT_FLOAT_EQ( below.v[3].x, 1170.0f );
	EXPECT_FLOAT_EQ( below.v[3].y, 226.0f );
	EXPECT_FLOAT_EQ( above.v[0].y, 2306.0f );
	EXPECT_FLOAT_EQ( above.v[3].y, 2532.0f );
	// Across, the band is the design area's width: the picture's whole u.
	EXPECT_NEAR( below.v[0].u, 0.2f, 1e-5 );
	EXPECT_NEAR( below.v[1].u, 0.6f, 1e-5 );
	const float depth = 0.8f * ( 226.0f / 3.25f ) / 640.0f; // of v
	// Where the band meets the area both show the same row (no seam).
	EXPECT_NEAR( below.v[2].v, 0.9f, 1e-5 );
	EXPECT_NEAR( below.v[0].v, 0.9f - depth, 1e-5 );
	EXPECT_NEAR( above.v[0].v, 0.1f, 1e-5 );
	EXPECT_NEAR( above.v[2].v, 0.1f + depth, 1e-5 );
}

// A wide frame has bands left and right, mirrored at the area's sides; what
// covers more than the design area (a zoomed background) is mirrored where it
// shows the area's edge; a fade over the background follows it into the bands
// in the list's order, with its opacity.
TEST( LetterBox, WideFramesZoomedPicturesAndFadesMirrorTheDesignAreasSides ) {
	const std::vector<Quad> out =
		Bands( { Picture( -36, -64, 396, 704 ), Picture( 0, 0, 360, 640, 128 ) }, 1000, 640, { 320, 0, 360, 640 } );
	ASSERT_EQ( out.size(), 4u );
	EXPECT_FLOAT_EQ( out[0].v[0].x, 0.0f );
	EXPECT_FLOAT_EQ( out[0].v[3].x, 320.0f );
	EXPECT_FLOAT_EQ( out[1].v[0].x, 680.0f );
	EXPECT_FLOAT_EQ( out[1].v[3].x, 1000.0f );
	// One pixel a unit: the left band's outer column shows design x 320, its
	// inner one x 0, of a picture 432 units wide from x -36.
	EXPECT_NEAR( out[0].v[0].u, 0.2f + 0.4f * 356.0f / 432.0f, 1e-5 );
	EXPECT_NEAR( out[0].v[1].u, 0.2f + 0.4f * 36.0f / 432.0f, 1e-5 );
	EXPECT_NEAR( out[1].v[0].u, 0.2f + 0.4f * 396.0f / 432.0f, 1e-5 );
	EXPECT_NEAR( out[1].v[1].u, 0.2f + 0.4f * 76.0f / 432.0f, 1e-5 );
	// Up the band, the rows are the area's own, unscaled.
	EXPECT_NEAR( out[0].v[0].v, 0.9f - 0.8f * 64.0f / 768.0f, 1e-5 );
	EXPECT_NEAR( out[0].v[2].v, 0.1f + 0.8f * 64.0f / 768.0f, 1e-5 );
	EXPECT_EQ( out[0].v[0].a, 255 );
	EXPECT_EQ( out[2].v[0].a, 128 );
	EXPECT_NEAR( out[2].v[1].u, 0.2f, 1e-5 );
	EXPECT_NEAR( out[3].v[0].u, 0.6f, 1e-5 );
}

// A frame more than three times the game's height (or a phone held
// sideways) has bands deeper than the picture: each turns the picture again
// at the far edge of its mirrored copy, so that wherever two pieces meet they
// show the same row, and none shows past the picture's edges.
TEST( LetterBox, BandsDeeperThanThePictureTurnItAgainWithNoSeam ) {
	const std::vector<Quad> out = Bands( { Picture( 0, 0, 360, 640 ) }, 360, 2600, { 0, 980, 360, 640 } );
	ASSERT_EQ( out.size(), 4u );
	// From the bottom: a part copy, the mirror under the area, the mirror over it, a part copy.
	const float rows[][2] = { { 0.0f, 340.0f }, { 340.0f, 980.0f }, { 1620.0f, 2260.0f }, { 2260.0f, 2600.0f } };
	const auto v = []( float design ) { return 0.9f - 0.8f * design / 640.0f; }; // the picture's v at a design row
	const float shows[][2] = { { v( 300.0f ), v( 640.0f ) }, { v( 640.0f ), v( 0.0f ) }, { v( 640.0f ), v( 0.0f ) },
		{ v( 0.0f ), v( 340.0f ) } };
	for ( size_t i = 0; i < out.size(); ++i ) {
		SCOPED_TRACE( i );
		EXPECT_FLOAT_EQ( out[i].v[0].y, rows[i][0] );
		EXPECT_FLOAT_EQ( out[i].v[2].y, rows[i][1] );
		EXPECT_NEAR( out[i].v[0].v, shows[i][0], 1e-5 );
		EXPECT_NEAR( out[i].v[2].v, shows[i][1], 1e-5 );
		for ( const Vertex &vertex : out[i].v ) {
			EXPECT_GE( vertex.v, 0.1f - 1e-5f );
			EXPECT_LE( vertex.v, 0.9f + 1e-5f );
		}
	}
	// The area's own edge rows where the bands meet it: its bottom (v 0.9) and its top (v 0.1).
	EXPECT_NEAR( out[1].v[2].v, 0.9f, 1e-5 );
	EXPECT_NEAR( out[2].v[0].v, 0.1f, 1e-5 );
}

// A band hundreds of times the area's depth stops turning after a few
// copies: its last copy stretches to the frame's edge, still within the picture.
TEST( LetterBox, AVeryDeepBandEndsInOneStretchedCopy ) {
	const std::vector<Quad> out = Bands( { Picture( 0, 0, 360, 640 ) }, 360, 100000, { 0, 0, 360, 64 } );
	ASSERT_GE( out.size(), 2u );
	ASSERT_LE( out.size(), 16u );
	EXPECT_FLOAT_EQ( out.back().v[3].y, 100000.0f );
	for ( const Quad &q : out ) {
		for ( const Vertex &vertex : q.v ) {
			EXPECT_GE( vertex.v, 0.1f - 1e-5f );
			EXPECT_LE( vertex.v, 0.9f + 1e-5f );
		}
	}
}

// Nothing fills the bands but what covers the whole design area upright,
// and a frame the design area fills has no bands.
TEST( LetterBox, OnlyUprightCoversFillTheBands ) {
	Quad turned = Picture( -100, -100, 460, 740 );
	turned.v[1].y += 5.0f; // a rotated background
	const struct {
		const char *name;
		std::vector<Quad> quads;
		int fw, fh;
		PixelRect area;
	} cases[] = {
		{ "a sprite", { Picture( 10, 10, 350, 630 ) }, 1170, 2532, { 0, 226, 1170, 2080 } },
		{ "a turned cover", { turned }, 1170, 2532, { 0, 226, 1170, 2080 } },
		{ "no bands", { Picture( 0, 0, 360, 640 ) }, 360, 640, { 0, 0, 360, 640 } },
	};
	for ( const auto &c : cases ) {
		EXPECT_TRUE( Bands( c.quads, c.fw, c.fh, c.area ).empty() ) << c.name;
	}
	// A mirrored background fills them mirrored: u runs the other way.
	Quad mirrored = Picture( 360, 0, 0, 640 );
	const std::vector<Quad> out = Bands( { mirrored }, 1170, 2532, { 0, 226, 1170, 2080 } );
	ASSERT_EQ( out.size(), 2u );
	EXPECT_GT( out[0].v[0].u, out[0].v[1].u );
	EXPECT_LT( out[0].v[0].x, out[0].v[1].x );
}

// What may run on into the bands: the quads after the last cover, and none
// when nothing covers the design area (its bands are plain).
TEST( LetterBox, OnlyTheQuadsAfterTheLastCoverRunOnIntoTheBands ) {
	const Quad cover = Picture( 0, 0, 360, 640 ), sprite = Picture( 340, 100, 400, 160 );
	const struct {
		const char *name;
		std::vector<Quad> quads;
		size_t kept;
	} cases[] = {
		{ "a background, then sprites", { cover, sprite, sprite }, 1 },
		{ "a dimmer over the sprites keeps them in", { cover, sprite, cover, sprite }, 3 },
		{ "nothing covers", { sprite, sprite }, 2 },
		{ "a cover last", { sprite, cover }, 2 },
	};
	for ( const auto &c : cases ) {
		RenderList list;
		list.Clear( 360.0f, 640.0f );
		for ( const Quad &q : c.quads ) {
			list.Add( q );
		}
		EXPECT_EQ( QuadsInsideOnly( list, 360.0f, 640.0f ), c.kept ) << c.name;
	}
}
