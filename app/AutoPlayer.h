#pragma once
// The player bot behind --autoplay. Once per frame, before the frame's step,
// it looks at the master scene, the game data and the board's cells and
// queues the touches a good player would make: it taps through the title,
// the mode select and the results (continuing at every checkpoint), and in
// a game it searches drag paths (MovePlanner), drags the best one cell per
// frame, ends the move early with the sand clock when the arrangement
// clears, taps attacking obstruction tips free and taps past the end of a
// game. It only ever sends touches; it never writes game state.

#include "bot/MovePlanner.h"
#include "engine/Math.h"
#include "engine/Touch.h"

#include <cstddef>
#include <deque>
#include <vector>

class AllScene;
class PazzleTip;

class AutoPlayer {
public:
	// The finger the bot uses, apart from the ids of a replay.
	static const int kTouchId = 9;

	AutoPlayer();

	// Queues this frame's touches. Call once per frame, before the step.
	void Step();

	// What the bot has done so far.
	int GetDrags() const { return m_Drags; }
	int GetSandTaps() const { return m_SandTaps; }
	int GetObstructionTaps() const { return m_ObstructionTaps; }
	int GetAbortedDrags() const { return m_AbortedDrags; }
	int GetGamesStarted() const { return m_GamesStarted; }

private:
	enum class Play { Idle,
		Thinking,
		Dragging,
		AfterDrag };
	struct Scripted {
		long frame;
		eng::TouchPhase phase;
		eng::Vec2 location;
	};

	// Scripted touches: taps spread over a few frames, as a finger makes them.
	void SendDueTouches();
	void Queue( long delay, eng::TouchPhase phase, const eng::Vec2 &location );
	void Tap( const eng::Vec2 &location );
	// Taps a button again every so often until the screen moves on.
	void TapEvery( const eng::Vec2 &location );

	void Decide();
	void MenuStep( int sceneState );
	void GameStep( PazzleTip *board );
	void StartThinking( PazzleTip *board );
	void ThinkStep( PazzleTip *board );
	void DragStep( PazzleTip *board );
	void AfterDragStep( PazzleTip *board );
	void AbortDrag( PazzleTip *board );
	bool TapObstruction( PazzleTip *board );

	static bool MovePhaseOpen( const PazzleTip *board );
	static bool GameOver();
	static void ReadBoard( const PazzleTip *board, MovePlanner::Board &out );
	static MovePlanner::Rules ReadRules();
	static eng::Vec2 CellCentre( const PazzleTip *board, int r );

	long m_Frame = 0;
	long m_NextTap = 0;
	long m_WaitUntil = 0;
	int m_LastSceneState = -2;
	std::deque<Scripted> m_Script;

	Play m_Play = Play::Idle;
	MovePlanner m_Planner;
	std::vector<int> m_Path;
	size_t m_PathPos = 0;
	int8_t m_Expected[cwPAZZLE_TIP_NUM] = {};

	int m_Drags = 0;
	int m_SandTaps = 0;
	int m_ObstructionTaps = 0;
	int m_AbortedDrags = 0;
	int m_GamesStarted = 0;
};
