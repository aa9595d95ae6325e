#pragma once
// The rules of the stages, each decided here and nowhere else: what a level
// asks (colours in play, the group that clears, the quota, the move time),
// which levels are checkpoints, which one ends the game with the staff roll,
// how far a continued run and the free mode go, and the obstruction cycle's
// counter values (when the attackers are chosen, warn, may be freed, hold
// the timer and act; when a counter wraps and what it restarts from). Plain
// C++ on the standard library: the board, the head-up display, the scene,
// the characters, the screens and the bot all ask it, and its tests need
// nothing else. Levels count from 0; the player sees level + 1.

class StageRules {
public:
	static constexpr int kFirstLevel = 0;
	// The last level of a normal game: cleared, the staff roll plays and the
	// run cannot continue. Up to it each level's move time is shorter.
	static constexpr int kLastLevel = 11;
	// A normal game ends as cleared after every this many levels.
	static constexpr int kCheckpointPeriod = 3;
	// The free mode levels up in place up to these levels.
	static constexpr int kLastEasyFreeLevel = 28;
	static constexpr int kLastHardFreeLevel = 97;

	// What a level asks. Colours 0 to ColorNum - 1 are in play.
	static int ColorNum( int level );
	// The smallest group that clears; the normal mode keeps its third level
	// a step easier than the free mode's.
	static int ConnectNum( int level, bool endless );
	// Tips of every colour in play to clear.
	static int Quota( int level );
	// Frames of one move after a refill.
	static int MoveTime( int level );
	// The level whose move time the timer's meter shows: the meter stops
	// shortening at the last level.
	static int MeterLevel( int level );

	// A normal game cleared at this level ends as cleared (a checkpoint).
	static bool IsCheckpoint( int level );
	// Clearing this level in a normal game plays the staff roll.
	static bool IsLastLevel( int level );
	// The results offer to continue a run cleared at this level.
	static bool MayContinue( int level );
	// The level a continued run starts at.
	static int ContinueLevel( int level );
	// The free mode levels up in place after this level; beyond it a met
	// quota ends the stage as in the normal mode.
	static bool FreeModeGoesOn( int level, bool hard );
	// A free game cleared past its last level: cleared for good.
	static bool PastFreeModeTop( int level, bool hard );

	// The obstruction cycle, counted by each kind's counter in frames of the
	// board's move phase.
	enum OjamaKind { kOjamaMove = 0,
		kOjamaChange = 1,
		kOjamaStop = 2 };
	static constexpr int kOjamaKinds = 3;
	static constexpr int kOjamaOff = 0; // a counter at rest
	static constexpr int kOjamaChoose = 238; // the attackers are chosen
	static constexpr int kOjamaFreeFirst = 240; // a tap frees an attacker from here ...
	static constexpr int kOjamaWarn = 241; // the attackers warn
	static constexpr int kOjamaFreeLast = 359; // ... to here
	static constexpr int kOjamaHold = 360; // from here the move timer stands still
	static constexpr int kOjamaAct = 361; // the attackers act
	static constexpr int kOjamaFreeze = 420; // the stop tips' aimed-at cells freeze
	// Restarts draw from 0 to this minus one on hard.
	static constexpr int kOjamaReseedRange = 100;

	// The least colours in play for a kind's counter to run at all, and the
	// value above which it wraps.
	static int OjamaMinColours( int kind );
	static int OjamaWrap( int kind );
	// One frame of a kind's counter: at rest without its colour, restarted
	// while the board is not waiting for a move and past its wrap, else one
	// up. Draws with lrand48 only when it restarts on hard.
	static int StepOjamaCounter( int kind, int counter, int colours, bool boardWaiting, bool hard );
	// A finished cycle's restart: 0 on easy, a draw on hard.
	static int DrawOjamaRestart( bool hard );
	// Every kind's start at a turn's end and a stage's start: move, change,
	// stop, in that order; one draw shared on easy.
	static void DrawOjamaFrames( bool hard, int &move, int &change, int &stop );
	// Past the choice of its attackers, a cycle is under way.
	static bool OjamaUnderWay( int counter );
	// Past the start of the freeing window the attackers aim, and a cycle
	// with nothing left attacking or in flight is over.
	static bool OjamaAiming( int counter );
	// A tap may free an attacker of this kind.
	static bool OjamaFreeable( int counter );
	// The move timer stands still.
	static bool OjamaHoldsTime( int counter );
	// The sand clock refuses presses.
	static bool OjamaBlocksPress( int counter );
};
