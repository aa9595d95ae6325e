#pragma once
// Per-frame costs for the --stats line.

#include <string>
#include <vector>

namespace eng {

class FrameStats {
public:
	// Measuring a frame's quads costs as much as a step or more, so a loop
	// that would build them only to count them, or that counts their pixels,
	// measures one frame in this many (the first included).
	static constexpr long kSampleEvery = 32;
	static bool IsSampled( long frame ) { return frame % kSampleEvery == 0; }

	void AddStep( double microseconds ) { m_stepMicros.push_back( microseconds ); }
	// What the step's thread itself spent of it, and whether the system took
	// the core away meanwhile (a loop that can afford to ask).
	void AddStepCpu( double microseconds, bool preempted ) {
		m_stepCpuMicros.push_back( microseconds );
		m_preemptedSteps += preempted ? 1 : 0;
	}
	// A frame's quad list: its draw calls and quads.
	void AddFrame( int drawCalls, int quads );
	// `fillScreens`: the pixels a frame's quads paint, in target areas.
	void AddFill( double fillScreens );
	// Frames whose list was counted.
	long ListFrames() const { return m_drawFrames; }
	// Presents per logic step, where the loop shows the same frame only once.
	void AddPresent() { ++m_presents; }
	void SetStartupMicros( double us ) { m_startupMicros = us; }
	// Pixels per point the frames are drawn with now, and at the most (a
	// loop that adapts the size of its drawing to the time frames take).
	void SetPixelRatio( double now, double most ) {
		m_pixelRatio = now;
		m_pixelRatioMost = most;
	}
	long Frames() const { return static_cast<long>( m_stepMicros.size() ); }
	double MeanStepMicros() const;
	double PercentileStepMicros( double p ) const { return Percentile( m_stepMicros, p ); }
	double PercentileStepCpuMicros( double p ) const { return Percentile( m_stepCpuMicros, p ); }
	std::string ToJson() const;
	static long PeakResidentKilobytes();

private:
	static double Percentile( const std::vector<double> &values, double p );

	std::vector<double> m_stepMicros;
	std::vector<double> m_stepCpuMicros;
	long m_preemptedSteps = 0;
	long m_drawFrames = 0;
	long m_drawCallSum = 0;
	int m_drawCallMax = 0;
	long m_quadSum = 0;
	int m_quadMax = 0;
	long m_fillFrames = 0;
	double m_fillSum = 0.0;
	double m_fillMax = 0.0;
	long m_presents = 0; // none: a loop that does not count them
	double m_startupMicros = -1.0;
	double m_pixelRatio = 0.0; // none: a loop that does not adapt it
	double m_pixelRatioMost = 0.0;
};

} // namespace eng
