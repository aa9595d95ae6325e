#include "platform/sdl/WindowRunner.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FixedStep.h"
#include "engine/FrameStats.h"
#include "engine/Printable.h"
#include "engine/RenderList.h"
#include "engine/StateDump.h"
#include "engine/TextureCache.h"
#include "platform/common/FrameLoop.h"
#include "platform/common/RunRecord.h"
#include "platform/common/StdoutDump.h"
#include "platform/desktop/RunFiles.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/Screenshot.h"
#include "platform/sdl/SdlQuadRenderer.h"
#include "platform/sdl/SdlTouchInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/resource.h>

namespace plat {

namespace {

const float kDesignWidth = eng::kDesignWidth;
const float kDesignHeight = eng::kDesignHeight;
// The bars beside the design area are a shade off black, so the design
// area's own black stays visible as the game's.
const SDL_Color kBarColour = { 24, 24, 24, 255 };

// Where no display answers (a login over SSH, say), SDL falls back to
// drawing off screen: the window is never seen and the game would run unseen
// until it is killed. That driver is taken only when SDL_VIDEODRIVER names it.
bool DrawsOffScreenUnasked() {
	const char *current = SDL_GetCurrentVideoDriver();
	const std::string driver = current != nullptr ? current : "";
	if ( driver != "offscreen" && driver != "dummy" ) {
		return false;
	}
	const char *asked = std::getenv( "SDL_VIDEODRIVER" );
	return asked == nullptr || std::string( asked ).find( driver ) == std::string::npos;
}

void SayNoDisplay() {
	const char *x11 = std::getenv( "DISPLAY" );
	const char *wayland = std::getenv( "WAYLAND_DISPLAY" );
	const bool none = ( x11 == nullptr || *x11 == '\0' ) && ( wayland == nullptr || *wayland == '\0' );
	if ( none ) {
		std::fprintf( stderr, "felbrook: there is no display to open a window on (neither DISPLAY nor "
							  "WAYLAND_DISPLAY is set, as in a login over SSH)" );
	} else {
		std::fprintf( stderr, "felbrook: no display answered (DISPLAY=%s, WAYLAND_DISPLAY=%s)",
			eng::Printable( x11 != nullptr ? x11 : "" ).c_str(),
			eng::Printable( wayland != nullptr ? wayland : "" ).c_str() );
	}
	std::fprintf( stderr, "; play on a desktop, or run the game without a window with --headless\n" );
}

const char *PhaseName( eng::TouchPhase phase ) {
	switch ( phase ) {
		case eng::TouchPhase::Began:
			return "began";
		case eng::TouchPhase::Moved:
			return "moved";
		case eng::TouchPhase::Ended:
			return "ended";
		default:
			return "cancelled";
	}
}

// A record that failed to play back and could not be set aside stays the
// newest: the game that starts again after it is told its path, so that it
// starts afresh instead of failing on it again, and again.
const char *const kLeftRunVariable = "FELBROOK_LEFT_RUN";

// The desktop's last run: the newest record under runs/, held by this copy.
class RunsFolder : public LastRunPlace {
public:
	explicit RunsFolder( RunFiles &runs ) : m_runs( runs ) {}
	// The newest record, judged; one that cannot come back for a fault of
	// its own is set aside.
	RunJudgement Judge( int language );
	const std::string &Path() const { return m_path; }

	bool SetAside( const RunJudgement &, const std::string &why ) override {
		return m_runs.SetAsideSaying( m_path, why );
	}
	void SayBack( const RunJudgement &run, long frame ) override {
		if ( run.cut ) {
			std::fprintf( stderr, "felbrook: the last run's record was cut after its last save; it comes back there\n" );
		}
		std::fprintf( stderr, "felbrook: the last run is back at frame %ld\n", frame );
	}
	void Continue( const RunJudgement & ) override { m_runs.Continue( m_path ); }

private:
	RunFiles &m_runs;
	std::string m_path;
};

RunJudgement RunsFolder::Judge( int language ) {
	std::string text;
	const char *left = std::getenv( kLeftRunVariable );
	const std::string leftPath = left != nullptr ? left : "";
	unsetenv( kLeftRunVariable );
	if ( !m_runs.ReadLast( text, m_path ) ) {
		return RunJudgement();
	}
	if ( !leftPath.empty() && leftPath == m_path ) {
		std::fprintf( stderr, "felbrook: the last run's record %s is left as it is; the game starts afresh\n",
			eng::Printable( m_path ).c_str() );
		return RunJudgement();
	}
	// Another copy of the game that plays it now holds it: its run stays its own.
	std::string error;
	if ( !m_runs.Claim( m_path, error ) ) {
		std::fprintf( stderr, "felbrook: the last run's record is not restored: %s; this copy starts a run of its own\n",
			eng::Printable( error ).c_str() );
		return RunJudgement();
	}
	// Read again now that it is held: the other copy may have written to it.
	const std::string claimed = m_path;
	if ( !m_runs.ReadLast( text, m_path ) || m_path != claimed ) {
		return RunJudgement();
	}
	return LastRunJudged( text, language, *this );
}

float PickWindowScale( const Options &options ) {
	if ( options.windowScale > 0.0f ) {
		return options.windowScale;
	}
	SDL_Rect usable;
	if ( SDL_GetDisplayUsableBounds( 0, &usable ) == 0 ) {
		return WindowScaleForScreen( usable.h );
	}
	SDL_DisplayMode mode;
	return SDL_GetDesktopDisplayMode( 0, &mode ) == 0 ? WindowScaleForScreen( mode.h ) : 1.0f;
}

// The step's own thread: its CPU time and how often the system took the
// core from it. Beside the step's wall time it tells whether a slow step was
// the game's code or the machine's other threads (here the software GL
// rasteriser's and the display server's). A frame can afford the two calls.
struct StepProbe {
	double cpuMicros = 0.0;
	long switches = 0;

	static StepProbe Now() {
		StepProbe p;
		struct timespec cpu {};
		if ( clock_gettime( CLOCK_THREAD_CPUTIME_ID, &cpu ) == 0 ) {
			p.cpuMicros = static_cast<double>( cpu.tv_sec ) * 1e6 + static_cast<double>( cpu.tv_nsec ) / 1e3;
		}
		struct rusage usage {};
		if ( getrusage( RUSAGE_THREAD, &usage ) == 0 ) {
			p.switches = usage.ru_nivcsw;
		}
		return p;
	}
};

// Everything the loop needs, owned in one place so every exit path tidies up.
class Window : public FrameLoop::Output {
public:
	Window( const Options &options, eng::Application &app ) : m_options( options ), m_app( app ) {
		const char *log = std::getenv( "FELBROOK_LOG_EVENTS" );
		m_logEvents = log != nullptr && log[0] != '\0' && log[0] != '0';
	}
	~Window() override;
	bool Open();
	void StepBegins() override {
		if ( m_options.stats ) {
			m_stepStart = StepProbe::Now();
		}
	}
	void StepEnds( eng::FrameStats &stats ) override {
		if ( m_options.stats ) {
			const StepProbe end = StepProbe::Now();
			stats.AddStepCpu( end.cpuMicros - m_stepStart.cpuMicros, end.switches != m_stepStart.switches );
		}
	}
	int Run( const WindowPlay &play );

	bool Dump( const std::string &line, const eng::ReplayEvent &e ) override;
	bool Shot( const eng::ReplayEvent &e ) override;

private:
	void HandleEvent( const SDL_Event &e );
	bool QuitDuringRestore();
	void HandleWindowEvent( const SDL_WindowEvent &e );
	void EnterBackground();
	void EnterForeground();
	void ToggleFullscreen();
	WindowMetrics Metrics() const;
	void LoadSharpPictures( float scale );
	void Draw( SdlQuadRenderer &quads );
	void DrawBars();

	const Options &m_options;
	eng::Application &m_app;
	SDL_Window *m_window = nullptr;
	SDL_Renderer *m_renderer = nullptr;
	bool m_videoStarted = false;
	bool m_vsync = false;
	bool m_quit = false;
	bool m_background = false;
	bool m_logEvents = false;
	// The window lost what it showed (shown again, uncovered, resized): draw
	// even if no logic step ran.
	bool m_repaint = true;
	long m_backgroundSince = 0; // wall clock, seconds
	FrameLoop *m_loop = nullptr;
	std::string m_shotFolder;
	SdlTouchInput m_touch;
	eng::RenderList m_list;
	StepProbe m_stepStart;
};

Window::~Window() {
	if ( m_renderer != nullptr ) {
		SDL_DestroyRenderer( m_renderer );
	}
	if ( m_window != nullptr ) {
		SDL_DestroyWindow( m_window );
	}
	// Only what this window started: the audio engine keeps its own part.
	if ( m_videoStarted ) {
		SDL_QuitSubSystem( SDL_INIT_VIDEO | SDL_INIT_EVENTS );
	}
}

bool Window::Open() {
	// The game sees one touch; fingers must not come twice as mouse events.
	SDL_SetHint( SDL_HINT_TOUCH_MOUSE_EVENTS, "0" );
	SDL_SetHint( SDL_HINT_RENDER_SCALE_QUALITY, "linear" );
	if ( SDL_InitSubSystem( SDL_INIT_VIDEO | SDL_INIT_EVENTS ) != 0 ) {
		std::fprintf( stderr, "felbrook: cannot open a window: %s (try --headless)\n", SDL_GetError() );
		return false;
	}
	m_videoStarted = true;
	if ( DrawsOffScreenUnasked() ) {
		SayNoDisplay();
		return false;
	}
	const float scale = PickWindowScale( m_options );
	LoadSharpPictures( scale );
	const int width = static_cast<int>( std::lround( kDesignWidth * scale ) );
	const int height = static_cast<int>( std::lround( kDesignHeight * scale ) );
	// Hidden until the renderer exists: making one may recreate the window,
	// and the hide and show of that must not reach the game as a pause.
	m_window = SDL_CreateWindow( "Felbrook", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
		SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN );
	if ( m_window == nullptr ) {
		std::fprintf( stderr, "felbrook: cannot open a window: %s\n", SDL_GetError() );
		return false;
	}
	SDL_SetWindowMinimumSize( m_window, 180, 320 );
	m_renderer = SDL_CreateRenderer( m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC );
	if ( m_renderer == nullptr ) {
		m_renderer = SDL_CreateRenderer( m_window, -1, SDL_RENDERER_SOFTWARE );
	}
	if ( m_renderer == nullptr ) {
		std::fprintf( stderr, "felbrook: cannot draw in the window: %s\n", SDL_GetError() );
		return false;
	}
	SDL_ShowWindow( m_window );
	SDL_RendererInfo info;
	m_vsync = SDL_GetRendererInfo( m_renderer, &info ) == 0 && ( info.flags & SDL_RENDERER_PRESENTVSYNC ) != 0;
	return true;
}

// The pictures drawn for the window's pixels per design unit, over the
// one-unit ones loaded at start (kept where a denser set is missing).
void Window::LoadSharpPictures( float scale ) {
	const int density = eng::TextureCache::DensityFor( scale );
	if ( density == 1 ) {
		return;
	}
	const bool japanese = m_app.GetCurrentLanguage() == eng::kLanguageJapanese;
	eng::Director::Get()->GetTextureCache().LoadAtlasFile( eng::TextureCache::AtlasIndexPath( japanese ? "ja" : "en", density ) );
}

WindowMetrics Window::Metrics() const {
	WindowMetrics m;
	SDL_GetWindowSize( m_window, &m.windowWidth, &m.windowHeight );
	SDL_GetRendererOutputSize( m_renderer, &m.pixelWidth, &m.pixelHeight );
	m.windowWidth = std::max( m.windowWidth, 1 );
	m.windowHeight = std::max( m.windowHeight, 1 );
	m.pixelWidth = std::max( m.pixelWidth, 1 );
	m.pixelHeight = std::max( m.pixelHeight, 1 );
	return m;
}

void Window::EnterBackground() {
	if ( m_background ) {
		return;
	}
	m_background = true;
	m_backgroundSince = static_cast<long>( std::time( nullptr ) );
	m_touch.Reset();
	m_loop->Background();
	if ( m_logEvents ) {
		std::fprintf( stderr, "felbrook: background\n" );
	}
}

void Window::EnterForeground() {
	if ( !m_background ) {
		return;
	}
	m_background = false;
	m_loop->Foreground( std::max( 0L, static_cast<long>( std::time( nullptr ) ) - m_backgroundSince ) );
	if ( m_logEvents ) {
		std::fprintf( stderr, "felbrook: foreground\n" );
	}
}

void Window::ToggleFullscreen() {
	const bool full = ( SDL_GetWindowFlags( m_window ) & SDL_WINDOW_FULLSCREEN_DESKTOP ) != 0;
	SDL_SetWindowFullscreen( m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP );
}

void Window::HandleWindowEvent( const SDL_WindowEvent &e ) {
	switch ( e.event ) {
		case SDL_WINDOWEVENT_MINIMIZED:
		case SDL_WINDOWEVENT_HIDDEN:
		case SDL_WINDOWEVENT_FOCUS_LOST:
			EnterBackground();
			break;
		case SDL_WINDOWEVENT_RESTORED:
		case SDL_WINDOWEVENT_SHOWN:
		case SDL_WINDOWEVENT_FOCUS_GAINED:
			EnterForeground();
			m_repaint = true;
			break;
		case SDL_WINDOWEVENT_CLOSE:
			m_quit = true;
			break;
		case SDL_WINDOWEVENT_EXPOSED:
		case SDL_WINDOWEVENT_SIZE_CHANGED:
			m_repaint = true;
			break;
		default:
			break;
	}
}

// While a run plays back nothing is shown: a quit (the window closed, a
// SIGTERM, which SDL turns into one) is answered, the rest is dropped, the
// touches and window changes meant nothing to a game not yet on screen.
bool Window::QuitDuringRestore() {
	SDL_Event e;
	while ( SDL_PollEvent( &e ) ) {
		if ( e.type == SDL_QUIT || ( e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE ) ) {
			m_quit = true;
		}
	}
	return m_quit;
}

void Window::HandleEvent( const SDL_Event &e ) {
	if ( e.type == SDL_QUIT ) {
		m_quit = true;
		return;
	}
	if ( e.type == SDL_WINDOWEVENT ) {
		HandleWindowEvent( e.window );
		return;
	}
	if ( e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0 ) {
		ToggleFullscreen();
		return;
	}
	PixelTouch touch;
	if ( !m_touch.Take( e, Metrics(), touch ) ) {
		return;
	}
	eng::Director *director = eng::Director::Get();
	const eng::Vec2 at = eng::OnTouchGrid( director->PixelToDesign( touch.x, touch.y ) );
	director->GetTouchDispatcher().Queue( touch.phase, 0, at );
	if ( m_logEvents ) {
		std::fprintf( stderr, "felbrook: touch %s %.1f %.1f\n", PhaseName( touch.phase ), at.x, at.y );
	}
}

void Window::DrawBars() {
	const eng::Viewport &vp = eng::Director::Get()->GetViewport();
	const eng::Size design = eng::Director::Get()->GetVisibleSize();
	const int left = static_cast<int>( std::lround( vp.x ) );
	const int top = static_cast<int>( std::lround( vp.y ) );
	const int right = static_cast<int>( std::lround( vp.x + design.width * vp.scale ) );
	const int bottom = static_cast<int>( std::lround( vp.y + design.height * vp.scale ) );
	const SDL_Rect bars[4] = {
		{ 0, 0, left, vp.frameHeight },
		{ right, 0, vp.frameWidth - right, vp.frameHeight },
		{ 0, 0, vp.frameWidth, top },
		{ 0, bottom, vp.frameWidth, vp.frameHeight - bottom },
	};
	SDL_SetRenderDrawColor( m_renderer, kBarColour.r, kBarColour.g, kBarColour.b, kBarColour.a );
	for ( const SDL_Rect &r : bars ) {
		if ( r.w > 0 && r.h > 0 ) {
			SDL_RenderFillRect( m_renderer, &r );
		}
	}
}

void Window::Draw( SdlQuadRenderer &quads ) {
	eng::Director *director = eng::Director::Get();
	const WindowMetrics m = Metrics();
	const eng::Viewport &vp = director->GetViewport();
	if ( vp.frameWidth != m.pixelWidth || vp.frameHeight != m.pixelHeight ) {
		director->SetFrameSize( m.pixelWidth, m.pixelHeight );
	}
	director->BuildRenderList( m_list );
	quads.SetViewport( vp.x, vp.y, vp.scale, director->GetVisibleSize().height );
	quads.Present( m_list );
	DrawBars();
	SDL_RenderPresent( m_renderer );
}

int Window::Run( const WindowPlay &play ) {
	eng::Director *director = eng::Director::Get();
	const WindowMetrics m = Metrics();
	director->SetFrameSize( m.pixelWidth, m.pixelHeight );
	const bool watching = !play.replay->events.empty() || !play.replay->notes.empty();
	m_shotFolder = play.replay->folder;
	RunFiles runs( play.dataDir );
	RunRecorder recorder( runs, kMaxRunBytes );
	// A run the machine cut off comes back, unless a replay or the bot plays.
	RunsFolder folder( runs );
	const RunJudgement lastRun = watching || m_options.autoplay ? RunJudgement() : folder.Judge( play.start.language );
	const bool restoring = lastRun.verdict == RunVerdict::Restore;
	const eng::ReplayParseResult &played = restoring ? lastRun.record : *play.replay;
	// A restored run's --frames count from where it comes back.
	FrameLoop loop( played, m_app, *this, restoring ? -1 : RunLength( m_options.frames, played, -1 ) );
	m_loop = &loop;
	if ( restoring ) {
		std::fprintf( stderr, "felbrook: the last run plays back to frame %ld\n", lastRun.info.frame );
		RestoreWatch watch;
		watch.stop = [this] { return QuitDuringRestore(); };
		const RestoreResult back = RestoreLastRun( loop, lastRun, play.live, watch, m_options.frames, recorder, folder );
		if ( back.end == RestoreEnd::Stopped ) {
			// Closed before it came back: the record is as it was, for the next start.
			std::fprintf( stderr, "felbrook: closed while the last run played back; it comes back at the next start\n" );
			return 0;
		}
		if ( back.end != RestoreEnd::Back ) {
			if ( !back.setAside ) {
				setenv( kLeftRunVariable, folder.Path().c_str(), 1 );
			}
			return kStartAgain;
		}
	} else {
		// The attract mode: the bot's touches go to each step, as a player's would.
		if ( !loop.Launch( m_options.autoplay ) || !loop.StartFromItsSpan() ) {
			return 1;
		}
		std::string error;
		if ( watching ) {
			// A replay watched is no run of its own.
		} else if ( runs.StartNew( error ) ) {
			recorder.Begin( play.start );
			loop.Record( &recorder );
		} else {
			std::fprintf( stderr, "felbrook: this run is not recorded: %s\n", eng::Printable( error ).c_str() );
		}
	}
	SdlQuadRenderer quads( m_renderer, director->GetTextureCache() );
	eng::FixedStep fixed( director->GetAnimationInterval() );
	const double frequency = static_cast<double>( SDL_GetPerformanceFrequency() );
	// One step is due at once, so the first frame shown is the first step's
	// and no frame is presented without a step before it; a restored run
	// first shows the frame it was left at.
	const double due = restoring ? 0.0 : director->GetAnimationInterval();
	Uint64 last = SDL_GetPerformanceCounter() - static_cast<Uint64>( due * frequency );
	eng::FrameStats &stats = loop.Stats();
	bool drawn = false;
	bool changed = false; // a logic step ran since the last present
	while ( !m_quit && loop.More() ) {
		SDL_Event e;
		while ( SDL_PollEvent( &e ) ) {
			HandleEvent( e );
		}
		const Uint64 now = SDL_GetPerformanceCounter();
		// Logic runs in whole fixed steps whatever the display's rate.
		const int steps = fixed.Advance( static_cast<double>( now - last ) / frequency );
		last = now;
		for ( int i = 0; i < steps && loop.More(); ++i ) {
			changed = loop.Step().stepped || changed;
		}
		// Without a logic step the frame is the one already shown.
		const bool present = changed || m_repaint;
		if ( present ) {
			Draw( quads );
			stats.AddFrame( quads.LastDrawCalls(), static_cast<int>( m_list.QuadCount() ) );
			// The fill costs a quarter of building a busy frame's list: only
			// for --stats, from every frame's list, already built to be drawn.
			if ( m_options.stats ) {
				stats.AddFill( m_list.FillScreens() );
			}
			stats.AddPresent();
			changed = m_repaint = false;
			if ( !drawn ) {
				drawn = true;
				stats.SetStartupMicros( MicrosSinceProcessStart() );
				if ( play.firstFrameShown ) {
					play.firstFrameShown();
				}
			}
		}
		if ( m_background ) {
			// Nothing runs: look at the events now and then.
			const double spent = static_cast<double>( SDL_GetPerformanceCounter() - now ) / frequency;
			if ( spent < 0.05 ) {
				SDL_Delay( static_cast<Uint32>( ( 0.05 - spent ) * 1000.0 ) );
			}
		} else if ( !present || !m_vsync ) {
			// No display pacing, or nothing was shown to wait on: sleep until
			// the next step is due rather than spin.
			const double spent = static_cast<double>( SDL_GetPerformanceCounter() - now ) / frequency;
			const double wait = fixed.SecondsToNextStep() - spent;
			if ( wait > 0.0 ) {
				SDL_Delay( static_cast<Uint32>( std::ceil( wait * 1000.0 ) ) );
			}
		}
	}
	if ( m_logEvents ) {
		// Where the run ended, for a test to hold its record's replay against.
		std::fprintf( stderr, "felbrook: state %s\n", eng::StateDump::ToJson( loop.Frame() - 1 ).c_str() );
	}
	// Closed: the run is over. Stopped by --frames: it may come back.
	if ( m_quit ) {
		loop.EndRecord();
	} else if ( !loop.SavedAtThisFrame() ) {
		loop.SaveRecord();
	}
	loop.Record( nullptr );
	m_loop = nullptr;
	if ( m_options.stats ) {
		std::printf( "%s\n", stats.ToJson().c_str() );
	}
	if ( loop.Unwritten() > 0 ) {
		std::fprintf( stderr, "felbrook: %d screenshots or dumps could not be written\n", loop.Unwritten() );
		return 1;
	}
	return 0;
}

bool Window::Dump( const std::string &line, const eng::ReplayEvent &e ) {
	return PrintDumpLine( line, e );
}

bool Window::Shot( const eng::ReplayEvent &e ) {
	// The design-size picture of the frame, as headless draws it. A restored
	// run has no shots (a record holding one is set aside unplayed).
	return SaveReplayShot( e, m_shotFolder );
}

} // namespace

float WindowScaleForScreen( int screenHeight ) {
	const float fit = 0.85f * static_cast<float>( screenHeight ) / kDesignHeight;
	return std::max( 1.0f, std::floor( fit * 2.0f ) / 2.0f );
}

int RunWindow( const Options &options, eng::Application &app, const WindowPlay &play ) {
	Window window( options, app );
	if ( !window.Open() ) {
		return 1;
	}
	return window.Run( play );
}

} // namespace plat
