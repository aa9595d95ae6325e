/*
 * Runs the app one screen at a time from a single frame callback: the master state picks one
 * handler, and what that handler writes to the state takes effect on the next frame. Screen layers
 * don't switch screens themselves; they expose a push index, which the run handler reads to start
 * the fade and the leave handler reads again to choose the next screen, so a layer must stay alive
 * until its leave handler has finished. GameData carries what has to survive between screens, such
 * as the level, the endless flag, the clear flag and the information window's answer. The
 * characters, the fade and the window are built once in Init and only shown, hidden or told the
 * new state as screens come and go.
 */
#include "app/AllScene.h"

#include "app/EndingMode.h"
#include "app/FadeControl.h"
#include "app/InfoWindow.h"
#include "audio/OptionMenu.h"
#include "audio/OptionMode.h"
#include "audio/SoundControl.h"
#include "characters/OujiControl.h"
#include "characters/QueenControl.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/StateDump.h"
#include "game/GameMode.h"
#include "game/PeperStorm.h"
#include "game/StageClearControl.h"
#include "game/TimeUpControl.h"
#include "host/AdMobUtil.h"
#include "screens/HomeMenu.h"
#include "screens/ResultMenu.h"
#include "screens/ResultMode.h"
#include "screens/SelectMenu.h"
#include "screens/SelectMode.h"
#include "screens/TitleMode.h"
#include "state/GameData.h"
#include "state/Localize.h"
#include "state/StageFlow.h"
#include "state/StageRules.h"
#include "ui/DesignSpace.h"

// Opacity steps per frame of the screen fades.
static const float kFadeStep = 15.0f;
// A larger step than kFadeStep, so the title comes in faster than the other screens.
static const float kTitleFadeInStep = 20.0f;

// The title intro's beats, as the title layer counts them.
enum { kBeatFirstJump = 1,
	kBeatSecondJump = 2,
	kBeatLanding = 3,
	kBeatMusic = 4 };

AllScene::AllScene() {
	// The dump is given the member's address, not a copy, so the entry must be taken out again
	// before this object dies.
	eng::StateDump::RegisterInt( "m_SceneState", &m_SceneState );
}

AllScene::~AllScene() {
	// Pairs with the constructor's registration; without it the dump would keep a pointer into a
	// destroyed scene.
	eng::StateDump::Unregister( "m_SceneState" );
}

bool AllScene::Init() {
	if ( !eng::Scene::Init() ) {
		return false;
	}
	Localize::LocalizeSetting();

	const eng::Director *director = eng::Director::Get();
	const eng::Size visible = director->GetVisibleSize();
	// The background picture is 480 x 320 units.
	m_Background = eng::Sprite::Create( "textures/bg/stagebg.png" );
	m_Background->SetPosition( visible.width / 2.0f, visible.height / 2.0f );
	// The two axes are scaled separately, so the picture fills the view but is stretched when the
	// proportions differ. A 960 x 640 view gives 2.0 and 2.0, a 960 x 720 view gives 2.0 and 2.25.
	m_Background->SetScale( visible.width / 480.0f, visible.height / 320.0f );
	AddChild( m_Background, 0 );

	// Null stands for "not on screen" here. RemoveLayer, the announcement checks and the pepper
	// slots depend on it, so a pointer has to be nulled whenever its layer is removed.
	m_TitleMode = nullptr;
	m_GameMode = nullptr;
	m_ResultMode = nullptr;
	m_SelectMode = nullptr;
	m_OptionMode = nullptr;
	m_EndingMode = nullptr;
	m_MissControl = nullptr;
	m_ClearControl = nullptr;
	m_StageClearControl = nullptr;
	m_StageControl = nullptr;
	m_AllTipBanishControl = nullptr;
	m_ComboBanishControl = nullptr;
	m_TimeUpControl = nullptr;
	for ( int slot = 0; slot < kPeperStormSlots; slot++ ) {
		m_PeperStorm[slot] = nullptr;
	}
	// The first Update therefore builds the title; nothing of it exists when Init returns.
	m_SceneState = State( kModeTitle, kStepCreate );
	m_InfoWindowStep = 0;
	m_TitleEffectStep = 0;
	m_ResumeFromSave = false;
	m_InterstitialLoaded = false;
	m_StageShown = false;
	m_ClearShown = false;

	// The z values set the stacking: screens are added at 0, the pepper storm at 8, the characters
	// at 9, the fade at 10 over them, and the information window at 15 so that it stays readable
	// during a fade.
	m_Ouji = hud::InitAndAdd( this, new OujiControl(), 9 );
	m_Queen = hud::InitAndAdd( this, new QueenControl(), 9 );
	m_Fade = hud::InitAndAdd( this, new FadeControl(), 10 );
	m_InfoWindow = hud::InitAndAdd( this, new InfoWindow(), 15 );
	// Update and the create handlers use these four without null checks, so a scene missing one of
	// them must not start.
	if ( m_Ouji == nullptr || m_Queen == nullptr || m_Fade == nullptr || m_InfoWindow == nullptr ) {
		return false;
	}

	// Comes last so that no frame can run before the overlays exist.
	ScheduleUpdate();
	return true;
}

// The order matters. The state handler goes before the window and the announcement checks, so a
// question or a layer it raises is picked up in the same frame. Only the prince and the fade get
// the real time step; the screen layers are updated with 0.0f.
void AllScene::Update( float dt ) {
	m_Ouji->Update( dt );
	SoundControl::update();
	RunState();
	PollInfoWindow();
	PeperStormUpdate();
	AnnouncementHousekeeping();
	m_Fade->Update( dt );
}

void AllScene::menuCloseCallback() {
	eng::Director::Get()->End();
}

// Accepting null lets a leave handler drop optional layers without asking whether they were ever
// created. The pointer comes in by value, so the caller's own copy still points at the removed
// layer until it is nulled.
void AllScene::RemoveLayer( eng::Node *layer ) {
	if ( layer != nullptr ) {
		RemoveChild( layer, true );
	}
}

// Mode and step are matched as one number, for example 257 = 1 * 256 + 1 for the running game. The
// ending and the staff roll share their handlers, and the mode kept in the state tells them apart.
void AllScene::RunState() {
	switch ( m_SceneState ) {
		case State( kModeTitle, kStepCreate ): TitleCreate(); break;
		case State( kModeTitle, kStepRun ): TitleRun(); break;
		case State( kModeTitle, kStepLeave ): TitleLeave(); break;
		case State( kModeGame, kStepCreate ): GameCreate(); break;
		case State( kModeGame, kStepRun ):
			// The fade is awaited here because GameRunStep doesn't test it, unlike the other run
			// handlers, which each begin with that check.
			if ( FadeInDone( kFadeStep ) ) {
				GameRunStep();
			}
			break;
		case State( kModeGame, kStepLeave ): GameLeave(); break;
		case State( kModeResult, kStepCreate ): ResultCreate(); break;
		case State( kModeResult, kStepRun ): ResultRun(); break;
		case State( kModeResult, kStepLeave ): ResultLeave(); break;
		case State( kModeEnding, kStepCreate ): EndingCreate( kModeEnding ); break;
		case State( kModeEnding, kStepRun ): EndingRun(); break;
		case State( kModeEnding, kStepLeave ): EndingLeave(); break;
		case State( kModeSelect, kStepCreate ): SelectCreate(); break;
		case State( kModeSelect, kStepRun ): SelectRun(); break;
		case State( kModeSelect, kStepLeave ): SelectLeave(); break;
		case State( kModeStaffRoll, kStepCreate ): EndingCreate( kModeStaffRoll ); break;
		case State( kModeStaffRoll, kStepRun ): EndingRun(); break;
		case State( kModeStaffRoll, kStepLeave ): EndingLeave(); break;
		case State( kModeOption, kStepCreate ): OptionCreate(); break;
		case State( kModeOption, kStepRun ): OptionRun(); break;
		case State( kModeOption, kStepLeave ): OptionLeave(); break;
		default: break; // -1 after quitting: only the common steps run
	}
}

bool AllScene::FadeInDone( float step ) {
	return m_Fade->CheckFadeInSet( step );
}

bool AllScene::FadeOutDone() {
	return m_Fade->CheckFadeOutSet( kFadeStep );
}

// Integer division drops the old step and keeps the mode: from 257, 257 / 256 is 1, which gives
// 258. A second call in the same frame lands on the same state, and the colour passed last is the
// one that stays.
void AllScene::FadeToLeave( int colour ) {
	m_Fade->SetFadeColor( colour );
	// Set, not incremented, so two exits seen in one frame still land on the leave step.
	m_SceneState = State( m_SceneState / 256, kStepLeave );
}

void AllScene::ShowCharacters( bool prince, bool queen, bool background ) {
	m_Ouji->SetVisible( prince );
	m_Queen->SetVisible( queen );
	m_Background->SetVisible( background );
}

// Plays six moves, 0.5 seconds in all. The targets are absolute positions computed from base, not
// steps from where the node is, and the last offset is 0, so the node ends exactly on base and
// repeated shakes can't make it drift. With a height factor of 2 the offsets are 6, -6, 3, -3, 2
// and 0.
void AllScene::RunShake( eng::Node *node, const eng::Vec2 &base ) const {
	const float h = hud::HeightMag();
	const float offsets[] = { 3.0f, -3.0f, 1.5f, -1.5f, 1.0f, 0.0f };
	const float seconds[] = { 0.05f, 0.05f, 0.1f, 0.1f, 0.1f, 0.1f };
	eng::Action *moves[6];
	for ( int i = 0; i < 6; i++ ) {
		moves[i] = new eng::MoveTo( seconds[i], eng::Vec2( base.x, base.y + offsets[i] * h ) );
	}
	node->RunAction( new eng::Sequence( { moves[0], moves[1], moves[2], moves[3], moves[4], moves[5] } ) );
}

void AllScene::TitleShake() {
	const eng::Size visible = eng::Director::Get()->GetVisibleSize();
	RunShake( m_TitleMode, eng::Vec2( 0.0f, 0.0f ) );
	// The base must be the same centre that Init gives the background, or the picture would end
	// the shake in a different place.
	RunShake( m_Background, eng::Vec2( visible.width / 2.0f, visible.height / 2.0f ) );
}

//
// Title
//

void AllScene::TitleCreate() {
	m_TitleMode = new TitleMode();
	if ( !GameData::GetStartTitleFlag() ) {
		// Step 1 arms the sound cues in TitleRun and holds the music back until the last beat.
		// Without the intro the step is 0, which matches no cue, and the music starts at once.
		m_TitleEffectStep = 1; // the first-time intro plays
	} else {
		m_TitleEffectStep = 0;
		SoundControl::PlayBGM( SoundControl::kBgmTitle, true );
	}
	m_TitleMode = hud::InitAndAdd( this, m_TitleMode, 0 );
	if ( m_TitleMode == nullptr ) {
		return; // the screen could not be built: try again next frame
	}
	ShowCharacters( false, false, true );
	m_Queen->setSceneState( State( kModeTitle, kStepCreate ) );
	m_SceneState = State( kModeTitle, kStepRun );
}

// The intro's cues form a chain: each needs both its beat and the step left by the cue before it.
// A beat may last many frames, and moving the step on is what makes its sound play once.
void AllScene::TitleRun() {
	if ( !FadeInDone( kTitleFadeInStep ) ) {
		return;
	}
	const int beat = m_TitleMode->GetEffectTime();
	if ( m_TitleEffectStep == 1 && beat == kBeatFirstJump ) {
		SoundControl::PlaySE( SoundControl::kSeTitleJump );
		m_TitleEffectStep = 2;
	}
	if ( m_TitleEffectStep == 2 && beat == kBeatSecondJump ) {
		SoundControl::PlaySE( SoundControl::kSeTitleDoubleJump );
		m_TitleEffectStep = 3;
	}
	if ( m_TitleEffectStep == 3 && beat == kBeatLanding ) {
		TitleShake();
		SoundControl::PlaySE( SoundControl::kSeTitleBound );
		m_TitleEffectStep = 4;
	}
	if ( m_TitleEffectStep == 4 && beat == kBeatMusic ) {
		SoundControl::PlayBGM( SoundControl::kBgmTitle, true );
		m_TitleEffectStep = 0;
		// The title layer isn't updated on the frame that starts the music, so no choice is read
		// until the next one.
		return;
	}
	m_TitleMode->Update( 0.0f );
	const int push = m_TitleMode->GetPushIndex();
	if ( push == HomeMenu::kPushSelect ) {
		FadeToLeave( FadeControl::kWhite );
	}
	if ( GameData::GetInfoAnser() == GameData::kAnswerYes ) {
		// The player confirmed quitting.
		FadeToLeave( FadeControl::kWhite );
		// TitleLeave decides by the layer's index alone, so the window's answer has to be written
		// there. The local push keeps the earlier value for the test below.
		m_TitleMode->SetPushIndex( HomeMenu::kPushQuit );
	}
	if ( push == HomeMenu::kPushStaffRoll || push == HomeMenu::kPushOption ) {
		FadeToLeave( FadeControl::kWhite );
	}
}

void AllScene::TitleLeave() {
	// PollInfoWindow still runs during the leave step, so the window can finish. The fade-out
	// isn't requested until the answer has been reset.
	if ( GameData::GetInfoAnser() != GameData::kAnswerNone ) {
		return; // the information window is still closing
	}
	if ( !FadeOutDone() ) {
		return;
	}
	switch ( m_TitleMode->GetPushIndex() ) {
		case HomeMenu::kPushSelect: m_SceneState = State( kModeSelect, kStepCreate ); break;
		case HomeMenu::kPushQuit:
			menuCloseCallback();
			// This value matches no handler, so frames that still arrive after End() don't build
			// another screen.
			m_SceneState = kQuit;
			break;
		case HomeMenu::kPushStaffRoll: m_SceneState = State( kModeStaffRoll, kStepCreate ); break;
		case HomeMenu::kPushOption: m_SceneState = State( kModeOption, kStepCreate ); break;
		default: m_SceneState = State( kModeTitle, kStepCreate ); break; // no known choice: back to the title
	}
	// Removed only after the switch, which still reads the layer's index.
	RemoveLayer( m_TitleMode );
	m_TitleMode = nullptr;
}

//
// Game
//

void AllScene::GameCreate() {
	AdMobUtil::hideAdView();
	// Loads the first interstitial once in the scene's life. Later ones are loaded by ResultLeave,
	// after the results screen has displayed one.
	if ( !m_InterstitialLoaded ) {
		m_InterstitialLoaded = true;
		AdMobUtil::loadInterstitial();
	}
	m_GameMode = new GameMode();
	// Read before the game layer's creation, which resets the flag.
	if ( GameData::GetGameClear() == GameData::kGameCleared ) {
		// The clear flag is set on two routes. Going on from the results, m_ResumeFromSave is
		// false, so both characters resume and the prince begins at the create step. Continuing a
		// save, SelectRun has set both flags, so the queen resumes while the prince is set up anew
		// and goes straight to the run step.
		m_Queen->ReSumInit();
		if ( !m_ResumeFromSave ) {
			m_Ouji->ReSumInit();
			m_Ouji->setSceneState( State( kModeGame, kStepCreate ) );
		} else {
			// A loaded save already holds the next level.
			m_Ouji->GameInit();
			m_Ouji->setSceneState( State( kModeGame, kStepRun ) );
		}
	} else {
		m_Ouji->GameInit();
		m_Queen->GameInit();
		m_Ouji->setSceneState( State( kModeGame, kStepRun ) );
	}
	m_GameMode = hud::InitAndAdd( this, m_GameMode, 0 );
	if ( m_GameMode == nullptr ) {
		return; // the screen could not be built: try again next frame
	}
	m_Ouji->SetVisible( true );
	m_Ouji->ChangeFlipX( true );
	m_Queen->SetVisible( true );
	m_Queen->setSceneState( State( kModeGame, kStepRun ) );
	m_Background->SetVisible( true );
	// Both flags are re-armed so that the new game can show its stage and clear announcements
	// again.
	m_ClearShown = false;
	m_StageShown = false;
	m_SceneState = State( kModeGame, kStepRun );
}

// The pepper storm, the stage-clear layer and the time-up layer are children of the scene, not of
// the game layer, and nothing else removes them. The other announcements are taken down by
// AnnouncementHousekeeping, which runs in every state.
void AllScene::GameLeave() {
	if ( !FadeOutDone() ) {
		return;
	}
	RemovePeperStorms();
	RemoveLayer( m_StageClearControl );
	m_StageClearControl = nullptr;
	RemoveLayer( m_TimeUpControl );
	m_TimeUpControl = nullptr;
	m_GameMode->Release();
	RemoveLayer( m_GameMode );
	m_GameMode = nullptr;
	// Both conditions are needed: losing on the last level goes to the results like any other
	// loss. A win there plays the ending first, and EndingLeave then leads to the results.
	if ( StageRules::IsLastLevel( GameData::GetLevel() ) && StageFlow::Won() ) {
		m_SceneState = State( kModeEnding, kStepCreate );
	} else {
		m_SceneState = State( kModeResult, kStepCreate );
	}
}

void AllScene::RemovePeperStorms() {
	for ( int slot = 0; slot < kPeperStormSlots; slot++ ) {
		RemoveLayer( m_PeperStorm[slot] );
		// An empty slot is skipped by PeperStormUpdate and filled again by PeperStormPlacement.
		m_PeperStorm[slot] = nullptr;
	}
}

//
// Result
//

void AllScene::ResultCreate() {
	AdMobUtil::showAdView();
	m_ResultMode = hud::InitAndAdd( this, new ResultMode(), 0 );
	if ( m_ResultMode == nullptr ) {
		return; // the screen could not be built: try again next frame
	}
	// The save route ends here. If the flag stayed set, continuing from the results would make
	// GameCreate treat the next stage as a loaded save.
	m_ResumeFromSave = false;
	m_Ouji->SetVisible( false );
	m_Ouji->setSceneState( State( kModeResult, kStepCreate ) );
	m_Queen->SetVisible( false );
	m_Queen->setSceneState( State( kModeResult, kStepCreate ) );
	m_Background->SetVisible( false );
	// Placed after the null check, so frames that fail to build the screen don't ask for the
	// advertisement.
	AdMobUtil::displayInterstitial();
	m_SceneState = State( kModeResult, kStepRun );
}

void AllScene::ResultRun() {
	if ( !FadeInDone( kFadeStep ) ) {
		return;
	}
	m_ResultMode->Update( 0.0f );
	const int push = m_ResultMode->GetPushIndex();
	if ( push == ResultMenu::kPushContinue || push == ResultMenu::kPushTitle ) {
		FadeToLeave( FadeControl::kWhite );
	}
}

void AllScene::ResultLeave() {
	if ( !FadeOutDone() ) {
		return;
	}
	if ( m_ResultMode->GetPushIndex() == ResultMenu::kPushTitle ) {
		// Takes back the cleared state, so a game started later from the title goes through
		// GameInit instead of resuming this run.
		GameData::SetGameClear( GameData::kGameOn );
		m_SceneState = State( kModeTitle, kStepCreate );
	} else if ( GameData::GetGameClear() == GameData::kGameCleared ) {
		m_SceneState = State( kModeGame, kStepCreate );
	} else {
		m_SceneState = State( kModeTitle, kStepCreate );
	}
	RemoveLayer( m_ResultMode );
	m_ResultMode = nullptr;
	// Prepares the advertisement for the next results screen.
	AdMobUtil::loadInterstitial();
}

//
// Ending after the last stage, and the staff roll from the title
//

void AllScene::EndingCreate( int mode ) {
	AdMobUtil::hideAdView();
	m_EndingMode = hud::InitAndAdd( this, new EndingMode(), 0 );
	if ( m_EndingMode == nullptr ) {
		return; // the screen could not be built: try again next frame
	}
	// The characters receive the mode along with the step, so they can tell the ending from the
	// staff roll.
	const int state = State( mode, kStepCreate );
	m_Ouji->SetVisible( true );
	m_Ouji->setSceneState( state );
	if ( mode == kModeStaffRoll ) {
		m_Ouji->ChangeFlipX( true );
	}
	m_Queen->SetVisible( false );
	m_Queen->setSceneState( state );
	m_Background->SetVisible( false );
	m_SceneState = State( mode, kStepRun );
}

void AllScene::EndingRun() {
	if ( !FadeInDone( kFadeStep ) ) {
		return;
	}
	m_EndingMode->Update( 0.0f );
	if ( m_EndingMode->GetEndFlag() ) {
		FadeToLeave( FadeControl::kWhite );
	}
}

void AllScene::EndingLeave() {
	if ( !FadeOutDone() ) {
		return;
	}
	// The mode must be read before the state is overwritten. The staff roll brings the banner back
	// itself because TitleCreate doesn't; after the ending, ResultCreate does it.
	if ( m_SceneState == State( kModeStaffRoll, kStepLeave ) ) {
		AdMobUtil::showAdView();
		m_SceneState = State( kModeTitle, kStepCreate );
	} else {
		m_SceneState = State( kModeResult, kStepCreate );
	}
	RemoveLayer( m_EndingMode );
	m_EndingMode = nullptr;
}

//
// Mode select
//

void AllScene::SelectCreate() {
	AdMobUtil::showAdView();
	// Loaded before the layer is built, so what the layer reads from GameData during its set-up is
	// current.
	GameData::LoadSetSaveData();
	m_SelectMode = hud::InitAndAdd( this, new SelectMode(), 0 );
	if ( m_SelectMode == nullptr ) {
		return; // the screen could not be built: try again next frame
	}
	ShowCharacters( false, false, true );
	m_Queen->setSceneState( State( kModeSelect, kStepCreate ) );
	m_SceneState = State( kModeSelect, kStepRun );
}

// The fade's colour follows the destination: black into a game, white back to the title. Leaving
// by the window's answer sets no push index, so SelectLeave has to recognise it in another way.
void AllScene::SelectRun() {
	if ( !FadeInDone( kFadeStep ) ) {
		return;
	}
	m_SelectMode->Update( 0.0f );
	const int push = m_SelectMode->GetPushIndex();
	if ( push == SelectMenu::kPushStartOver ) {
		FadeToLeave( FadeControl::kBlack );
		GameData::SetStartGameFlag( GameData::kStartFresh );
	}
	if ( push == SelectMenu::kPushFreePlay ) {
		FadeToLeave( FadeControl::kBlack );
	}
	if ( push == SelectMenu::kPushBack ) {
		FadeToLeave( FadeControl::kWhite );
		GameData::SetStartGameFlag( GameData::kSaveToWipe );
	}
	if ( GameData::GetInfoAnser() == GameData::kAnswerYes ) {
		// The player confirmed continuing: the save is used up at once.
		FadeToLeave( FadeControl::kBlack );
		// Makes GameCreate take its resuming branch, although no stage was cleared in this
		// session.
		GameData::SetGameClear( GameData::kGameCleared );
		GameData::ResetSetSaveData();
		// Remembers the decision beyond the window's answer, which may already be reset when
		// SelectLeave runs. It stays set until ResultCreate.
		m_ResumeFromSave = true;
	}
}

void AllScene::SelectLeave() {
	if ( !FadeOutDone() ) {
		return;
	}
	const int push = m_SelectMode->GetPushIndex();
	if ( push == SelectMenu::kPushStartOver ) {
		// Starting over and free play both begin at the first level; only the endless flag
		// separates them.
		GameData::SetEndlessModeFlag( false );
		GameData::SetLevel( StageRules::kFirstLevel );
		m_SceneState = State( kModeGame, kStepCreate );
	} else if ( push == SelectMenu::kPushFreePlay ) {
		GameData::SetEndlessModeFlag( true );
		GameData::SetLevel( StageRules::kFirstLevel );
		m_SceneState = State( kModeGame, kStepCreate );
	} else if ( push == SelectMenu::kPushBack ) {
		// This comes before the save test, so going back wins over a confirmed continue.
		m_SceneState = State( kModeTitle, kStepCreate );
	} else if ( GameData::GetInfoAnser() == GameData::kAnswerYes || m_ResumeFromSave ) {
		// The level stays as loaded.
		GameData::SetEndlessModeFlag( false );
		m_SceneState = State( kModeGame, kStepCreate );
	} else {
		m_SceneState = State( kModeTitle, kStepCreate );
	}
	RemoveLayer( m_SelectMode );
	m_SelectMode = nullptr;
}

//
// Options
//

void AllScene::OptionCreate() {
	AdMobUtil::showAdView();
	// The stored options are read again on every visit, before the layer that shows them is
	// created.
	GameData::LoadSetOptionData();
	m_OptionMode = hud::InitAndAdd( this, new OptionMode(), 0 );
	if ( m_OptionMode == nullptr ) {
		return; // the screen could not be built: try again next frame
	}
	ShowCharacters( false, false, true );
	m_Queen->setSceneState( State( kModeOption, kStepCreate ) );
	m_SceneState = State( kModeOption, kStepRun );
}

void AllScene::OptionRun() {
	if ( !FadeInDone( kFadeStep ) ) {
		return;
	}
	m_OptionMode->Update( 0.0f );
	const int push = m_OptionMode->GetPushIndex();
	// Both buttons leave the same way; nothing here treats cancelling differently from settling.
	if ( push == OptionMenu::kPushCancel || push == OptionMenu::kPushSettle ) {
		FadeToLeave( FadeControl::kBlack );
	}
}

void AllScene::OptionLeave() {
	if ( !FadeOutDone() ) {
		return;
	}
	// Options lead only to the title, so the push index isn't consulted again.
	m_SceneState = State( kModeTitle, kStepCreate );
	RemoveLayer( m_OptionMode );
	m_OptionMode = nullptr;
}

//
// Information window
//

void AllScene::PollInfoWindow() {
	// A two-step latch: 0 waits for a request in GameData, 1 means the window is open. The text
	// number is read only at the opening, so changing it later doesn't affect an open window. The
	// first update comes one frame after the opening, and a new request can open at the earliest
	// one frame after a close.
	if ( m_InfoWindowStep == 0 && GameData::CheckInfoWindow() ) {
		m_InfoWindow->InfoWindowOpen( GameData::GetInfoTextNumber() );
		m_InfoWindowStep = 1;
	} else if ( m_InfoWindowStep == 1 ) {
		m_InfoWindow->Update( 0.0f );
		if ( !GameData::CheckInfoWindow() ) {
			m_InfoWindow->InfoWindowClose();
			m_InfoWindowStep = 0;
		}
	}
}
