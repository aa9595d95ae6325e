#include "platform/common/FrameLoop.h"

#include "app/AllScene.h"
#include "app/AutoPlayer.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Printable.h"
#include "engine/SettingsStore.h"
#include "engine/StateDump.h"
#include "platform/common/RunRecord.h"
#include "platform/common/RunSnapshot.h"
#include "state/SceneState.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace plat {

namespace {

// A save that found the settings held by another copy of the game is tried
// again this often (0.5 s), without waiting.
const long kOwedSaveEveryFrames = 30;
// A master state's screen: its mode (states are mode * 256 + step).
const int kStatesPerMode = scene::State( 1, 0 );

} // namespace

FrameLoop::FrameLoop( const eng::ReplayParseResult &replay, eng::Application &app, Output &output, long frames )
	: m_app( app ), m_output( output ), m_driver( replay, app ), m_limit( frames ) {}

FrameLoop::~FrameLoop() {
	Record( nullptr );
}

void FrameLoop::Record( RunRecorder *recorder ) {
	m_recorder = recorder;
	m_savedFrame = m_frame;
	eng::TouchDispatcher &touch = eng::Director::Get()->GetTouchDispatcher();
	if ( recorder == nullptr ) {
		touch.SetQueueListener( nullptr );
		return;
	}
	touch.SetQueueListener( [this]( eng::TouchPhase phase, int id, const eng::Vec2 &at ) {
		eng::ReplayEvent e;
		e.frame = m_frame;
		e.kind = phase == eng::TouchPhase::Began ? eng::ReplayKind::Down
			: phase == eng::TouchPhase::Moved	 ? eng::ReplayKind::Move
			: phase == eng::TouchPhase::Ended	 ? eng::ReplayKind::Up
												 : eng::ReplayKind::Cancel;
		e.id = id;
		e.location = at;
		m_recorder->Input( e );
	} );
}

void FrameLoop::Background() {
	if ( m_recorder == nullptr ) {
		EnterBackground( m_app );
		return;
	}
	// The app may not come back: what it played is kept now, marked with the
	// state before the background hook touches it, and then the background.
	SaveRecord();
	eng::ReplayEvent e;
	e.frame = m_frame;
	e.kind = eng::ReplayKind::Background;
	m_recorder->Input( e );
	EnterBackground( m_app );
	m_recorder->Flush();
}

void FrameLoop::Foreground( long secondsAway ) {
	if ( m_recorder != nullptr ) {
		eng::ReplayEvent e;
		e.frame = m_frame;
		e.kind = eng::ReplayKind::Foreground;
		e.seconds = secondsAway;
		m_recorder->Input( e );
	}
	EnterForeground( m_app, secondsAway );
}

bool FrameLoop::InBackground() const {
	return !eng::Director::Get()->IsAnimating();
}

void FrameLoop::SaveRecord() {
	if ( m_recorder == nullptr ) {
		return;
	}
	// At the title (after a game, or before one) there is nothing to bring back.
	const AllScene *master = dynamic_cast<const AllScene *>( eng::Director::Get()->GetRunningScene() );
	const bool atTitle = master != nullptr && master->GetSceneState() >= 0 && master->GetSceneState() / kStatesPerMode == scene::kModeTitle;
	m_recorder->Save( m_frame, static_cast<long>( std::time( nullptr ) ), atTitle, StateHash( m_frame - 1 ) );
	m_savedFrame = m_frame;
}

void FrameLoop::EndRecord() {
	if ( m_recorder != nullptr ) {
		m_recorder->End( m_frame );
		Record( nullptr );
	}
}

void FrameLoop::DeliverInputNow() {
	m_driver.DeliverInput( m_frame );
	m_deliveredFrame = m_frame;
}

bool FrameLoop::Launch( bool autoplay ) {
	if ( !m_app.ApplicationDidFinishLaunching() ) {
		std::fprintf( stderr, "felbrook: the game failed to start\n" );
		return false;
	}
	if ( autoplay ) {
		m_bot = std::make_unique<AutoPlayer>();
	}
	return true;
}

bool FrameLoop::StartFromSpan( const RunSpan &span ) {
	if ( !EnterSpan( span ) ) {
		return false;
	}
	PlaySpanMusic( span );
	m_frame = m_savedFrame = m_spanFrame = span.frame;
	return true;
}

bool FrameLoop::StartFromItsSpan() {
	RunInfo info;
	std::string why;
	const eng::ReplayParseResult &replay = m_driver.Parsed();
	if ( replay.notes.empty() || !ReadRunInfo( replay, info, why ) || info.span == nullptr ) {
		return true;
	}
	return StartFromSpan( *info.span );
}

bool FrameLoop::SpanDue() const {
	return ( m_frame - m_spanFrame >= kSpanFrames || m_recorder->Text().size() >= m_recorder->MaxBytes() / kSpanShareOfBytes || m_recorder->Stopped() ) && CanBeginSpan();
}

void FrameLoop::BeginSpan() {
	const RunSpan span = TakeSpan( m_frame );
	std::string why;
	if ( !CheckSceneSnapshot( span.scene, why ) ) {
		// A state a record could not bring back (said once a span): the
		// record goes on as it is, and tries again a span later.
		std::fprintf( stderr, "felbrook: this run's record cannot start afresh here: %s\n", eng::Printable( why ).c_str() );
		m_spanFrame = m_frame;
		return;
	}
	// The live game too goes on from what the record holds, built by the
	// same code a restore runs.
	if ( !EnterSpan( span ) ) {
		std::fprintf( stderr, "felbrook: the game could not go on; it ends here\n" );
		eng::Director::Get()->End();
		return;
	}
	const RunStart start{ BuildId(), eng::Application::Get()->GetCurrentLanguage(), span.clockSeed, LiveSettingsText() };
	m_recorder->BeginSpan( start, SpanNotes( span ) );
	m_spanFrame = m_frame;
	SaveRecord();
}

bool FrameLoop::GameEnded() const {
	return eng::Director::Get()->IsEnded();
}

FrameLoop::Result FrameLoop::Step() {
	using Clock = std::chrono::steady_clock;
	Result r;
	if ( !More() ) {
		return r;
	}
	const long frame = m_frame;
	eng::Director *director = eng::Director::Get();
	// The bot's touches, like a player's, go to this frame's step; while the
	// game is stopped in the background it has nothing to look at.
	if ( m_bot != nullptr && director->IsAnimating() ) {
		m_bot->Step();
	}
	if ( m_deliveredFrame != frame ) {
		m_driver.DeliverInput( frame );
	}
	if ( director->IsAnimating() && !m_timed ) {
		director->Step();
		r.stepped = true;
	} else if ( director->IsAnimating() ) {
		m_output.StepBegins();
		const Clock::time_point t0 = Clock::now();
		director->Step();
		m_stats.AddStep( std::chrono::duration<double, std::micro>( Clock::now() - t0 ).count() );
		m_output.StepEnds( m_stats );
		r.stepped = true;
	}
	m_output.Stepped( frame );
	// Then what looks at the result of the frame, in the replay's order.
	while ( const eng::ReplayEvent *e = m_driver.NextAfterStep( frame ) ) {
		if ( e->kind == eng::ReplayKind::Dump ) {
			m_unwritten += m_output.Dump( eng::StateDump::ReplayLine( frame ), *e ) ? 0 : 1;
		} else if ( e->kind == eng::ReplayKind::Shot ) {
			m_unwritten += m_output.Shot( *e ) ? 0 : 1;
		} else if ( e->kind == eng::ReplayKind::Quit ) {
			m_quit = true;
		}
	}
	eng::AdvanceClockTick();
	++m_frame;
	if ( m_frame % kOwedSaveEveryFrames == 0 ) {
		eng::Settings().FlushPending();
	}
	if ( m_recorder != nullptr && !GameEnded() && SpanDue() ) {
		BeginSpan();
	}
	if ( m_recorder != nullptr && GameEnded() ) {
		EndRecord();
	} else if ( m_recorder != nullptr && m_frame - m_savedFrame >= kSaveEveryFrames ) {
		SaveRecord();
	}
	r.more = More();
	return r;
}

bool FrameLoop::More() const {
	return !m_quit && !GameEnded() && ( m_limit < 0 || m_frame < m_limit );
}

long RunLength( long asked, const eng::ReplayParseResult &replay, long otherwise ) {
	if ( asked >= 0 ) {
		return asked;
	}
	return replay.events.empty() ? otherwise : replay.events.back().frame + 1;
}

} // namespace plat
