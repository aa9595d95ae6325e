// The run record's reader, judge and a short restore: whatever a record
// file holds, the judge either sets it aside with a printable reason, lets
// it be, or restores it, and a record it restores is bounded (a day of
// frames at most, input only, no input past its last save) and plays back
// without writing a file, within its budget.
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Replay.h"
#include "engine/Scene.h"
#include "platform/common/FrameLoop.h"
#include "platform/common/RunRecord.h"
#include "platform/common/RunRestore.h"
#include "platform/common/RunSnapshot.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// A restore longer than this is left to the tests: a fuzz run stays quick.
const long kMostFramesPlayed = 3000;

class IdleApp : public eng::Application {
public:
	bool ApplicationDidFinishLaunching() override {
		eng::Scene *scene = new eng::Scene();
		scene->Init();
		eng::Director::Get()->RunWithScene( scene );
		return true;
	}
	void ApplicationDidEnterBackground() override { eng::Director::Get()->StopAnimation(); }
	void ApplicationWillEnterForeground() override { eng::Director::Get()->StartAnimation(); }
};

// A restore writes nothing: a shot or dump reaching the output is a fault.
class NoOutput : public plat::FrameLoop::Output {
public:
	bool Dump( const std::string &, const eng::ReplayEvent & ) override { std::abort(); }
	bool Shot( const eng::ReplayEvent & ) override { std::abort(); }
};

bool Printable( const std::string &text ) {
	for ( const char c : text ) {
		if ( static_cast<unsigned char>( c ) < 0x20 || c == 0x7f ) {
			return false;
		}
	}
	return true;
}

void CheckRestorable( const plat::RunJudgement &j, const std::string &text ) {
	const long start = j.info.span != nullptr ? j.info.span->frame : 0;
	if ( j.info.frame < start || j.info.frame - start > plat::kMaxRestoreFrames || text.compare( 0, j.text.size(), j.text ) != 0 ) {
		std::abort();
	}
	for ( const eng::ReplayEvent &e : j.record.events ) {
		if ( e.frame > j.info.frame || e.kind == eng::ReplayKind::Shot || e.kind == eng::ReplayKind::Dump || e.kind == eng::ReplayKind::Quit ) {
			std::abort();
		}
	}
	// A span's game is the whole game's: its restores are left to the tests.
	if ( j.info.frame > kMostFramesPlayed || j.info.span != nullptr ) {
		return;
	}
	eng::Director director;
	IdleApp app;
	NoOutput output;
	plat::FrameLoop loop( j.record, app, output, -1 );
	static_cast<void>( plat::PlayToLastSave( loop, j, plat::LiveServices() ) );
	eng::UseWallClock();
	if ( loop.Frame() > j.info.frame ) {
		std::abort();
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput( const uint8_t *data, size_t size ) {
	const std::string text( reinterpret_cast<const char *>( data ), size );
	// Judged as this build's, in its own language, just after its last save,
	// so that the fuzzer reaches the records that would be restored.
	plat::RunInfo info;
	std::string why;
	const eng::ReplayParseResult parsed = eng::ParseReplay( plat::CompleteLines( text ) );
	const bool read = parsed.ok && plat::ReadRunInfo( parsed, info, why );
	const long now = read ? info.savedAt + 10 : 1800000000;
	const plat::RunJudgement j = plat::JudgeRun( text, read ? info.start.build : "b", info.start.language, now );
	if ( !Printable( j.why ) || ( j.verdict == plat::RunVerdict::SetAside && j.why.empty() ) ) {
		std::abort();
	}
	if ( j.verdict == plat::RunVerdict::Restore ) {
		CheckRestorable( j, text );
	}
	return 0;
}
