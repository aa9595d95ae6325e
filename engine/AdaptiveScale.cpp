#include "engine/AdaptiveScale.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr double kSlotMs = 1000.0 / 60.0;
// Each level draws half a pixel per point fewer; the last is 1.
constexpr double kLevelStep = 0.5;
// Drawn frames that take this many slots on average (below about 52 frames
// a second) step down.
constexpr double kSlowMean = 1.15;
// A frame that comes later than this many slots did not keep its slot.
constexpr double kOnTime = 1.1;

} // namespace

void AdaptiveScale::Reset( double devicePixelRatio ) {
	m_most = std::isfinite( devicePixelRatio ) ? std::clamp( devicePixelRatio, 1.0, kMostRatio ) : 1.0;
	m_level = 0;
	m_seen = 0;
	m_settle = 0;
	m_onTime = 0;
	m_still = 0;
	m_hold = kFirstHold;
	m_sinceUp = -1;
}

int AdaptiveScale::Levels() const {
	if ( m_most <= 1.0 ) {
		return 1;
	}
	int above = 1; // the most itself, then every half step down that stays clear of 1
	while ( m_most - above * kLevelStep > 1.0 + kLevelStep / 2.0 ) {
		++above;
	}
	return above + 1;
}

double AdaptiveScale::Level( int level ) const {
	return level > 0 && level == Levels() - 1 ? 1.0 : m_most - level * kLevelStep;
}

void AdaptiveScale::Change( int level ) {
	m_level = level;
	m_seen = 0;
	// The resize and the first frames at the new size are not the size's cost.
	m_settle = kSettle;
	m_onTime = 0;
	m_still = 0;
}

bool AdaptiveScale::StepDown() {
	if ( m_level == Levels() - 1 || m_seen < kWindow ) {
		return false;
	}
	double sum = 0.0;
	for ( const double slots : m_late ) {
		sum += slots;
	}
	const double mean = sum / kWindow;
	if ( mean <= kSlowMean ) {
		return false;
	}
	// A frame's cost goes with its pixels, the square of the ratio: go to
	// the first level at which the same frames would keep their slot.
	const double fits = Ratio() / std::sqrt( mean );
	int level = m_level + 1;
	while ( level < Levels() - 1 && Level( level ) > fits ) {
		++level;
	}
	// A step up taken back soon: the next one waits twice as long.
	if ( m_sinceUp >= 0 && m_sinceUp < 2 * m_hold ) {
		m_hold = std::min( 2 * m_hold, kLongestHold );
	}
	m_sinceUp = -1;
	Change( level );
	return true;
}

bool AdaptiveScale::Frame( double intervalMs, bool drew ) {
	if ( !std::isfinite( intervalMs ) || intervalMs <= 0.0 ) {
		return false;
	}
	if ( m_sinceUp >= 0 ) {
		++m_sinceUp;
	}
	if ( m_settle > 0 ) {
		--m_settle;
		return false;
	}
	if ( !drew ) {
		// Nothing was drawn, so the size cost nothing: a still screen is
		// shown at full size again soon.
		++m_onTime;
		if ( ++m_still >= kStillRun && m_level > 0 ) {
			Change( m_level - 1 );
			return true;
		}
		return false;
	}
	m_still = 0;
	const double slots = intervalMs / kSlotMs;
	std::copy( m_late + 1, m_late + kWindow, m_late );
	m_late[kWindow - 1] = slots;
	m_seen = std::min( m_seen + 1, kWindow );
	m_onTime = slots <= kOnTime ? m_onTime + 1 : 0;
	if ( StepDown() ) {
		return true;
	}
	if ( m_level > 0 && m_onTime >= m_hold ) {
		Change( m_level - 1 );
		m_sinceUp = 0;
		return true;
	}
	return false;
}

} // namespace eng
