// Tree ownership, clean-up from inside callbacks, update order, drawing
// order and geometry.

#include "EngineFixture.h"

#include "engine/Action.h"
#include "engine/RenderList.h"
#include "engine/Sprite.h"

#include <string>
#include <vector>

using namespace eng;

namespace {

// Counts living Probes only; scenes and plain nodes do not show in it. Together with g_log it
// outlives a test, so the fixture resets both.
int g_alive = 0;
std::vector<std::string> g_log;

// A layer that logs the callbacks it gets and can, on request, remove another node during its
// update or itself during a touch.
class Probe : public Layer {
public:
	explicit Probe( std::string name ) : m_name( std::move( name ) ) { ++g_alive; }
	~Probe() override { --g_alive; }
	void Update( float ) override {
		g_log.push_back( m_name );
		if ( removeOnUpdate != nullptr ) {
			Node *victim = removeOnUpdate;
			// Cleared before the removal, so later frames do not use a pointer to a node that is
			// deleted by then.
			removeOnUpdate = nullptr;
			// The victim must be in a tree, as its parent is used unchecked.
			victim->GetParent()->RemoveChild( victim, true );
		}
	}
	bool TouchBegan( const eng::Touch &t ) override {
		g_log.push_back( m_name + ":began" );
		lastBegan = t.location;
		if ( removeSelfOnTouch ) {
			// The return below still reads a member, so this relies on the director putting off
			// the deletion until the handler has returned.
			RemoveFromParent( true );
		}
		// True claims the touch: its moves and its end then come here, and handlers later in the
		// order do not hear of it.
		return claims;
	}
	void TouchMoved( const eng::Touch & ) override { g_log.push_back( m_name + ":moved" ); }
	void TouchEnded( const eng::Touch & ) override { g_log.push_back( m_name + ":ended" ); }

	std::string m_name;
	Node *removeOnUpdate = nullptr;
	bool removeSelfOnTouch = false;
	bool claims = false;
	Vec2 lastBegan;
};

class NodeTree : public EngineTest {
protected:
	void SetUp() override {
		EngineTest::SetUp();
		g_alive = 0;
		g_log.clear();
	}
};

} // namespace

TEST_F( NodeTree, UpdatesRunInSchedulingOrderNotTreeOrder ) {
	Probe *a = new Probe( "a" );
	Probe *b = new Probe( "b" );
	Probe *c = new Probe( "c" );
	// Scheduled as c, a, b, which differs both from the order of creation (a, b, c) and from the z
	// order (b, c, a), so the log can match one rule only. The nodes are scheduled before they
	// join the scene.
	c->ScheduleUpdate();
	a->ScheduleUpdate();
	b->ScheduleUpdate();
	m_scene->AddChild( a, 5 );
	m_scene->AddChild( b, -1 );
	m_scene->AddChild( c, 0 );
	Frames( 1 );
	EXPECT_EQ( g_log, ( std::vector<std::string>{ "c", "a", "b" } ) );
}

TEST_F( NodeTree, RemovalInsideAnUpdateIsDeferredToTheEndOfTheFrame ) {
	Probe *killer = new Probe( "killer" );
	Probe *victim = new Probe( "victim" );
	Probe *child = new Probe( "child" );
	victim->AddChild( child );
	killer->ScheduleUpdate();
	victim->ScheduleUpdate();
	child->ScheduleUpdate();
	// An action still running when its node is removed, so the removal also has to cope with one
	// in progress.
	victim->RunAction( new MoveTo( 5.0f, Vec2( 1.0f, 1.0f ) ) );
	m_scene->AddChild( killer );
	m_scene->AddChild( victim );
	killer->removeOnUpdate = victim;
	Frames( 1 );
	// The victim was removed before its turn: neither it nor its child ran,
	// and both are gone once the frame is over.
	EXPECT_EQ( g_log, ( std::vector<std::string>{ "killer" } ) );
	// The one left is the killer; the child was deleted along with the victim.
	EXPECT_EQ( g_alive, 1 );
	EXPECT_EQ( m_director->PendingReleaseCount(), 0u );
	Frames( 2 );
	// Later frames run without the removed nodes, and the killer's is the one entry still
	// scheduled.
	EXPECT_EQ( m_director->GetScheduler().Count(), 1u );
}

TEST_F( NodeTree, SelfRemovalInsideATouchHandler ) {
	Probe *top = new Probe( "top" );
	Probe *below = new Probe( "below" );
	// The lower number is asked first, so top hears the touch before below.
	top->SetTouchEnabled( true, 0 );
	below->SetTouchEnabled( true, 1 );
	top->removeSelfOnTouch = true;
	top->claims = true;
	below->claims = true;
	m_scene->AddChild( top );
	m_scene->AddChild( below );
	Touch( TouchPhase::Began, 10.0f, 10.0f );
	// Queued in the same frame as the start, so the end is handled when top has already left the
	// tree but its claim was made.
	Touch( TouchPhase::Ended, 10.0f, 10.0f );
	Frames( 1 );
	// The handler that claimed the touch went away: its end is dropped, and
	// the layer below never saw the touch.
	EXPECT_EQ( g_log, ( std::vector<std::string>{ "top:began" } ) );
	EXPECT_EQ( g_alive, 1 );
	Touch( TouchPhase::Began, 20.0f, 20.0f );
	Touch( TouchPhase::Ended, 20.0f, 20.0f );
	Frames( 1 );
	EXPECT_EQ( g_log, ( std::vector<std::string>{ "top:began", "below:began", "below:ended" } ) );
}

TEST_F( NodeTree, TouchGoesByPriorityAndTheClaimerKeepsIt ) {
	// Added to the scene first and willing to claim, yet its priority 1 puts it behind both layers
	// of priority 0. Those two go in the order they were added: p0a declines and gets no more of
	// this touch, p0b claims it, and p1 is not asked.
	Probe *low = new Probe( "p1" );
	Probe *first0 = new Probe( "p0a" );
	Probe *second0 = new Probe( "p0b" );
	low->SetTouchEnabled( true, 1 );
	first0->SetTouchEnabled( true, 0 );
	second0->SetTouchEnabled( true, 0 );
	low->claims = true;
	second0->claims = true;
	m_scene->AddChild( low );
	m_scene->AddChild( first0 );
	m_scene->AddChild( second0 );
	Touch( TouchPhase::Began, 1.0f, 2.0f );
	Touch( TouchPhase::Moved, 3.0f, 4.0f );
	Touch( TouchPhase::Ended, 3.0f, 4.0f );
	Frames( 1 );
	EXPECT_EQ( g_log, ( std::vector<std::string>{ "p0a:began", "p0b:began", "p0b:moved", "p0b:ended" } ) );
	EXPECT_EQ( second0->lastBegan, Vec2( 1.0f, 2.0f ) );
}

TEST_F( NodeTree, TouchesArriveBeforeTheFramesUpdates ) {
	Probe *p = new Probe( "p" );
	p->SetTouchEnabled( true, 0 );
	p->claims = true;
	p->ScheduleUpdate();
	m_scene->AddChild( p );
	Touch( TouchPhase::Began, 1.0f, 1.0f );
	Frames( 1 );
	EXPECT_EQ( g_log, ( std::vector<std::string>{ "p:began", "p" } ) );
}

// Visibility is a matter of drawing only: a hidden layer keeps taking
// touches (the prince hears every touch, the invisible end-of-game layers
// take the tap), while a layer taken out of the tree hears nothing.
TEST_F( NodeTree, HiddenLayersKeepTakingTouchesRemovedOnesDoNot ) {
	Probe *p = new Probe( "p" );
	p->SetTouchEnabled( true, 0 );
	p->claims = true;
	m_scene->AddChild( p );
	p->SetVisible( false );
	Touch( TouchPhase::Began, 1.0f, 1.0f );
	Frames( 1 );
	EXPECT_EQ( g_log, ( std::vector<std::string>{ "p:began" } ) );
	// Ends the claimed touch first, so that the touches below start with no claim left over.
	Touch( TouchPhase::Ended, 1.0f, 1.0f );
	Frames( 1 );
	g_log.clear();
	p->SetVisible( true );
	// With false the node survives without an owner until it is added again, which hands it back
	// to the tree.
	m_scene->RemoveChild( p, false ); // taken back, not deleted
	Touch( TouchPhase::Began, 1.0f, 1.0f );
	Frames( 1 );
	EXPECT_TRUE( g_log.empty() );
	m_scene->AddChild( p );
	// The layer hears touches again without a new SetTouchEnabled. The touch made while it was out
	// of the tree is not delivered late.
	Touch( TouchPhase::Began, 1.0f, 1.0f );
	Frames( 1 );
	EXPECT_EQ( g_log, ( std::vector<std::string>{ "p:began" } ) );
}

TEST_F( NodeTree, DrawingFollowsZOrderStableAmongEquals ) {
	// Each sprite draws one quad on a page of its own only if its picture
	// exists, so the order is read from solid quads of nodes instead.
	class Marker : public Node {
	public:
		explicit Marker( uint8_t id ) : m_id( id ) {}
		// The id travels in the red channel of the quad, from where the loop below reads it back.
		void Draw( RenderList &list, const Affine & ) const override { list.AddSolid( 0, 0, 1, 1, m_id, 0, 0, 255 ); }
		uint8_t m_id;
	};
	Marker *parent = new Marker( 10 );
	parent->AddChild( new Marker( 11 ), 0 );
	parent->AddChild( new Marker( 12 ), -1 );
	parent->AddChild( new Marker( 13 ), 0 );
	parent->AddChild( new Marker( 14 ), -1 );
	m_scene->AddChild( new Marker( 1 ), 2 );
	m_scene->AddChild( parent, 1 );
	m_scene->AddChild( new Marker( 2 ), 1 );
	Marker *moved = new Marker( 3 );
	m_scene->AddChild( moved, 9 );
	// Moves it from z 9, drawn last, to z 0, drawn first.
	m_scene->ReorderChild( moved, 0 );
	RenderList list;
	m_director->BuildRenderList( list );
	std::vector<int> order;
	for ( const Quad &q : list.Quads() ) {
		order.push_back( q.v[0].r );
	}
	// Children with a negative z are drawn before their parent, the others after it. So 3 comes
	// first at z 0, then the parent's group at z 1 as 12, 14, 10, 11, 13, then 2, added after the
	// parent at the same z, and 1 at z 2.
	EXPECT_EQ( order, ( std::vector<int>{ 3, 12, 14, 10, 11, 13, 2, 1 } ) );
}

TEST_F( NodeTree, BoundingBoxesFollowAnchorsScalesAndParents ) {
	Node *n = new Node();
	n->SetContentSize( Size( 100.0f, 50.0f ) );
	n->SetAnchorPoint( Vec2( 0.5f, 0.5f ) );
	n->SetPosition( 180.0f, 320.0f );
	n->SetScale( 0.5f, 2.0f );
	// The anchor is the centre, so across the box is 180 plus and minus 50 * 0.5, and up it is 320
	// plus and minus 25 * 2.
	const Rect b = n->BoundingBox();
	EXPECT_FLOAT_EQ( b.MinX(), 155.0f );
	EXPECT_FLOAT_EQ( b.MaxX(), 205.0f );
	EXPECT_FLOAT_EQ( b.MinY(), 270.0f );
	EXPECT_FLOAT_EQ( b.MaxY(), 370.0f );
	// The box's edges count as inside: this point is its upper left corner.
	EXPECT_TRUE( b.ContainsPoint( Vec2( 155.0f, 370.0f ) ) );
	EXPECT_FALSE( b.ContainsPoint( Vec2( 154.9f, 300.0f ) ) );

	// A quarter turn swaps the box's sides.
	n->SetRotation( 90.0f );
	const Rect r = n->BoundingBox();
	// The scaled box of 50 by 100 becomes 100 by 50. The sine and cosine of the turn are not exact
	// in floats, hence the tolerance.
	EXPECT_NEAR( r.size.width, 100.0f, 1e-3f );
	EXPECT_NEAR( r.size.height, 50.0f, 1e-3f );

	// Negative scale (a mirror) keeps the box where it was.
	n->SetRotation( 0.0f );
	n->SetScale( -0.5f, 2.0f );
	const Rect m = n->BoundingBox();
	EXPECT_FLOAT_EQ( m.MinX(), 155.0f );
	EXPECT_FLOAT_EQ( m.MaxX(), 205.0f );

	// Parents move and scale their children in world space.
	Node *parent = new Node();
	parent->SetPosition( 10.0f, 20.0f );
	parent->SetScale( 2.0f );
	Node *child = new Node();
	child->SetContentSize( Size( 10.0f, 10.0f ) );
	child->SetPosition( 5.0f, 5.0f );
	parent->AddChild( child );
	m_scene->AddChild( parent );
	// The child's offset comes first, then the parent's scale and position: (10 + 5) * 2 + 10 = 40
	// across and (10 + 5) * 2 + 20 = 50 up.
	EXPECT_EQ( child->ConvertToWorldSpace( Vec2( 10.0f, 10.0f ) ), Vec2( 40.0f, 50.0f ) );
	const Vec2 back = child->ConvertToNodeSpace( Vec2( 40.0f, 50.0f ) );
	EXPECT_NEAR( back.x, 10.0f, 1e-4f );
	EXPECT_NEAR( back.y, 10.0f, 1e-4f );
	// This node never joined a tree, so the test has to delete it; parent and child belong to the
	// scene.
	delete n;
}

TEST_F( NodeTree, InvisibleSubtreesDrawNothing ) {
	class Solid : public Node {
	public:
		void Draw( RenderList &list, const Affine & ) const override { list.AddSolid( 0, 0, 1, 1, 0, 0, 0, 255 ); }
	};
	Solid *parent = new Solid();
	parent->AddChild( new Solid() );
	m_scene->AddChild( parent );
	RenderList list;
	m_director->BuildRenderList( list );
	EXPECT_EQ( list.QuadCount(), 2u );
	// Hiding the parent has to hide the child too, whose own flag is left alone.
	parent->SetVisible( false );
	m_director->BuildRenderList( list );
	// Zero and not two also shows that BuildRenderList starts the list afresh instead of adding to
	// it.
	EXPECT_EQ( list.QuadCount(), 0u );
}

TEST_F( NodeTree, FadeTransitionRunsTheNewSceneAndRetiresTheOld ) {
	Probe *oldLayer = new Probe( "old" );
	oldLayer->ScheduleUpdate();
	m_scene->AddChild( oldLayer );
	Scene *next = new Scene();
	next->Init();
	Probe *newLayer = new Probe( "new" );
	newLayer->ScheduleUpdate();
	next->AddChild( newLayer );
	m_director->ReplaceSceneWithFade( next, 1.0f, kWhite );
	EXPECT_TRUE( m_director->InTransition() );
	Frames( 1 );
	// The old layer is still scheduled, but its scene gets no updates once the fade has begun.
	EXPECT_EQ( g_log, ( std::vector<std::string>{ "new" } ) );
	RenderList list;
	m_director->BuildRenderList( list );
	ASSERT_FALSE( list.Quads().empty() );
	// The fade's plain quad comes last in the list, so it lies over the scene.
	EXPECT_EQ( list.Quads().back().page, kSolidPage );
	// With the frame above this makes 60 steps, which complete the fade of one second. The
	// director has then deleted the old scene, so m_scene must not be used from here on.
	Frames( 59 );
	EXPECT_FALSE( m_director->InTransition() );
	EXPECT_EQ( g_alive, 1 ); // the old scene and its layer are gone
	EXPECT_EQ( m_director->GetRunningScene(), next );
}
