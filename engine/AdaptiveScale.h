#pragma once
// The pixels a frame is drawn with, following the time frames take. A slow
// GPU pays for every pixel it fills, so when drawn frames keep missing their
// 60 Hz slot the ratio of pixels to points goes down in steps (at once to
// about the size the frames' lateness calls for, never below 1), and when the
// frames keep their slot long enough it goes up one step again, waiting
// longer each time a step up had to be taken back. A frame that drew nothing
// (a still screen) costs nothing: a run of them steps up at once.
//
// Logic never sees any of this: only the size of the drawing changes.

namespace eng {

class AdaptiveScale {
public:
	// The most this device shows: its pixels per point, at most 3.
	static constexpr double kMostRatio = 3.0;

	explicit AdaptiveScale( double devicePixelRatio = 1.0 ) { Reset( devicePixelRatio ); }

	// Starts again at the device's full pixels.
	void Reset( double devicePixelRatio );
	// One display frame, `intervalMs` after the previous one; `drew` says
	// whether the previous frame drew anything (the interval is its cost).
	// True when the ratio changed.
	bool Frame( double intervalMs, bool drew );

	// Pixels per point to draw with now, and at the most.
	double Ratio() const { return Level( m_level ); }
	double Most() const { return m_most; }

private:
	static constexpr int kWindow = 12; // drawn frames looked at to step down
	static constexpr int kSettle = 6; // frames not looked at after a change
	static constexpr int kStillRun = 20; // frames that drew nothing, to step up
	static constexpr int kFirstHold = 90; // frames on time before a step up
	static constexpr int kLongestHold = 1920;

	double Level( int level ) const;
	int Levels() const;
	void Change( int level );
	bool StepDown();

	double m_most = 1.0;
	int m_level = 0; // 0: the most; each level half a pixel per point fewer
	double m_late[kWindow] = {}; // the last drawn frames' intervals, in slots
	int m_seen = 0; // how many of them are filled in
	int m_settle = 0;
	int m_onTime = 0; // frames in a row that kept their slot
	int m_still = 0; // frames in a row that drew nothing
	int m_hold = kFirstHold;
	int m_sinceUp = -1; // frames since a step up made while drawing
};

} // namespace eng
