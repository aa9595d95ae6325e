#include "engine/FixedStep.h"

namespace eng {

int FixedStep::Advance( double seconds ) {
	if ( seconds > 0.0 ) {
		m_accumulator += seconds;
	}
	// A tiny tolerance keeps 1/60 s of real time worth exactly one step
	// despite rounding in the caller's clock.
	const double tolerance = m_step * 1e-6;
	int steps = 0;
	while ( m_accumulator + tolerance >= m_step && steps < m_maxSteps ) {
		m_accumulator -= m_step;
		++steps;
	}
	if ( m_accumulator < 0.0 ) {
		m_accumulator = 0.0;
	}
	if ( steps == m_maxSteps && m_accumulator >= m_step ) {
		m_accumulator = 0.0;
	}
	if ( m_ahead && steps > 0 ) {
		m_ahead = false;
		--steps;
	}
	return steps;
}

bool FixedStep::TakeEarly() {
	if ( m_ahead ) {
		return false;
	}
	m_ahead = true;
	return true;
}

} // namespace eng
