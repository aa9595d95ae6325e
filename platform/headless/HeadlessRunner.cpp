#include "platform/headless/HeadlessRunner.h"

#include "app/AutoPlayer.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Printable.h"
#include "engine/RenderList.h"
#include "engine/Replay.h"
#include "engine/StateDump.h"
#include "platform/common/FrameLoop.h"
#include "platform/common/StdoutDump.h"
#include "platform/desktop/RunFiles.h"
#include "platform/headless/Screenshot.h"

#include <cstdio>

namespace plat {

namespace {

// Frames of a run with neither --frames nor a replay.
const long kDefaultFrames = 600;

// Dump lines go to stdout, shots to PNG files; the frame's quads are counted
// for --stats (and the first frame always, for the start-up time).
class HeadlessOutput : public FrameLoop::Output {
public:
	HeadlessOutput( bool stats, const std::string &shotFolder ) : m_statsWanted( stats ), m_shotFolder( shotFolder ) {}
	void SetLoop( FrameLoop &loop ) { m_loop = &loop; }

	// Nothing is drawn here: the list is built for the first frame (the
	// start-up time) and, for --stats, on a sample of frames, since building
	// it costs more than the step.
	void Stepped( long frame ) override {
		const bool sampled = m_statsWanted && eng::FrameStats::IsSampled( frame );
		if ( !sampled && m_firstFrameDrawn ) {
			return;
		}
		eng::FrameStats &stats = m_loop->Stats();
		eng::Director::Get()->BuildRenderList( m_list );
		if ( m_statsWanted ) {
			stats.AddFrame( m_list.DrawCalls(), static_cast<int>( m_list.QuadCount() ) );
			stats.AddFill( m_list.FillScreens() );
		}
		if ( !m_firstFrameDrawn ) {
			m_firstFrameDrawn = true;
			stats.SetStartupMicros( MicrosSinceProcessStart() );
		}
	}

	bool Dump( const std::string &line, const eng::ReplayEvent &e ) override { return PrintDumpLine( line, e ); }

	bool Shot( const eng::ReplayEvent &e ) override { return SaveReplayShot( e, m_shotFolder ); }

private:
	FrameLoop *m_loop = nullptr;
	eng::RenderList m_list;
	bool m_statsWanted;
	std::string m_shotFolder;
	bool m_firstFrameDrawn = false;
};

} // namespace

bool LoadReplayFile( const std::string &path, eng::ReplayParseResult &replay ) {
	replay = eng::ReplayParseResult();
	replay.ok = true;
	if ( path.empty() ) {
		return true;
	}
	replay = eng::LoadReplay( path );
	if ( !replay.ok && replay.errorLine == 0 ) {
		std::fprintf( stderr, "felbrook: replay: %s\n", eng::Printable( replay.error, 400 ).c_str() );
		return false;
	}
	if ( !replay.ok ) {
		std::fprintf( stderr, "felbrook: replay %s, line %d: %s\n", eng::Printable( path ).c_str(), replay.errorLine,
			eng::Printable( replay.error ).c_str() );
		return false;
	}
	return true;
}

int RunHeadless( const Options &options, const eng::ReplayParseResult &replay, eng::Application &app,
	const RunStart &start ) {
	HeadlessOutput output( options.stats, replay.folder );
	FrameLoop loop( replay, app, output, RunLength( options.frames, replay, kDefaultFrames ) );
	output.SetLoop( loop );
	if ( !loop.Launch( options.autoplay ) ) {
		return 1;
	}
	if ( !loop.StartFromItsSpan() ) {
		return 1;
	}
	RunFiles file( "" );
	RunRecorder recorder( file, kMaxRunBytes );
	if ( !options.recordFile.empty() ) {
		file.Continue( options.recordFile );
		std::string error;
		if ( !file.Replace( "", error ) ) {
			std::fprintf( stderr, "felbrook: --record %s: %s\n", eng::Printable( options.recordFile ).c_str(),
				eng::Printable( error ).c_str() );
			return 2;
		}
		recorder.Begin( start );
		loop.Record( &recorder );
	}
	while ( loop.Step().more ) {
	}
	loop.SaveRecord();
	loop.Record( nullptr );
	if ( const AutoPlayer *bot = loop.Bot() ) {
		// Where the bot got to, for whoever watches it play.
		std::printf( "%s\n", eng::StateDump::ToJson( loop.Frame() - 1 ).c_str() );
		std::fprintf( stderr, "felbrook: the bot played %d games: %d drags (%d given up), %d sand-clock taps, %d obstruction taps\n",
			bot->GetGamesStarted(), bot->GetDrags(), bot->GetAbortedDrags(), bot->GetSandTaps(), bot->GetObstructionTaps() );
	}
	if ( options.stats ) {
		std::printf( "%s\n", loop.Stats().ToJson().c_str() );
	}
	if ( std::fflush( stdout ) != 0 || std::ferror( stdout ) ) {
		std::fprintf( stderr, "felbrook: could not write the run's output\n" );
		return 1;
	}
	if ( loop.Unwritten() > 0 ) {
		std::fprintf( stderr, "felbrook: %d screenshots or dumps could not be written\n", loop.Unwritten() );
		return 1;
	}
	return 0;
}

} // namespace plat
