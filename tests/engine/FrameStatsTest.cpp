// The --stats figures: the step percentile over a run, and the list and fill
// figures each averaged over the frames that were measured for them.

#include "engine/FrameStats.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

double Field( const std::string &json, const std::string &key ) {
	const size_t at = json.find( "\"" + key + "\":" );
	EXPECT_NE( at, std::string::npos ) << key << " in " << json;
	return at == std::string::npos ? -1.0 : std::atof( json.c_str() + at + key.size() + 3 );
}

} // namespace

TEST( FrameStats, PercentilesOfStepsInAnyOrder ) {
	// 1 to 1000 us, added out of order: 3 * i mod 1001 for i = 1 to 1000.
	eng::FrameStats stats;
	for ( int i = 1; i <= 1000; ++i ) {
		stats.AddStep( static_cast<double>( i * 3 % 1001 ) );
	}
	struct Case {
		double p, expected;
	};
	for ( const Case &c : { Case{ 99.0, 990.0 }, Case{ 50.0, 501.0 }, Case{ 0.0, 1.0 }, Case{ 100.0, 1000.0 } } ) {
		EXPECT_EQ( stats.PercentileStepMicros( c.p ), c.expected ) << c.p;
	}
	EXPECT_EQ( eng::FrameStats().PercentileStepMicros( 99.0 ), 0.0 ) << "no steps";
}

TEST( FrameStats, FillIsAveragedOverTheFramesItWasMeasuredOn ) {
	eng::FrameStats stats;
	for ( int quads : { 10, 20, 30, 40 } ) {
		stats.AddFrame( 2, quads );
	}
	stats.AddFill( 1.0 );
	stats.AddFill( 3.5 );
	const std::string json = stats.ToJson();
	EXPECT_EQ( Field( json, "list_frames" ), 4.0 );
	EXPECT_EQ( Field( json, "quads_mean" ), 25.0 );
	EXPECT_EQ( Field( json, "fill_frames" ), 2.0 );
	EXPECT_EQ( Field( json, "fill_mean" ), 2.25 );
	EXPECT_EQ( Field( json, "fill_max" ), 3.5 );
	EXPECT_EQ( Field( eng::FrameStats().ToJson(), "fill_mean" ), 0.0 ) << "nothing measured";
}
