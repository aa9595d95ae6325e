#pragma once
// Turns real elapsed time into whole logic steps of a fixed length.

namespace eng {

class FixedStep {
public:
	explicit FixedStep( double step = 1.0 / 60.0, int maxStepsPerCall = 8 )
		: m_step( step ), m_maxSteps( maxStepsPerCall ) {}

	// Adds real time and returns how many steps to run now. Time beyond
	// maxStepsPerCall steps is dropped (after a stall the game slows
	// rather than spiralling).
	int Advance( double seconds );
	// Real time until the next step is due.
	double SecondsToNextStep() const { return m_accumulator < m_step ? m_step - m_accumulator : 0.0; }
	void Reset() { m_accumulator = 0.0; }
	// Runs the next step now instead of when it falls due (an input handler
	// that needs its step's effects inside the handler): the next step that
	// falls due is then skipped, so the steps keep to real time. False, and
	// nothing changes, while a step already runs ahead.
	bool TakeEarly();

private:
	double m_step;
	int m_maxSteps;
	double m_accumulator = 0.0;
	bool m_ahead = false; // a step ran before it fell due
};

} // namespace eng
