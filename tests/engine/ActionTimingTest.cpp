// When actions start, step and end, to the frame.

#include "EngineFixture.h"

#include "engine/Action.h"
#include "engine/Sprite.h"

#include <functional>

using namespace eng;

namespace {

// Runs `make()` on a fresh node and records the frame (1-based) on which
// `done(node)` first holds and the frame on which the action count drops to 0.
struct TimingCase {
	// Shown by SCOPED_TRACE, so a failed expectation in the shared loop names its case.
	const char *name;
	// A factory and not a ready action, so the action is built only when its case runs, for that
	// case's own node.
	std::function<Action *()> make;
	// The cases compare floats with ==, so an end value that is merely close does not count as
	// reached.
	std::function<bool( const Node & )> done;
	int expectedDoneFrame;
	int expectedFinishFrame; // -1: never finishes within 400 frames
};

// Adds nothing to the fixture; it gives these tests their suite name and passes on m_scene and
// Frames.
class ActionTiming : public EngineTest {};

} // namespace

TEST_F( ActionTiming, FrameOfEffectAndEnd ) {
	// Expected frames are seconds times 60: 0.05 s is 3 and 0.8 s is 48. A sequence adds its
	// members up, so spawns of 0.3 s and 0.5 s end on frame 48. A zero-length action acts in the
	// frame in which its predecessor ends and adds none; standing alone it still needs the first
	// step, hence 1.
	const TimingCase cases[] = {
		{ "one-second move ends on frame 60",
			[] { return new MoveTo( 1.0f, Vec2( 100.0f, 0.0f ) ); },
			[]( const Node &n ) { return n.GetPositionX() == 100.0f; }, 60, 60 },
		{ "0.05 s scale is three frames",
			[] { return new ScaleTo( 0.05f, 2.0f ); },
			[]( const Node &n ) { return n.GetScaleX() == 2.0f; }, 3, 3 },
		{ "zero-length fade takes effect on the first step",
			[] { return new FadeTo( 0.0f, 10 ); },
			[]( const Node &n ) { return n.GetOpacity() == 10; }, 1, 1 },
		{ "hold then zero-length fade: 255 exactly when the hold ends",
			[] { return new Sequence( { new FadeTo( 1.0f, 254 ), new FadeTo( 0.0f, 255 ) } ); },
			[]( const Node &n ) { return n.GetOpacity() == 255; }, 60, 60 },
		{ "a fade from 254 to 255 waits at 254 and reaches 255 on its last step",
			[] { return new Sequence( { new FadeTo( 0.0f, 254 ), new FadeTo( 0.8f, 255 ) } ); },
			[]( const Node &n ) { return n.GetOpacity() == 255; }, 48, 48 },
		{ "a tint one level short of its end reaches it on its last step",
			[] { return new Sequence( { new TintTo( 0.0f, 254, 254, 254 ), new TintTo( 0.5f, 255, 255, 255 ) } ); },
			[]( const Node &n ) { return n.GetColor().r == 255 && n.GetColor().b == 255; }, 30, 30 },
		{ "zero-length actions in a row all act in one frame",
			[] { return new Sequence( { new FadeTo( 0.0f, 1 ), new MoveTo( 0.0f, Vec2( 5.0f, 5.0f ) ), new FadeTo( 0.0f, 2 ) } ); },
			[]( const Node &n ) { return n.GetOpacity() == 2 && n.GetPositionX() == 5.0f; }, 1, 1 },
		{ "sequence hands over inside a frame: 0.05 + 0.05 s is six frames",
			[] { return new Sequence( { new MoveTo( 0.05f, Vec2( 10.0f, 0.0f ) ), new MoveTo( 0.05f, Vec2( 20.0f, 0.0f ) ) } ); },
			[]( const Node &n ) { return n.GetPositionX() == 20.0f; }, 6, 6 },
		{ "spawn ends with its longest member",
			[] { return new Spawn( { new FadeTo( 0.0f, 100 ), new MoveTo( 0.5f, Vec2( 1.0f, 1.0f ) ) } ); },
			[]( const Node &n ) { return n.GetPositionX() == 1.0f; }, 30, 30 },
		{ "zero-length fade after a spawn",
			[] { return new Sequence( { new Spawn( { new ScaleTo( 0.3f, 1.0f ), new RotateBy( 0.3f, 120.0f ) } ),
					 new Spawn( { new ScaleTo( 0.5f, 0.0f ), new RotateBy( 0.5f, 200.0f ) } ), new FadeTo( 0.0f, 255 ) } ); },
			[]( const Node &n ) { return n.GetOpacity() == 255; }, 48, 48 },
		{ "jump lands exactly on its end point",
			[] { return new JumpTo( 0.5f, Vec2( 180.0f, 80.0f ), 80.0f, 1 ); },
			[]( const Node &n ) { return n.GetPositionX() == 180.0f && n.GetPositionY() == 80.0f; }, 30, 30 },
		{ "eased scale still ends on time",
			[] { return new EaseOut( new ScaleTo( 0.2f, 1.0f, 0.52f ), 2.0f ); },
			[]( const Node &n ) { return n.GetScaleY() == 0.52f; }, 12, 12 },
		{ "repeat-forever never finishes",
			[] { return new RepeatForever( new Sequence( { new FadeTo( 0.5f, 255 ), new FadeTo( 0.5f, 0 ) } ) ); },
			[]( const Node &n ) { return n.GetOpacity() == 255; }, 30, -1 },
	};
	for ( const TimingCase &c : cases ) {
		SCOPED_TRACE( c.name );
		Node *node = new Node();
		// A new node is fully opaque. Without this, the cases that wait for opacity 255 after a
		// spawn or in the endless fade would already hold on frame 1, not on 48 and 30.
		node->SetOpacity( 0 );
		m_scene->AddChild( node );
		node->RunAction( c.make() );
		int doneFrame = -1;
		int finishFrame = -1;
		// Stops as soon as both frames are known. The endless case has no finish to find, so it
		// runs all 400 frames, more than six of its one-second cycles.
		for ( int frame = 1; frame <= 400 && ( doneFrame < 0 || finishFrame < 0 ); ++frame ) {
			Frames( 1 );
			// Keeps the first hit: the endless fade is at 255 again on frame 90, but 30 must stay
			// recorded.
			if ( doneFrame < 0 && c.done( *node ) ) {
				doneFrame = frame;
			}
			// Checked apart from the effect, so an action that reaches its end value but lingers a
			// frame longer is caught.
			if ( finishFrame < 0 && node->NumberOfRunningActions() == 0 ) {
				finishFrame = frame;
			}
		}
		EXPECT_EQ( doneFrame, c.expectedDoneFrame );
		// A finish that was not seen leaves -1, which is what the endless case expects.
		EXPECT_EQ( finishFrame, c.expectedFinishFrame );
		// Takes the node off the stage before the next case adds its own; it is not used after
		// this.
		m_scene->RemoveChild( node, true );
	}
}

TEST_F( ActionTiming, EaseCurvesAndMidpoints ) {
	Node *in = new Node();
	Node *out = new Node();
	Node *plain = new Node();
	m_scene->AddChild( in );
	m_scene->AddChild( out );
	m_scene->AddChild( plain );
	// The same move runs three times side by side, so any difference in position comes from the
	// easing alone.
	in->RunAction( new EaseIn( new MoveTo( 1.0f, Vec2( 100.0f, 0.0f ) ), 2.0f ) );
	out->RunAction( new EaseOut( new MoveTo( 1.0f, Vec2( 100.0f, 0.0f ) ), 2.0f ) );
	plain->RunAction( new MoveTo( 1.0f, Vec2( 100.0f, 0.0f ) ) );
	// Frame 30 of 60 is t = 0.5: squared it gives 0.25 of the 100 units, its square root gives
	// about 0.707.
	Frames( 30 );
	EXPECT_NEAR( plain->GetPositionX(), 50.0f, 0.01f );
	EXPECT_NEAR( in->GetPositionX(), 25.0f, 0.01f ); // t^2
	EXPECT_NEAR( out->GetPositionX(), 100.0f * 0.70710678f, 0.01f ); // t^(1/2)
}

// Opacity and colour drop the fraction of the interpolated value, up or
// down: halfway through 0 -> 255 is 127, not 128.
TEST_F( ActionTiming, FadesAndTintsDropTheFraction ) {
	// One row drives both a fade and a tint, which must give the same number.
	struct Midway {
		const char *name;
		int from;
		int to;
		float seconds;
		int frames;
		int expected;
	};
	// One step short of the end, 255 * 29 / 30 = 246.5 gives 246 going up, and the 8.5 left going
	// down gives 8. From 100 over 120 frames, 1.67 is left after 118 and 0.83 after 119, so 1 and
	// then 0. The hold is at 254.98 after one frame and so shows 254.
	const Midway cases[] = {
		{ "up, halfway", 0, 255, 1.0f, 30, 127 },
		{ "down, halfway", 255, 0, 1.0f, 30, 127 },
		{ "up, one step short of the end", 0, 255, 0.5f, 29, 246 },
		{ "down, one step short of the end", 255, 0, 0.5f, 29, 8 },
		{ "down from less than one level a step: 0 once below 1", 100, 0, 2.0f, 119, 0 },
		{ "down from less than one level a step, a step earlier", 100, 0, 2.0f, 118, 1 },
		{ "a hold from 255 to 254 drops at once", 255, 254, 1.0f, 1, 254 },
	};
	for ( const Midway &c : cases ) {
		SCOPED_TRACE( c.name );
		Node *fade = new Node();
		Node *tint = new Node();
		m_scene->AddChild( fade );
		m_scene->AddChild( tint );
		// The start values must be in place before the actions run, as the fade and tint are given
		// only their end values.
		fade->SetOpacity( c.from );
		tint->SetColor( Color3( static_cast<uint8_t>( c.from ), static_cast<uint8_t>( c.from ), static_cast<uint8_t>( c.from ) ) );
		fade->RunAction( new FadeTo( c.seconds, c.to ) );
		tint->RunAction( new TintTo( c.seconds, c.to, c.to, c.to ) );
		// In each row this is fewer frames than the action lasts, so the value read is an
		// interpolated one and not the end value.
		Frames( c.frames );
		EXPECT_EQ( fade->GetOpacity(), c.expected );
		EXPECT_EQ( static_cast<int>( tint->GetColor().r ), c.expected );
		EXPECT_EQ( static_cast<int>( tint->GetColor().g ), c.expected );
		EXPECT_EQ( static_cast<int>( tint->GetColor().b ), c.expected );
		m_scene->RemoveChild( fade, true );
		m_scene->RemoveChild( tint, true );
	}
}

TEST_F( ActionTiming, JumpArcPeaksAtHalfway ) {
	Node *n = new Node();
	m_scene->AddChild( n );
	n->SetPosition( 0.0f, 0.0f );
	// Start and end are the same point, so the height measured is the arc alone.
	n->RunAction( new JumpTo( 1.0f, Vec2( 0.0f, 0.0f ), 30.0f, 1 ) );
	Frames( 30 );
	EXPECT_NEAR( n->GetPositionY(), 30.0f, 0.01f );
	Frames( 30 );
	// Exact, unlike the peak: the landing must be the end point itself, with no rounding left
	// over.
	EXPECT_EQ( n->GetPositionY(), 0.0f );
}

TEST_F( ActionTiming, StopDuringSequenceFreezesState ) {
	Node *n = new Node();
	m_scene->AddChild( n );
	n->RunAction( new Sequence( { new MoveTo( 0.5f, Vec2( 30.0f, 0.0f ) ), new FadeTo( 0.0f, 0 ) } ) );
	// Half of the 30 frames the move takes, so the stop falls in mid-move.
	Frames( 15 );
	const float x = n->GetPositionX();
	EXPECT_GT( x, 0.0f );
	n->StopAllActions();
	EXPECT_EQ( n->NumberOfRunningActions(), 0 );
	// Long enough for the whole sequence to have ended, had anything survived the stop: x would be
	// 30 and the opacity 0.
	Frames( 60 );
	EXPECT_EQ( n->GetPositionX(), x );
	EXPECT_EQ( n->GetOpacity(), 255 ); // the fade after the move never ran
}

// Ten cycles are 600 frames. A frame gained or lost at a turn would show, since one frame before
// the peak the opacity is 246 and not 255.
TEST_F( ActionTiming, RepeatForeverCyclesWithoutDrift ) {
	Node *n = new Node();
	m_scene->AddChild( n );
	n->SetOpacity( 0 );
	n->RunAction( new RepeatForever( new Sequence( { new FadeTo( 0.5f, 255 ), new FadeTo( 0.5f, 0 ) } ) ) );
	// After whole cycles the opacity is back at 0; halfway through one it peaks.
	for ( int cycle = 0; cycle < 10; ++cycle ) {
		Frames( 30 );
		EXPECT_EQ( n->GetOpacity(), 255 ) << "cycle " << cycle;
		Frames( 30 );
		EXPECT_EQ( n->GetOpacity(), 0 ) << "cycle " << cycle;
	}
	// The repeat counts as one action, whatever it holds inside.
	EXPECT_EQ( n->NumberOfRunningActions(), 1 );
}

TEST_F( ActionTiming, ActionsWaitWhileTheNodeIsOffStage ) {
	Node *n = new Node();
	n->RunAction( new MoveTo( 0.1f, Vec2( 6.0f, 0.0f ) ) );
	// More than the six frames the move needs, so time counted off stage would show as movement
	// here.
	Frames( 10 );
	EXPECT_EQ( n->GetPositionX(), 0.0f );
	m_scene->AddChild( n );
	// The full six frames are still needed after joining the scene: the wait used up none of the
	// move.
	Frames( 6 );
	EXPECT_EQ( n->GetPositionX(), 6.0f );
}

TEST_F( ActionTiming, FlipAndFrameAnimationOnSprites ) {
	Sprite *s = Sprite::Create( "textures/none-a.png" );
	m_scene->AddChild( s );
	// Both actions take no time, so the flip and the change of picture must happen in the same
	// single frame.
	s->RunAction( new Sequence( { new FlipY( true ), new Animate( { "textures/none-b.png" }, 0.0f ) } ) );
	Frames( 1 );
	EXPECT_TRUE( s->IsFlipY() );
	// The sprite was created with another path, so this shows that the animation replaced it.
	EXPECT_EQ( s->GetTexturePath(), "textures/none-b.png" );
	EXPECT_EQ( s->NumberOfRunningActions(), 0 );
}
