#include "platform/common/FrameLoop.h"

#include "app/AutoPlayer.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/StateDump.h"

#include <chrono>
#include <cstdio>

namespace plat {

FrameLoop::FrameLoop( const eng::ReplayParseResult &replay, eng::Application &app, Output &output, long frames )
	: m_app( app ), m_output( output ), m_driver( replay, app ), m_limit( frames ) {}

FrameLoop::~FrameLoop() = default;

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
	m_driver.DeliverInput( frame );
	if ( director->IsAnimating() ) {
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
