#include "platform/web/WebRunner.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/StateDump.h"
#include "platform/web/WebShell.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace plat {

namespace {

const char *const kCanvas = "#canvas";
// A replay steps for at most this long per animation frame, so the page
// stays responsive while it runs as fast as it can.
const double kReplayBudgetMs = 12.0;
// Live play after a stall steps at most this many frames at once.
const int kMaxStepsPerFrame = 4;

EM_BOOL OnAnimationFrame( double now, void *runner ) {
	return static_cast<WebRunner *>( runner )->Frame( now ) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnTouch( int type, const EmscriptenTouchEvent *e, void *runner ) {
	const int phase = type == EMSCRIPTEN_EVENT_TOUCHSTART ? 0
		: type == EMSCRIPTEN_EVENT_TOUCHMOVE			  ? 1
		: type == EMSCRIPTEN_EVENT_TOUCHEND				  ? 2
														  : 3;
	for ( int i = 0; i < e->numTouches; ++i ) {
		const EmscriptenTouchPoint &p = e->touches[i];
		if ( p.isChanged ) {
			static_cast<WebRunner *>( runner )->Finger( phase, p.identifier, static_cast<float>( p.clientX ),
				static_cast<float>( p.clientY ) );
		}
	}
	// Taken whole: no scrolling, zooming, long-press menu or made-up mouse events.
	return EM_TRUE;
}

EM_BOOL OnMouse( int type, const EmscriptenMouseEvent *e, void *runner ) {
	const int phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? 0 : type == EMSCRIPTEN_EVENT_MOUSEMOVE ? 1
																								  : 2;
	static_cast<WebRunner *>( runner )->Mouse( phase, e->button, static_cast<float>( e->clientX ),
		static_cast<float>( e->clientY ) );
	return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

} // namespace

namespace {

long WallSeconds() {
	return static_cast<long>( std::time( nullptr ) );
}

// The kept record, judged; one of another build or a damaged one is set aside.
RunJudgement JudgeKept( WebRunStore &store, PageLastRun &place, bool live, int language ) {
	return live ? LastRunJudged( store.Read(), language, place ) : RunJudgement();
}

} // namespace

void PageLastRun::Restoring() {
	m_since = emscripten_get_now();
}

bool PageLastRun::SetAside( const RunJudgement &run, const std::string &why ) {
	// The reason comes escaped: what it quotes of the record is outside text.
	std::fprintf( stderr, "felbrook: the last run is not restored: %s; it is set aside for a day (felbrook.asideRun())\n",
		why.c_str() );
	m_store.SetAside( run.text );
	return true;
}

void PageLastRun::SayBack( const RunJudgement &, long frame ) {
	std::fprintf( stderr, "felbrook: the last run is back at frame %ld (%.0f ms)\n", frame, emscripten_get_now() - m_since );
}

WebRunner::WebRunner( const Options &options, const eng::ReplayParseResult &replay, eng::Application &app,
	const RunStart &start, const LiveServices &services )
	: m_options( options ), m_start( start ), m_services( services ),
	  m_pageReplay( !replay.events.empty() ), m_livePlay( !m_pageReplay && !options.autoplay ),
	  // A name no other tab has: its start clock and the moment it was made.
	  m_store( std::to_string( start.clock ) + "-" + std::to_string( static_cast<long long>( emscripten_get_now() * 1000.0 ) ) ),
	  m_recorder( m_store, kMaxWebRunBytes ),
	  m_place( m_store ), m_lastRun( JudgeKept( m_store, m_place, m_livePlay, start.language ) ),
	  m_loop( m_lastRun.verdict == RunVerdict::Restore ? m_lastRun.record : replay, app, *this,
		  m_lastRun.verdict == RunVerdict::Restore || ( shell::BootText( "live" ) == "1" && options.frames < 0 )
			  ? -1
			  : RunLength( options.frames, replay, -1 ) ),
	  m_renderer( eng::Director::Get()->GetTextureCache() ),
	  m_fixed( eng::Director::Get()->GetAnimationInterval(), kMaxStepsPerFrame ) {
	m_live = shell::BootText( "live" ) == "1";
	m_replayEnd = RunLength( -1, replay, -1 );
}

bool WebRunner::Replaying() const {
	return m_pageReplay && ( !m_live || m_loop.Frame() < m_replayEnd );
}

WebRunner::~WebRunner() = default;

bool WebRunner::Open() {
	if ( !m_renderer.Open( kCanvas ) ) {
		return false;
	}
	SyncCanvasSize();
	emscripten_set_touchstart_callback( kCanvas, this, EM_FALSE, OnTouch );
	emscripten_set_touchmove_callback( kCanvas, this, EM_FALSE, OnTouch );
	emscripten_set_touchend_callback( kCanvas, this, EM_FALSE, OnTouch );
	emscripten_set_touchcancel_callback( kCanvas, this, EM_FALSE, OnTouch );
	// A drag that leaves the canvas still moves and ends the touch.
	emscripten_set_mousedown_callback( kCanvas, this, EM_FALSE, OnMouse );
	emscripten_set_mousemove_callback( EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE, OnMouse );
	emscripten_set_mouseup_callback( EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE, OnMouse );
	const eng::TextureCache &textures = eng::Director::Get()->GetTextureCache();
	for ( size_t i = 0; i < textures.PageCount(); ++i ) {
		shell::LoadPage( textures.GetPage( static_cast<int>( i ) )->file );
	}
	return true;
}

void WebRunner::Start() {
	emscripten_request_animation_frame_loop( OnAnimationFrame, this );
}

bool WebRunner::SyncCanvasSize() {
	double cssWidth = 0.0, cssHeight = 0.0;
	emscripten_get_element_css_size( kCanvas, &cssWidth, &cssHeight );
	const double device = emscripten_get_device_pixel_ratio();
	if ( device != m_deviceRatio ) {
		// Another screen or zoom: start again from its full pixels.
		m_deviceRatio = device;
		m_scale.Reset( device );
	}
	const double ratio = m_scale.Ratio();
	m_loop.Stats().SetPixelRatio( ratio, m_scale.Most() );
	const int width = std::max( 1, static_cast<int>( std::lround( cssWidth * ratio ) ) );
	const int height = std::max( 1, static_cast<int>( std::lround( cssHeight * ratio ) ) );
	m_pixelRatio = cssWidth > 0.0 ? static_cast<float>( width / cssWidth ) : 1.0f;
	// The canvas covers the whole page; the game keeps out of the parts a
	// status bar, notch or home indicator cover, and only the bands go there.
	const shell::SafeInsets safe = shell::PageSafeInsets();
	const auto pixels = [ratio]( double css ) { return static_cast<int>( std::lround( css * ratio ) ); };
	const eng::FrameInsets insets{ pixels( safe.left ), pixels( safe.top ), pixels( safe.right ), pixels( safe.bottom ) };
	int canvasWidth = 0, canvasHeight = 0;
	emscripten_get_canvas_element_size( kCanvas, &canvasWidth, &canvasHeight );
	eng::Director *director = eng::Director::Get();
	const eng::Viewport &vp = director->GetViewport();
	if ( canvasWidth == width && canvasHeight == height && vp.frameWidth == width && vp.frameHeight == height && insets == m_insets ) {
		return false;
	}
	m_insets = insets;
	// The shell sizes the canvas while the game downloads; sizing it again
	// to the same pixels would only reallocate its drawing buffer.
	if ( canvasWidth != width || canvasHeight != height ) {
		emscripten_set_canvas_element_size( kCanvas, width, height );
	}
	director->SetFrameSize( width, height, insets );
	return true;
}

void WebRunner::Launch() {
	m_launched = true;
	if ( m_lastRun.verdict == RunVerdict::Restore ) {
		m_stopped = !Restore();
		return;
	}
	m_stopped = !m_loop.Launch( m_options.autoplay );
	if ( !m_stopped && m_livePlay ) {
		m_store.StartNew();
		m_recorder.Begin( m_start );
		m_loop.Record( &m_recorder );
	}
}

bool WebRunner::Restore() {
	m_place.Restoring();
	// The page has no events to answer meanwhile: only the budget stops it.
	if ( RestoreLastRun( m_loop, m_lastRun, m_services, RestoreWatch(), m_options.frames, m_recorder, m_place ).end
		!= RestoreEnd::Back ) {
		shell::StartAgain();
		return false;
	}
	// The first frame shown is the one the run was left at.
	Draw( true );
	return true;
}

std::string WebRunner::LastRun() const {
	return m_recorder.Text().empty() ? m_store.Read() : m_recorder.Text();
}

bool WebRunner::Frame( double now ) {
	if ( !m_launched ) {
		// A replay, whose shots are compared with the desktop's, starts with
		// every page in; play starts at once and waits for a page only when
		// a frame draws from it (the logo's page comes first and is small).
		if ( m_pageReplay && !shell::PagesSettled() ) {
			return true;
		}
		Launch();
	}
	if ( m_waiting ) {
		Draw( true );
		if ( !m_waiting ) {
			// The time spent waiting is not played: no burst of steps.
			m_fixed.Reset();
			m_last = now;
		}
		return true;
	}
	const double elapsed = m_last < 0.0 ? 0.0 : ( now - m_last ) / 1000.0;
	m_last = now;
	if ( !Replaying() && !m_background && elapsed > 0.0 ) {
		m_scale.Frame( elapsed * 1000.0, m_drewLast );
	}
	m_drewLast = false;
	// A new size is drawn in the same animation frame: the canvas is never
	// shown cleared, and its size on the page stays as it is.
	const bool resized = SyncCanvasSize();
	int stepped = 0;
	if ( !m_stopped && !m_background ) {
		if ( Replaying() ) {
			const double start = emscripten_get_now();
			m_shotTaken = false;
			while ( !m_stopped && !m_shotTaken && Replaying() && emscripten_get_now() - start < kReplayBudgetMs ) {
				m_stopped = !StepOnce();
				++stepped;
			}
			// Past the replay the player takes over from this frame on.
			m_fixed.Reset();
		} else {
			const int steps = m_fixed.Advance( elapsed );
			for ( int i = 0; i < steps && !m_stopped; ++i ) {
				m_stopped = !StepOnce();
				++stepped;
			}
		}
	}
	// Nothing new to show when no step ran.
	if ( ( stepped > 0 && !m_shotTaken ) || resized ) {
		Draw( resized );
	}
	return true;
}

bool WebRunner::StepOnce() {
	if ( m_loop.Step().more ) {
		return true;
	}
	if ( m_loop.GameEnded() ) {
		std::fprintf( stderr, "felbrook: the game has ended\n" );
		shell::GameEnded();
	}
	return false;
}

bool WebRunner::Dump( const std::string &line, const eng::ReplayEvent &e ) {
	static_cast<void>( e );
	m_dumps.push_back( line );
	std::printf( "%s\n", line.c_str() );
	return true;
}

bool WebRunner::Shot( const eng::ReplayEvent &e ) {
	Draw( true );
	shell::KeepShot( e.file );
	m_shotTaken = true;
	return true;
}

// Frames are compared byte for byte: a quad has no padding to differ in.
static_assert( sizeof( eng::Vertex ) == 4 * sizeof( float ) + 4 && sizeof( eng::Quad ) == sizeof( int ) + 4 * sizeof( eng::Vertex ),
	"a quad's bytes are its values" );

bool WebRunner::SameAsShown() const {
	const std::vector<eng::Quad> &quads = m_list.Quads();
	return m_renderer.LastFrameWhole() && m_list.Covered() == m_shownCovered && quads.size() == m_shown.size() && std::memcmp( quads.data(), m_shown.data(), quads.size() * sizeof( eng::Quad ) ) == 0;
}

void WebRunner::Draw( bool always ) {
	eng::Director::Get()->BuildRenderList( m_list );
	m_waiting = !m_renderer.PagesReady( m_list );
	if ( m_waiting ) {
		return; // the canvas keeps the last frame shown
	}
	// A still screen costs the GPU nothing: the canvas keeps showing it.
	if ( !always && SameAsShown() ) {
		return;
	}
	m_renderer.Present( m_list );
	m_drewLast = true;
	m_shown = m_list.Quads();
	m_shownCovered = m_list.Covered();
	eng::FrameStats &stats = m_loop.Stats();
	stats.AddFrame( m_renderer.LastDrawCalls(), static_cast<int>( m_list.QuadCount() ) );
	// stats() may be asked at any time, so the fill is always measured, from
	// the list just drawn, but on a sample of the frames only.
	if ( eng::FrameStats::IsSampled( stats.ListFrames() - 1 ) ) {
		stats.AddFill( m_list.FillScreens() );
	}
	if ( !m_drawn ) {
		m_drawn = true;
		// performance.now() counts from the navigation.
		stats.SetStartupMicros( emscripten_get_now() * 1000.0 );
	}
}

void WebRunner::SetHidden( bool hidden ) {
	if ( hidden == m_background || !m_launched ) {
		return;
	}
	m_background = hidden;
	if ( hidden ) {
		m_touch.Reset();
		m_hiddenSince = WallSeconds();
		// Saves the record too: the browser may end a hidden page at any time.
		m_loop.Background();
	} else {
		m_loop.Foreground( std::max( 0L, WallSeconds() - m_hiddenSince ) );
		// The time away is not played: no burst of steps on return.
		m_fixed.Reset();
		m_last = -1.0;
	}
}

void WebRunner::Queue( const PixelTouch &touch ) {
	eng::Director *director = eng::Director::Get();
	director->GetTouchDispatcher().Queue( touch.phase, 0,
		eng::OnTouchGrid( director->PixelToDesign( m_touchView, touch.x, touch.y ) ) );
}

void WebRunner::TakeMapping() {
	// Between touches the mapping follows the page; a touch keeps the one it
	// began with, so a toolbar that hides mid-drag (the page grows under the
	// finger) or a new canvas density does not move the finger's design point.
	if ( !m_touch.Active() ) {
		m_touchRatio = m_pixelRatio;
		m_touchView = eng::Director::Get()->GetViewport();
	}
}

void WebRunner::StepInGesture() {
	// A replay's steps keep their own pace; live play takes the step now,
	// unless one already ran ahead (the touch then waits for the next frame).
	if ( Replaying() || m_stopped || !m_fixed.TakeEarly() ) {
		return;
	}
	shell::Gesture( true );
	m_stopped = !StepOnce();
	shell::Gesture( false );
	Draw( false );
}

void WebRunner::TakeRecordBack() {
	// The last tab played owns the record: a touch here after another tab
	// took it makes this run the record again.
	if ( m_livePlay && m_launched && !m_recorder.Stopped() && m_store.Yielded() ) {
		m_store.TakeBack( m_recorder.Text() );
	}
}

void WebRunner::Finger( int phase, long id, float x, float y ) {
	TakeMapping();
	// CSS pixels to the canvas's.
	x *= m_touchRatio;
	y *= m_touchRatio;
	PixelTouch t;
	const bool taken = phase == 0 ? m_touch.FingerDown( id, x, y, t )
		: phase == 1			  ? m_touch.FingerMove( id, x, y, t )
								  : m_touch.FingerUp( id, x, y, phase == 3, t );
	if ( taken && m_launched && !m_background ) {
		if ( phase == 0 ) {
			TakeRecordBack();
		}
		Queue( t );
		if ( t.phase == eng::TouchPhase::Ended ) {
			StepInGesture();
		}
	}
}

void WebRunner::Mouse( int phase, int button, float x, float y ) {
	TakeMapping();
	x *= m_touchRatio;
	y *= m_touchRatio;
	PixelTouch t;
	const bool taken = phase == 0 ? m_touch.MouseDown( button == 0, x, y, t )
		: phase == 1			  ? m_touch.MouseMove( x, y, t )
								  : m_touch.MouseUp( button == 0, x, y, t );
	if ( taken && m_launched && !m_background ) {
		if ( phase == 0 ) {
			TakeRecordBack();
		}
		Queue( t );
		if ( t.phase == eng::TouchPhase::Ended ) {
			StepInGesture();
		}
	}
}

std::string WebRunner::DumpsJson() const {
	std::string out = "[";
	for ( size_t i = 0; i < m_dumps.size(); ++i ) {
		out += ( i > 0 ? "," : "" ) + eng::StateDump::JsonString( m_dumps[i] );
	}
	return out + "]";
}

} // namespace plat
