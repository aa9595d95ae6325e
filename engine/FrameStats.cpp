/*
 * Collects running sums and maxima for drawing costs, and keeps every step time so that
 * percentiles can be taken at the end. Quad lists and fill have frame counts of their own, because
 * each may be measured on a different number of frames. ToJson reads it all and formats one line.
 */
#include "engine/FrameStats.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <numeric>
#include <sys/resource.h>

namespace eng {

void FrameStats::AddFrame( int drawCalls, int quads ) {
	++m_drawFrames;
	m_drawCallSum += drawCalls;
	m_drawCallMax = std::max( m_drawCallMax, drawCalls );
	m_quadSum += quads;
	m_quadMax = std::max( m_quadMax, quads );
}

// Counted apart from AddFrame, so the mean fill is divided only by the frames whose fill was
// measured.
void FrameStats::AddFill( double fillScreens ) {
	++m_fillFrames;
	m_fillSum += fillScreens;
	m_fillMax = std::max( m_fillMax, fillScreens );
}

double FrameStats::MeanStepMicros() const {
	if ( m_stepMicros.empty() ) {
		return 0.0;
	}
	return std::accumulate( m_stepMicros.begin(), m_stepMicros.end(), 0.0 ) / static_cast<double>( m_stepMicros.size() );
}

// Takes the nearest rank without interpolating between neighbours. p must lie in 0 to 100, or the
// position falls outside the values.
double FrameStats::Percentile( const std::vector<double> &values, double p ) {
	if ( values.empty() ) {
		return 0.0;
	}
	// Only the one rank is needed: partitioning around it is linear, a sort
	// of an hour's steps is not.
	std::vector<double> steps = values;
	const double rank = p / 100.0 * static_cast<double>( steps.size() - 1 );
	// Adding 0.5 before the cast rounds to the nearest index: for 200 values and p = 99 the rank
	// is 197.01, so index 197 is taken.
	const auto at = steps.begin() + static_cast<std::ptrdiff_t>( rank + 0.5 );
	// Reorders the elements, which is why it works on a copy and the caller's values keep their
	// order.
	std::nth_element( steps.begin(), at, steps.end() );
	return *at;
}

long FrameStats::PeakResidentKilobytes() {
	struct rusage usage {};
	getrusage( RUSAGE_SELF, &usage );
	// Linux reports this peak in kilobytes; ToJson divides by 1024 to get megabytes.
	return usage.ru_maxrss;
}

std::string FrameStats::ToJson() const {
	// A divisor of 1 when nothing was counted makes the means print as 0 rather than divide by
	// zero.
	const double frames = m_drawFrames > 0 ? static_cast<double>( m_drawFrames ) : 1.0;
	const double fills = m_fillFrames > 0 ? static_cast<double>( m_fillFrames ) : 1.0;
	// The optional parts start as empty strings and each brings its own leading comma, so a part
	// that was not measured vanishes and the JSON stays valid.
	char presents[64] = "";
	if ( m_presents > 0 ) {
		const double steps = Frames() > 0 ? static_cast<double>( Frames() ) : 1.0;
		std::snprintf( presents, sizeof( presents ), ",\"presents_per_step\":%.3f", static_cast<double>( m_presents ) / steps );
	}
	char ratio[80] = "";
	if ( m_pixelRatio > 0.0 ) {
		std::snprintf( ratio, sizeof( ratio ), ",\"pixel_ratio\":%.3f,\"pixel_ratio_most\":%.3f", m_pixelRatio, m_pixelRatioMost );
	}
	char cpu[96] = "";
	if ( !m_stepCpuMicros.empty() ) {
		std::snprintf( cpu, sizeof( cpu ), ",\"step_cpu_us_p99\":%.2f,\"steps_preempted\":%ld", PercentileStepCpuMicros( 99.0 ),
			m_preemptedSteps );
	}
	char buf[900];
	std::snprintf( buf, sizeof( buf ),
		"{\"stats\":{\"frames\":%ld,\"step_us_mean\":%.2f,\"step_us_p99\":%.2f%s,\"draw_calls_mean\":%.2f,"
		"\"draw_calls_max\":%d,\"quads_mean\":%.1f,\"quads_max\":%d,\"list_frames\":%ld,\"fill_mean\":%.3f,\"fill_max\":%.3f,"
		"\"fill_frames\":%ld%s%s,"
		"\"startup_ms\":%.2f,\"peak_rss_mb\":%.1f}}",
		Frames(), MeanStepMicros(), PercentileStepMicros( 99.0 ), cpu, static_cast<double>( m_drawCallSum ) / frames,
		m_drawCallMax, static_cast<double>( m_quadSum ) / frames, m_quadMax, m_drawFrames, m_fillSum / fills, m_fillMax,
		m_fillFrames, presents, ratio,
		m_startupMicros / 1000.0, static_cast<double>( PeakResidentKilobytes() ) / 1024.0 );
	return buf;
}

} // namespace eng
