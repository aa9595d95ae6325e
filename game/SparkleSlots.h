#pragma once
// A fixed set of sparkle slots around an announcement's text. A sparkle
// spins up and away, then marks itself finished by reaching full opacity,
// and is released from its slot on the next sweep.

namespace eng {
class Node;
class Sprite;
} // namespace eng

class SparkleSlots {
public:
	static constexpr int kMaxSlots = 20;

	// `spreadX` is the width in design units over which sparkles are scattered.
	SparkleSlots( int slots, const char *picture, int spreadX );

	void Clear();
	// Takes the lowest free slot; does nothing when every slot is in use.
	void Add( eng::Node *parent, float textY );
	void ReleaseFinished( eng::Node *parent );
	int GetMask() const { return m_Mask; }
	const eng::Sprite *Get( int slot ) const { return m_Sprites[slot]; }

private:
	const int m_Slots;
	const char *const m_Picture;
	const int m_SpreadX;
	eng::Sprite *m_Sprites[kMaxSlots] = {};
	int m_Mask = 0;
};
