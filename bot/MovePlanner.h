#pragma once
// The player bot's search for a good drag on a copy of the board. A drag
// holds the tip of its first cell and enters one orthogonal neighbour after
// another; each cell entered exchanges its tip with the held one, exactly as
// the board does, and a real drag makes one such exchange per frame.
//
// The search is a beam over drag paths, one more cell per call of Deepen,
// so its cost can be spread over frames. A path is worth what its final
// arrangement clears: the tips of every group that is large enough, then
// the chain that follows when the tips above fall (cells refilled from above
// count as unknown), weighted up for colours whose quota is still open and
// for later links of the chain, plus a little for groups that are growing.
// Groups and falls are the board model's own (board/BoardModel.h), on bit
// masks; a step re-counts only the two colours whose cells it exchanged.

#include "board/BoardModel.h"

#include <cstdint>
#include <vector>

class MovePlanner {
public:
	struct Board {
		int8_t color[cwPAZZLE_TIP_NUM]; // logical colour per cell index x + 6 y, row 0 at the bottom
		bool movable[cwPAZZLE_TIP_NUM]; // a tip that can be held or entered
	};
	struct Rules {
		int connectNum = 4; // the smallest group that clears
		int need[BoardModel::kColourCount] = {}; // tips still asked for per colour
	};
	struct Outcome {
		int cleared = 0; // tips cleared over the whole chain
		int links = 0; // evaluation passes that cleared something
		int value = 0; // what the search maximises
	};

	// Beam width and depth: the cost of one Deepen is at most
	// width x 4 evaluations.
	MovePlanner( int width = 40, int depth = 22 );

	void Start( const Board &board, const Rules &rules );
	// One more cell on every path of the beam; true once the search is over.
	bool Deepen();

	// The best drag found so far: its first cell, then every cell entered.
	// Empty when the current arrangement is already the best one found.
	const std::vector<int> &BestPath() const { return m_bestPath; }
	const Outcome &BestOutcome() const { return m_best; }

	// What an arrangement is worth, with the current rules.
	static Outcome Evaluate( const int8_t color[cwPAZZLE_TIP_NUM], const Rules &rules );

private:
	// What the groups of one colour are worth before anything falls; a drag
	// step changes two cells, so a step re-counts at most two colours.
	struct ColourPart {
		uint64_t cleared; // cells of its groups that clear
		int count; // how many
		int value;
	};
	struct Parts {
		uint64_t masks[BoardModel::kMaskColours];
		ColourPart part[BoardModel::kMaskColours];
	};
	static ColourPart CountColour( uint64_t mask, int weight, int connectNum );
	static void CountAll( const int8_t color[cwPAZZLE_TIP_NUM], const Rules &rules, Parts &parts );
	// The whole chain from the first link's parts.
	static Outcome Finish( const int8_t color[cwPAZZLE_TIP_NUM], const Parts &parts, const Rules &rules );

	struct Node {
		int8_t color[cwPAZZLE_TIP_NUM];
		Parts parts;
		int8_t held;
		int8_t previous;
		int parent; // index into m_steps of the last step, -1 at the start cell
		int value;
		uint64_t hash;
	};
	struct Step {
		int8_t cell;
		int parent;
	};

	static uint64_t Hash( const int8_t color[cwPAZZLE_TIP_NUM], int held );
	void Consider( const Node &from, int cell );
	void KeepBest();
	void RecordIfBest( const Node &node );

	int m_width;
	int m_depth;
	int m_level = 0;
	bool m_done = true;
	Rules m_rules;
	bool m_movable[cwPAZZLE_TIP_NUM] = {};
	std::vector<Node> m_beam;
	std::vector<Node> m_next;
	std::vector<int> m_order; // m_next by value, best first
	std::vector<Step> m_steps;
	// Hashes of the arrangements already in a beam: an open-addressed set
	// sized for every node a search can keep, emptied by Start.
	void ForgetSeen();
	bool Seen( uint64_t hash ) const;
	void MarkSeen( uint64_t hash );
	std::vector<uint64_t> m_seen; // 0 is an empty slot; hash 0 itself is m_seenZero
	bool m_seenZero = false;
	Outcome m_best;
	std::vector<int> m_bestPath;
};
