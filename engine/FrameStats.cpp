#include "engine/FrameStats.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <sys/resource.h>

namespace eng {

void FrameStats::AddFrame( int drawCalls, int quads, double fillScreens ) {
	m_fillSum += fillScreens;
	m_fillMax = std::max( m_fillMax, fillScreens );
	++m_drawFrames;
	m_drawCallSum += drawCalls;
	m_drawCallMax = std::max( m_drawCallMax, drawCalls );
	m_quadSum += quads;
	m_quadMax = std::max( m_quadMax, quads );
}

double FrameStats::MeanStepMicros() const {
	if ( m_stepMicros.empty() ) {
		return 0.0;
	}
	return std::accumulate( m_stepMicros.begin(), m_stepMicros.end(), 0.0 ) / static_cast<double>( m_stepMicros.size() );
}

double FrameStats::PercentileStepMicros( double p ) const {
	if ( m_stepMicros.empty() ) {
		return 0.0;
	}
	std::vector<double> sorted = m_stepMicros;
	std::sort( sorted.begin(), sorted.end() );
	const double rank = p / 100.0 * static_cast<double>( sorted.size() - 1 );
	return sorted[static_cast<size_t>( rank + 0.5 )];
}

long FrameStats::PeakResidentKilobytes() {
	struct rusage usage {};
	getrusage( RUSAGE_SELF, &usage );
	return usage.ru_maxrss;
}

std::string FrameStats::ToJson() const {
	const double frames = m_drawFrames > 0 ? static_cast<double>( m_drawFrames ) : 1.0;
	char presents[64] = "";
	if ( m_presents > 0 ) {
		const double steps = Frames() > 0 ? static_cast<double>( Frames() ) : 1.0;
		std::snprintf( presents, sizeof( presents ), ",\"presents_per_step\":%.3f", static_cast<double>( m_presents ) / steps );
	}
	char buf[640];
	std::snprintf( buf, sizeof( buf ),
		"{\"stats\":{\"frames\":%ld,\"step_us_mean\":%.2f,\"step_us_p99\":%.2f,\"draw_calls_mean\":%.2f,"
		"\"draw_calls_max\":%d,\"quads_mean\":%.1f,\"quads_max\":%d,\"fill_mean\":%.3f,\"fill_max\":%.3f%s,"
		"\"startup_ms\":%.2f,\"peak_rss_mb\":%.1f}}",
		Frames(), MeanStepMicros(), PercentileStepMicros( 99.0 ), static_cast<double>( m_drawCallSum ) / frames,
		m_drawCallMax, static_cast<double>( m_quadSum ) / frames, m_quadMax, m_fillSum / frames, m_fillMax, presents,
		m_startupMicros / 1000.0, static_cast<double>( PeakResidentKilobytes() ) / 1024.0 );
	return buf;
}

} // namespace eng
