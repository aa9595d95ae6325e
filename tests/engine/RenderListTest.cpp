// The render list leaves out what cannot show (quads outside the target or
// wholly transparent, and everything under an opaque quad that covers the
// whole target) and measures the pixels a frame fills.
#include "engine/RenderList.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace eng;

namespace {

constexpr float kW = 360.0f;
constexpr float kH = 640.0f;

// A textured quad of page 0 centred on (cx, cy), w x h, turned by `degrees`.
Quad Box( float cx, float cy, float w, float h, float degrees = 0.0f, uint8_t alpha = 255 ) {
	const float r = degrees * 3.14159265f / 180.0f;
	const float c = std::cos( r ), s = std::sin( r );
	const float corners[4][2] = { { -w / 2, -h / 2 }, { w / 2, -h / 2 }, { -w / 2, h / 2 }, { w / 2, h / 2 } };
	Quad q;
	q.page = 0;
	for ( int i = 0; i < 4; ++i ) {
		const float x = corners[i][0], y = corners[i][1];
		q.v[i] = Vertex{ cx + x * c - y * s, cy + x * s + y * c, 0.0f, 0.0f, 255, 255, 255, alpha };
	}
	return q;
}

} // namespace

TEST( RenderList, QuadsThatCannotShowAreLeftOut ) {
	struct Case {
		const char *name;
		Quad quad;
		bool kept;
	};
	const Case cases[] = {
		{ "inside", Box( 180, 320, 50, 50 ), true },
		{ "over the left edge", Box( 0, 320, 50, 50 ), true },
		{ "wholly left", Box( -30, 320, 50, 50 ), false },
		{ "touching the right edge from outside", Box( kW + 25, 320, 50, 50 ), false },
		{ "wholly above", Box( 180, kH + 40, 50, 50 ), false },
		{ "wholly below, turned", Box( 180, -40, 50, 50, 30.0f ), false },
		{ "turned into a corner", Box( -20, -20, 80, 10, 45.0f ), true },
		{ "wholly transparent", Box( 180, 320, 50, 50, 0.0f, 0 ), false },
		{ "faint", Box( 180, 320, 50, 50, 0.0f, 1 ), true },
	};
	for ( const Case &c : cases ) {
		SCOPED_TRACE( c.name );
		RenderList list;
		list.Clear( kW, kH );
		list.Add( c.quad );
		EXPECT_EQ( list.QuadCount(), c.kept ? 1u : 0u );
		// Kept for comparisons, and without a target nothing is judged.
		list.SetKeepHidden( true );
		list.Clear( kW, kH );
		list.Add( c.quad );
		EXPECT_EQ( list.QuadCount(), 1u );
		RenderList untargeted;
		untargeted.Add( c.quad );
		EXPECT_EQ( untargeted.QuadCount(), c.quad.v[0].a == 0 ? 0u : 1u );
	}
}

TEST( RenderList, AnOpaqueQuadOverTheWholeTargetDropsWhatLiesUnderIt ) {
	struct Case {
		const char *name;
		Quad cover;
		bool opaque;
		bool covers;
	};
	const Case cases[] = {
		{ "exactly the target", Box( 180, 320, kW, kH ), true, true },
		{ "larger and turned", Box( 180, 320, 900, 900, 20.0f ), true, true },
		{ "a hair short", Box( 180, 320, kW - 0.01f, kH ), true, false },
		{ "turned, corners uncovered", Box( 180, 320, kW, kH, 5.0f ), true, false },
		{ "not opaque", Box( 180, 320, kW, kH ), false, false },
		{ "opaque picture, faded", Box( 180, 320, kW, kH, 0.0f, 254 ), true, false },
	};
	for ( const Case &c : cases ) {
		SCOPED_TRACE( c.name );
		RenderList list;
		list.Clear( kW, kH );
		list.Add( Box( 100, 100, 20, 20 ) );
		list.AddSolid( 0, 0, 50, 50, 0, 0, 0, 255 ); // opaque, but small
		list.Add( c.cover, c.opaque );
		list.Add( Box( 200, 200, 20, 20 ) );
		EXPECT_EQ( list.Covered(), c.covers );
		EXPECT_EQ( list.QuadCount(), c.covers ? 2u : 4u );
		list.SetKeepHidden( true );
		list.Clear( kW, kH );
		list.Add( c.cover, c.opaque );
		EXPECT_FALSE( list.Covered() );
	}
	// A solid colour at full opacity covers too (a fade at its peak).
	RenderList list;
	list.Clear( kW, kH );
	list.Add( Box( 100, 100, 20, 20 ) );
	list.AddSolid( 0, 0, kW, kH, 255, 255, 255, 255 );
	EXPECT_TRUE( list.Covered() );
	EXPECT_EQ( list.QuadCount(), 1u );
	EXPECT_EQ( list.Quads()[0].page, kSolidPage );
}

TEST( RenderList, FillCountsThePixelsInsideTheTarget ) {
	RenderList list;
	list.Clear( kW, kH );
	list.Add( Box( 180, 320, kW, kH ) ); // one screen
	list.Add( Box( 0, 0, 100, 100 ) ); // a quarter of it inside
	list.Add( Box( 180, 320, 100, 100, 45.0f ) ); // turned, wholly inside
	list.Add( Box( kW, 320, 100 * std::sqrt( 2.0f ), 100 * std::sqrt( 2.0f ), 45.0f ) ); // a diamond cut in half
	const double screen = static_cast<double>( kW ) * kH;
	const double expected = 1.0 + ( 2500.0 + 10000.0 + 10000.0 ) / screen;
	EXPECT_NEAR( list.FillScreens(), expected, 1e-4 );
	EXPECT_NEAR( QuadAreaInside( Box( kW, kH, 40, 40 ), kW, kH ), 400.0, 1e-3 );
	EXPECT_NEAR( QuadAreaInside( Box( -100, 320, 40, 40 ), kW, kH ), 0.0, 1e-9 );
	RenderList empty;
	empty.Clear( kW, kH );
	EXPECT_EQ( empty.FillScreens(), 0.0 );
}
