// The prince and the queen inside the master scene at the start of a game:
// the scene calls the prince's step besides his own schedule, so he counts
// two steps a frame, while the queen counts one.

#include "CharacterFixture.h"

#include "app/AllScene.h"
#include "characters/OujiControl.h"
#include "characters/QueenControl.h"
#include "engine/Sprite.h"

namespace {

class InGameTest : public CharacterTest {
protected:
	void SetUp() override {
		CharacterTest::SetUp();
		m_all = new AllScene();
		ASSERT_TRUE( m_all->Init() );
		m_director->RunWithScene( m_all );
		m_director->Step(); // the first title frame
	}

	AllScene *m_all = nullptr;
};

TEST_F( InGameTest, BothEnterAtTheStartOfAGameAndTheQueenLeaves ) {
	OujiControl *ouji = m_all->GetOuji();
	QueenControl *queen = m_all->GetQueen();
	ASSERT_NE( ouji, nullptr );
	ASSERT_NE( queen, nullptr );
	EXPECT_FALSE( ouji->IsVisible() );
	EXPECT_FALSE( queen->IsVisible() );

	m_all->SetSceneState( 256 );
	m_director->Step();
	GameData::SetCredit( 3 ); // as the credit display sets it for a new run
	EXPECT_TRUE( ouji->IsVisible() );
	EXPECT_TRUE( queen->IsVisible() );
	EXPECT_EQ( ouji->GetAct(), OujiControl::kActEntrance );
	EXPECT_EQ( queen->GetAct(), QueenControl::kActEntrance );
	EXPECT_FLOAT_EQ( ouji->GetBody()->GetPositionX(), -130.0f );

	int frames = 0;
	while ( ouji->GetAct() == OujiControl::kActEntrance && frames < 200 ) {
		m_director->Step();
		frames++;
	}
	EXPECT_EQ( ouji->GetSceneState(), 256 );
	EXPECT_FLOAT_EQ( ouji->GetBody()->GetPositionX(), 70.0f );
	EXPECT_FLOAT_EQ( ouji->GetBody()->GetPositionY(), 500.0f );
	EXPECT_EQ( ouji->GetIdleSteps(), 2 * frames );

	while ( queen->GetAct() != QueenControl::kActRest && frames < 400 ) {
		m_director->Step();
		frames++;
	}
	EXPECT_NEAR( frames, 61 + 122 + 61, 4 ); // entrance, stay, leave: one step a frame
	EXPECT_FLOAT_EQ( queen->GetBody()->GetPositionX(), 430.0f );
	EXPECT_FLOAT_EQ( queen->GetBalloon()->GetScaleY(), 0.0f );
	EXPECT_EQ( EffectCount( "sound/se/shout00.wav" ), 1 );
	EXPECT_EQ( GameData::GetQueenState(), GameData::kQueenQuiet );
}

} // namespace
