// A run's record: its header and marks read back, its settings text survives
// the one-line note whatever it holds, and the last record is judged for
// coming back: this build's, saved in play within a day, neither ended nor
// at the title; another build's or a damaged one is set aside.

#include "platform/common/RunRecord.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Replay.h"
#include "engine/Scene.h"
#include "platform/common/FrameLoop.h"
#include "platform/common/RunRestore.h"
#include "platform/desktop/RunFiles.h"
#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

// Gives the names in `folder` in whatever order the system hands them out, leaving out `.`, `..`
// and other dot files. A folder that cannot be opened gives an empty list, so a caller sees
// missing names rather than an error.
std::vector<std::string> TempDirList( const std::string &folder ) {
	std::vector<std::string> names;
	DIR *d = opendir( folder.c_str() );
	while ( d != nullptr ) {
		const dirent *e = readdir( d );
		if ( e == nullptr ) {
			break;
		}
		if ( e->d_name[0] != '.' ) {
			names.push_back( e->d_name );
		}
	}
	if ( d != nullptr ) {
		closedir( d );
	}
	return names;
}

// A record store held in a string, so a test can look at what was kept. `m_appends` counts the
// writes taken, and `m_full` makes each write fail with `m_error` as its reason.
class MemoryStore : public plat::RunStore {
public:
	bool Append( const std::string &text, std::string &error ) override {
		if ( m_full ) {
			error = m_error;
			return false;
		}
		m_text += text;
		++m_appends;
		return true;
	}
	bool Replace( const std::string &text, std::string &error ) override {
		m_text.clear();
		// Append is virtual, so in a store that overrides it a Replace is counted and refused by
		// the same rule as an append.
		return Append( text, error );
	}
	std::string m_text;
	int m_appends = 0;
	bool m_full = false;
	std::string m_error = "full";
};

// The "now" that made-up records are judged at, fixed so ages come out the same on each run. Their
// start clock, 1799999000, lies 1000 s before it, and the default save time, `kNow - 60`, is the
// 1799999940 the damaged cases look for in the text.
const long kNow = 1800000000;

// A record as the game writes it: header, input, saves at frames 120 and 240.
std::string Record( const std::string &build = "1.0.0+abc", bool atTitle = false, long savedAt = kNow - 60,
	int language = 8 ) {
	MemoryStore store;
	plat::RunRecorder recorder( store, 1 << 20 );
	// The settings hold what could break a one-line note: line ends, a `#` like the one that
	// starts a mark, a backslash, a tab and a control byte.
	recorder.Begin( { build, language, 1799999000, "BGMVolume = 0.25\n# a \\ comment\n\t\x01 end\n" } );
	eng::ReplayEvent e;
	e.frame = 30;
	e.kind = eng::ReplayKind::Down;
	// 180.0625 is 180 and 1/16, which a float holds exactly, so the reading test can compare with
	// EXPECT_EQ instead of a tolerance.
	e.location = eng::Vec2( 180.0625f, 320.0f );
	recorder.Input( e );
	recorder.Save( 120, savedAt, atTitle, 0x8c1e0f5a9b3d7e21ULL );
	recorder.Save( 240, savedAt, atTitle, 0x8c1e0f5a9b3d7e21ULL );
	return store.m_text;
}

// `text` with the first `from` replaced by `to`.
std::string With( std::string text, const std::string &from, const std::string &to ) {
	// A text that is not found fails the test here and comes back unchanged. Without that check
	// `replace` would throw on npos, and a case meant to be damaged could pass for a good record.
	const size_t at = text.find( from );
	EXPECT_NE( at, std::string::npos ) << from;
	return at == std::string::npos ? text : text.replace( at, from.size(), to );
}

// A record in play saved every 2 s for `frames` frames.
std::string LongRecord( long frames ) {
	MemoryStore store;
	// The limit is 64 MiB rather than the 1 MiB used elsewhere, so a whole day of saves is not cut
	// off by length before its frame count can be judged.
	plat::RunRecorder recorder( store, 64 << 20 );
	recorder.Begin( { "1.0.0+abc", 8, 1799999000, "" } );
	// The last save falls on `frames` itself when that is a multiple of the save interval. This
	// lets the cases stand exactly on the longest allowed play and one interval past it.
	for ( long f = plat::kSaveEveryFrames; f <= frames; f += plat::kSaveEveryFrames ) {
		recorder.Save( f, kNow - 60, false, 1 );
	}
	return store.m_text;
}

} // namespace

TEST( RunRecord, TheHeaderAndTheLastSaveReadBackFromAReplayOfIt ) {
	const std::string text = Record();
	const eng::ReplayParseResult replay = eng::ParseReplay( text );
	ASSERT_TRUE( replay.ok ) << replay.error;
	// Only the touch counts as an event. The header, settings and save marks travel in the same
	// text without being played.
	ASSERT_EQ( replay.events.size(), 1u );
	EXPECT_EQ( replay.events[0].location.x, 180.0625f );
	plat::RunInfo info;
	std::string why;
	ASSERT_TRUE( plat::ReadRunInfo( replay, info, why ) ) << why;
	EXPECT_EQ( info.start.build, "1.0.0+abc" );
	EXPECT_EQ( info.start.language, 8 );
	EXPECT_EQ( info.start.clock, 1799999000 );
	EXPECT_EQ( info.start.settings, "BGMVolume = 0.25\n# a \\ comment\n\t\x01 end\n" );
	// Of the saves at 120 and 240 the later one is reported.
	EXPECT_EQ( info.frame, 240 );
	EXPECT_EQ( info.savedAt, kNow - 60 );
	EXPECT_EQ( info.stateHash, 0x8c1e0f5a9b3d7e21ULL );
	EXPECT_FALSE( info.atTitle );
	EXPECT_FALSE( info.ended );
	EXPECT_EQ( text.find( '\t' ), std::string::npos ) << "the settings note stays on its line";
}

// Fills a record limited to 400 bytes until the recorder gives up, then checks that the end mark
// still fitted within the limit.
TEST( RunRecord, SavesHandOnlyTheNewLinesAndAFullRecordStopsSayingSo ) {
	MemoryStore store;
	plat::RunRecorder recorder( store, 400 );
	recorder.Begin( { "b", 0, 1, "" } );
	recorder.Save( 0, kNow, false, 1 );
	const std::string first = store.m_text;
	eng::ReplayEvent e;
	e.kind = eng::ReplayKind::Move;
	// Each turn adds one move and one save on the next frame. The bound of 40 only keeps the loop
	// finite, and the check after it makes sure the limit was what ended it.
	for ( e.frame = 1; e.frame < 40 && !recorder.Stopped(); ++e.frame ) {
		recorder.Input( e );
		recorder.Save( e.frame + 1, kNow, false, 1 );
	}
	EXPECT_TRUE( recorder.Stopped() );
	EXPECT_LE( store.m_text.size(), 400u );
	EXPECT_EQ( store.m_text.compare( 0, first.size(), first ), 0 ) << "appended, never rewritten";
	// The recorder's own copy and the store agree to the byte, the end mark included.
	EXPECT_EQ( store.m_text, recorder.Text() );
	const std::string end = "#! end too-long\n";
	ASSERT_GE( store.m_text.size(), end.size() );
	EXPECT_EQ( store.m_text.substr( store.m_text.size() - end.size() ), end );
	// Build, language and time all match here, so the end mark is the only thing left that can
	// keep this record from coming back.
	const plat::RunJudgement judged = plat::JudgeRun( store.m_text, "b", 0, kNow );
	EXPECT_EQ( judged.verdict, plat::RunVerdict::None ) << "a cut-off record does not come back";
	// Once stopped, a further save must not reach the store at all, or lines would follow the end
	// mark.
	const int appends = store.m_appends;
	recorder.Save( 99, kNow, false, 1 );
	EXPECT_EQ( store.m_appends, appends );
}

TEST( RunRecord, AStoreThatRefusesKeepsNothingAndTheGameGoesOn ) {
	MemoryStore store;
	store.m_full = true;
	plat::RunRecorder recorder( store, 1 << 20 );
	recorder.Begin( { "b", 0, 1, "" } );
	recorder.Save( 1, kNow, false, 1 );
	// Behind() tells that the recorder holds lines the store has not taken. The refusal itself
	// neither throws nor stops the caller.
	EXPECT_TRUE( recorder.Behind() );
	EXPECT_TRUE( store.m_text.empty() );
}

TEST( RunRecord, OnlyAnInterruptedRunOfThisBuildYoungerThanADayComesBack ) {
	const std::string good = Record();
	struct Case {
		const char *name;
		std::string text;
		plat::RunVerdict verdict;
	};
	// None is for a sound record with nothing to bring back, SetAside for one that is damaged or
	// from another build. The numbers sit just past their limits: 86401 is a day of 86400 s plus
	// one, 361 is the last save at 240 plus the 120-frame interval plus one, and 4294967296 is
	// 2^32, the first second an unsigned 32-bit clock cannot hold. A last line without its line
	// end counts as cut off and is forgiven, while a bad line that is complete is damage.
	const Case cases[] = {
		{ "this build's, in play", good, plat::RunVerdict::Restore },
		{ "a save cut off in its last line", good + "#! at 300 18", plat::RunVerdict::Restore },
		{ "no record", "", plat::RunVerdict::None },
		{ "another build's", Record( "0.9.0+old" ), plat::RunVerdict::SetAside },
		{ "at the title", Record( "1.0.0+abc", true ), plat::RunVerdict::None },
		{ "ended by quitting", good + "#! end quit 240\n", plat::RunVerdict::None },
		{ "older than a day", Record( "1.0.0+abc", false, kNow - 86401 ), plat::RunVerdict::None },
		{ "saved in the future", Record( "1.0.0+abc", false, kNow + 3600 ), plat::RunVerdict::None },
		{ "never saved", good.substr( 0, good.find( "#! at" ) ), plat::RunVerdict::None },
		{ "a bad line", good + "250 jump\n", plat::RunVerdict::SetAside },
		{ "a bad mark", good + "#! at 300 x play 0\n", plat::RunVerdict::SetAside },
		// Damage found before anything is played: marks past what the play
		// reached, numbers out of range, a record that would write files.
		{ "a save far past the play (huge)", good + "#! at 100000000000 1799999990 play 0000000000000000\n", plat::RunVerdict::SetAside },
		{ "a save far past the play", good + "#! at 99999999 1799999990 play 0000000000000000\n", plat::RunVerdict::SetAside },
		{ "a save just past the next one due", good + "#! at 361 1799999990 play 0000000000000000\n", plat::RunVerdict::SetAside },
		{ "a save going back", good + "#! at 200 1799999990 play 0000000000000000\n", plat::RunVerdict::SetAside },
		{ "a save behind the input before it", good + "250 down 1 1\n#! at 240 1799999990 play 0000000000000000\n", plat::RunVerdict::SetAside },
		{ "a save past a day of play", LongRecord( plat::kMaxRestoreFrames + plat::kSaveEveryFrames ), plat::RunVerdict::SetAside },
		{ "a save's wall clock far in the past", With( good, "#! at 240 1799999940", "#! at 240 -9223372036854775808" ), plat::RunVerdict::SetAside },
		{ "a save's wall clock past 2106", With( good, "#! at 240 1799999940", "#! at 240 4294967296" ), plat::RunVerdict::SetAside },
		{ "a start clock that overflows", With( good, "#! clock 1799999000", "#! clock 9223372036854775807" ), plat::RunVerdict::SetAside },
		{ "an end past the last frame", good + "#! end quit 99999999999\n", plat::RunVerdict::SetAside },
		{ "a shot in it", good + "240 shot SHOT-WRITTEN.png\n", plat::RunVerdict::SetAside },
		{ "a dump in it", good + "100 dump\n", plat::RunVerdict::SetAside },
		{ "a quit in it", good + "240 quit\n", plat::RunVerdict::SetAside },
		{ "another format", "#! felbrook-run 2\n" + good.substr( good.find( '\n' ) + 1 ), plat::RunVerdict::SetAside },
		{ "no header", "30 down 1 1\n#! at 40 1799999999 play 0000000000000000\n", plat::RunVerdict::SetAside },
		{ "a bad settings note", good + "#! settings ends in \\\n", plat::RunVerdict::SetAside },
		{ "in another language", Record( "1.0.0+abc", false, kNow - 60, 0 ), plat::RunVerdict::None },
		{ "a day of play", LongRecord( plat::kMaxRestoreFrames ), plat::RunVerdict::Restore },
	};
	for ( const Case &c : cases ) {
		SCOPED_TRACE( c.name );
		const plat::RunJudgement j = plat::JudgeRun( c.text, "1.0.0+abc", 8, kNow );
		EXPECT_EQ( j.verdict, c.verdict ) << j.why;
		// Whatever does not come back must say why. The empty text is the exception, since there
		// was no run to speak of.
		if ( c.verdict != plat::RunVerdict::Restore && !c.text.empty() ) {
			EXPECT_FALSE( j.why.empty() );
		}
	}
}

TEST( RunFiles, TheNewestRecordIsTheLastTwentyAreKeptAndOneSetAsideStaysBesideThem ) {
	TempDir dir;
	ASSERT_EQ( std::system( ( "mkdir -p " + dir.File( "runs" ) ).c_str() ), 0 );
	// 25 older runs, one of them set aside, and something that is no run.
	for ( int i = 0; i < 25; ++i ) {
		char name[64];
		// The two-digit number sits in the seconds of the name, so sorting by name gives the order
		// of starting. Number 3 carries the ending of a record set aside.
		std::snprintf( name, sizeof( name ), "runs/run-20260101T0000%02dZ-1.txt%s", i, i == 3 ? ".bad-x" : "" );
		std::ofstream( dir.File( name ) ) << "run " << i << "\n";
	}
	std::ofstream( dir.File( "runs/notes.txt" ) ) << "mine\n";
	plat::RunFiles runs( dir.Path() );
	std::string text, path;
	ASSERT_TRUE( runs.ReadLast( text, path ) );
	// Number 24 has the latest name. The file notes.txt is not taken for a record, although it was
	// written last.
	EXPECT_EQ( text, "run 24\n" );
	std::string error;
	ASSERT_TRUE( runs.StartNew( error ) ) << error;
	EXPECT_TRUE( runs.Append( "#! a\n", error ) ) << error;
	EXPECT_TRUE( runs.Append( "#! b\n", error ) ) << error;
	// Joins the names with one space after each, so counting spaces counts files. None of the
	// names holds a space itself.
	const std::string names = [&] {
		std::string all;
		for ( const std::string &n : TempDirList( dir.File( "runs" ) ) ) {
			all += n + " ";
		}
		return all;
	}();
	// The new run and numbers 6 to 24 make the twenty, so 0 to 5 are gone, the one set aside as
	// number 3 among them. Files that are not runs are neither counted nor removed.
	EXPECT_EQ( std::count( names.begin(), names.end(), ' ' ), 21 ) << names; // 20 runs and notes.txt
	EXPECT_EQ( names.find( "run-20260101T000005Z" ), std::string::npos ) << "the oldest went: " << names;
	EXPECT_NE( names.find( "run-20260101T000006Z" ), std::string::npos ) << names;
	EXPECT_NE( names.find( "notes.txt" ), std::string::npos );
	ASSERT_TRUE( runs.ReadLast( text, path ) );
	EXPECT_EQ( path, runs.Path() );
	EXPECT_EQ( text, "#! a\n#! b\n" );
	EXPECT_TRUE( runs.Replace( "#! c\n", error ) ) << error;
	EXPECT_TRUE( runs.Append( "#! d\n", error ) ) << error;
	ASSERT_TRUE( runs.ReadLast( text, path ) );
	// Replace drops the earlier lines, and the next append carries on after the new text in the
	// same file.
	EXPECT_EQ( text, "#! c\n#! d\n" );
	std::string where;
	ASSERT_TRUE( runs.SetAside( path, where, error ) ) << error;
	// The five characters compared after the path are `.bad-`. What follows them is left open.
	EXPECT_EQ( where.compare( 0, path.size() + 5, path + ".bad-" ), 0 ) << where;
	ASSERT_TRUE( runs.ReadLast( text, path ) );
	EXPECT_EQ( text, "run 24\n" ) << "a record set aside is not the last run";
}

TEST( RunRecord, ASaveCutShortAfterInputComesBackAtItsLastGoodSave ) {
	// A full disk or a kill kept input past the last save, never its mark.
	const std::string good = Record();
	// The good record ends with its save at 240, so the input at 300 and 310 has no save after it
	// to check the play against.
	const plat::RunJudgement j = plat::JudgeRun( good + "300 down 1 1\n310 up 1 1\n", "1.0.0+abc", 8, kNow );
	ASSERT_EQ( j.verdict, plat::RunVerdict::Restore ) << j.why;
	EXPECT_TRUE( j.cut );
	EXPECT_EQ( j.text, good ) << "restored to its last save, the input after it dropped";
	EXPECT_EQ( j.info.frame, 240 );
	// The one event left is the touch at frame 30.
	ASSERT_EQ( j.record.events.size(), 1u );
	EXPECT_FALSE( plat::JudgeRun( good, "1.0.0+abc", 8, kNow ).cut );
}

// Fails the writes it is told to, keeping nothing of them, as a store must.
class FlakyStore : public MemoryStore {
public:
	// Refuses the next `m_failures` writes, counting down, and then behaves as the plain store. A
	// test can so let a store fail and recover without touching it in between.
	bool Append( const std::string &text, std::string &error ) override {
		if ( m_failures > 0 ) {
			--m_failures;
			error = m_error;
			return false;
		}
		return MemoryStore::Append( text, error );
	}
	int m_failures = 0;
	FlakyStore() { m_error = "No space left on device"; }
};

TEST( RunRecord, AFullStoreIsSaidOnceAndTheRecordIsKeptWholeOnceItCanBeWrittenAgain ) {
	FlakyStore store;
	plat::RunRecorder recorder( store, 1 << 20 );
	recorder.Begin( { "b", 0, 1, "" } );
	recorder.Save( 120, kNow, false, 1 );
	const std::string kept = store.m_text;
	store.m_failures = 50;
	testing::internal::CaptureStderr();
	eng::ReplayEvent e;
	e.kind = eng::ReplayKind::Move;
	// The loop runs 59 times, for f = 121, 241 and so on up to 7081, which is more than the 50
	// refusals, so the store recovers before it ends.
	for ( long f = 121; f <= 120 * 60; f += 120 ) {
		e.frame = f;
		recorder.Input( e );
		// 121 + 119 is 240, so the saves stay on multiples of 120 and each follows the input of
		// its own turn, as the judging demands.
		recorder.Save( f + 119, kNow, false, 1 );
	}
	const std::string said = testing::internal::GetCapturedStderr();
	// The first and last place found are the same, so the message is not repeated for each refused
	// save.
	EXPECT_EQ( said.find( "could not keep this run's record" ), said.rfind( "could not keep this run's record" ) ) << said;
	EXPECT_NE( said.find( "No space left on device" ), std::string::npos ) << said;
	EXPECT_NE( said.find( "kept again" ), std::string::npos ) << said;
	EXPECT_FALSE( recorder.Stopped() );
	EXPECT_FALSE( recorder.Behind() );
	EXPECT_EQ( store.m_text, recorder.Text() ) << "every line once, in order";
	EXPECT_EQ( store.m_text.compare( 0, kept.size(), kept ), 0 );
	// The refused stretch left no gap or doubled line, or the judging would not accept the record.
	EXPECT_EQ( plat::JudgeRun( store.m_text, "b", 0, kNow ).verdict, plat::RunVerdict::Restore );
}

TEST( RunFiles, AWriteCutShortByAFullDiskLeavesTheRecordAtItsLastWholePieceAndTheRetryKeepsNoByteTwice ) {
	TempDir dir;
	plat::RunFiles runs( dir.Path() );
	std::string error;
	ASSERT_TRUE( runs.StartNew( error ) ) << error;
	// The first 3000 bytes fit under the 4096 limit set below and the second 3000 do not. At most
	// 1096 of them can reach the file before the write fails.
	const std::string first( 3000, 'a' ), second( 3000, 'b' );
	ASSERT_TRUE( runs.Append( first, error ) ) << error;
	// A file size limit stands in for a full disk: the write stops part way.
	struct rlimit was {};
	ASSERT_EQ( getrlimit( RLIMIT_FSIZE, &was ), 0 );
	// The default action of SIGXFSZ ends the process. With the signal ignored the write returns an
	// error instead, which is the "File too large" looked for below.
	void ( *handler )( int ) = std::signal( SIGXFSZ, SIG_IGN );
	struct rlimit small = was;
	// Only the soft limit is lowered. The hard one stays, so the old value can be put back without
	// special rights.
	small.rlim_cur = 4096;
	ASSERT_EQ( setrlimit( RLIMIT_FSIZE, &small ), 0 );
	const bool written = runs.Append( second, error );
	// The limit holds for the whole process, so it is lifted before any check can fail and write
	// its report.
	setrlimit( RLIMIT_FSIZE, &was );
	std::signal( SIGXFSZ, handler );
	EXPECT_FALSE( written );
	EXPECT_NE( error.find( "File too large" ), std::string::npos ) << error;
	std::string text, path;
	ASSERT_TRUE( runs.ReadLast( text, path ) );
	EXPECT_EQ( text, first ) << "the part written of the failed piece is cut off";
	ASSERT_TRUE( runs.Append( second, error ) ) << error;
	ASSERT_TRUE( runs.ReadLast( text, path ) );
	// The retry hands over the whole second piece again. Had the part from the failed write
	// stayed, its first bytes would stand here twice.
	EXPECT_EQ( text, first + second );
}

TEST( RunFiles, ASecondCopyOfTheGameNeverTakesTheRecordTheFirstPlaysInto ) {
	TempDir dir;
	plat::RunFiles first( dir.Path() );
	std::string error;
	ASSERT_TRUE( first.StartNew( error ) ) << error;
	ASSERT_TRUE( first.Append( "#! first\n", error ) ) << error;
	// The second copy finds it newest, but may not have it.
	plat::RunFiles second( dir.Path() );
	std::string text, path;
	// Reading needs no claim, so the second copy can see a record that it may not take.
	ASSERT_TRUE( second.ReadLast( text, path ) );
	EXPECT_EQ( path, first.Path() );
	// Twenty runs started since: the first's, the oldest, is still not removed.
	for ( int i = 2; i <= 21; ++i ) {
		char name[64];
		// The nine-digit number after `run-` gives the order of starting. The date behind it is
		// the same in all twenty names.
		std::snprintf( name, sizeof( name ), "runs/run-%09d-20270101T000000Z-1.txt", i );
		std::ofstream( dir.File( name ) ) << "#! later\n";
	}
	EXPECT_FALSE( second.Claim( path, error ) );
	EXPECT_NE( error.find( "another copy of the game's live run" ), std::string::npos ) << error;
	// The failed claim left the second copy without a record of its own, so there is nothing it
	// may write to until StartNew.
	EXPECT_FALSE( second.Replace( "", error ) ) << "nor write into it";
	ASSERT_TRUE( second.StartNew( error ) ) << error;
	EXPECT_NE( second.Path(), first.Path() );
	EXPECT_EQ( access( first.Path().c_str(), F_OK ), 0 ) << "a live run is never pruned";
	// The live record is the oldest but is passed over, so the cut falls on number 2.
	EXPECT_NE( access( dir.File( "runs/run-000000002-20270101T000000Z-1.txt" ).c_str(), F_OK ), 0 ) << "the oldest other run is";
	ASSERT_TRUE( second.Append( "#! second\n", error ) ) << error;
	ASSERT_TRUE( first.Append( "#! first again\n", error ) ) << error;
	std::ifstream in( first.Path() );
	EXPECT_EQ( std::string( std::istreambuf_iterator<char>( in ), std::istreambuf_iterator<char>() ), "#! first\n#! first again\n" );
	// A restored run's complete lines only cut its file: the lock stays.
	ASSERT_TRUE( first.Replace( "#! first\n", error ) ) << error;
	plat::RunFiles third( dir.Path() );
	EXPECT_FALSE( third.Claim( first.Path(), error ) );
	// Once the first copy is gone its record may be taken.
	const std::string firstPath = first.Path();
	// Starting another record makes the first copy let go of the old one, which stands here for
	// that copy having ended.
	first.StartNew( error );
	EXPECT_TRUE( third.Claim( firstPath, error ) ) << error;
}

TEST( RunFiles, TheNewestRecordIsTheLastStartedWhateverTheClockSaid ) {
	TempDir dir;
	ASSERT_EQ( std::system( ( "mkdir -p " + dir.File( "runs" ) ).c_str() ), 0 );
	// Started when the clock was set years ahead, and a name of before the order.
	std::ofstream( dir.File( "runs/run-000000007-20991231T235959Z-1.txt" ) ) << "ahead\n";
	std::ofstream( dir.File( "runs/run-20991231T235959Z-2.txt" ) ) << "older kind\n";
	plat::RunFiles runs( dir.Path() );
	std::string error, text, path;
	ASSERT_TRUE( runs.StartNew( error ) ) << error;
	// The next number is one more than the highest in the folder, 7 + 1 = 8. The name without an
	// order number does not raise it, although its date is just as late.
	EXPECT_NE( runs.Path().find( "/run-000000008-" ), std::string::npos ) << runs.Path();
	ASSERT_TRUE( runs.Append( "today\n", error ) ) << error;
	ASSERT_TRUE( runs.ReadLast( text, path ) );
	EXPECT_EQ( text, "today\n" );
}

TEST( RunRecord, OutsideTextInTheRecordsMessagesIsPrintedEscaped ) {
	// The sequence that sets a terminal's title, ending in a bell. Printed raw it would act on the
	// terminal, while PWNED stays readable once the control bytes are escaped.
	const std::string escape = "\x1b]0;PWNED\x07";
	TempDir dir;
	// A folder with a record's name is listed like a record but cannot be read as a file. The
	// quotes keep the shell from ending the command at the semicolon in the name.
	ASSERT_EQ( std::system( ( "mkdir -p '" + dir.File( "runs/run-000000001-" + escape + ".txt" ) + "'" ).c_str() ), 0 );
	FlakyStore flaky;
	flaky.m_error = "cannot write runs/" + escape + ".txt";
	MemoryStore refusing;
	refusing.m_full = true;
	refusing.m_error = flaky.m_error;
	// Each case must print something to stderr that holds the sequence. Their order counts: the
	// unreadable folder is read before a later case moves it aside under another name.
	const std::function<void()> cases[] = {
		// A record of another build, its build line in the message.
		[&] { std::fprintf( stderr, "%s\n", plat::JudgeRun( Record( "9.9" + escape ), "1.0.0+abc", 8, kNow ).why.c_str() ); },
		// A record that cannot be read (a folder of a record's name).
		[&] {
			std::string text, path;
			plat::RunFiles( dir.Path() ).ReadLast( text, path );
		},
		// A record set aside: the path it is kept as, and the one it was at.
		[&] { plat::RunFiles( dir.Path() ).SetAsideSaying( dir.File( "runs/run-000000001-" + escape + ".txt" ), "a test" ); },
		[&] { plat::RunFiles( dir.Path() ).SetAsideSaying( dir.File( "runs/" + escape + ".txt" ), "a test" ); },
		// A store that cannot keep it, its path in the error.
		[&] {
			flaky.m_failures = 1;
			plat::RunRecorder recorder( flaky, 1 << 20 );
			recorder.Begin( { escape, 0, 1, "" } );
			recorder.Flush();
		},
		[&] {
			plat::RunRecorder recorder( refusing, 1 << 20 );
			recorder.Resume( "#! " + escape + "\n" );
		},
	};
	for ( size_t i = 0; i < std::size( cases ); ++i ) {
		SCOPED_TRACE( i );
		testing::internal::CaptureStderr();
		cases[i]();
		const std::string said = testing::internal::GetCapturedStderr();
		// Asked first, because a case that printed nothing would also be free of control bytes.
		EXPECT_NE( said.find( "PWNED" ), std::string::npos ) << "the case says something: " << said;
		EXPECT_EQ( said.find_first_of( "\x1b\x07" ), std::string::npos ) << said;
	}
}

namespace {

// A game with nothing in it: a record of it plays back to the same state.
class IdleApp : public eng::Application {
public:
	// The empty scene gives each frame nothing to change, so the state marks written while
	// recording can be met again in the playback.
	bool ApplicationDidFinishLaunching() override {
		eng::Scene *scene = new eng::Scene();
		scene->Init();
		eng::Director::Get()->RunWithScene( scene );
		return true;
	}
	void ApplicationDidEnterBackground() override { eng::Director::Get()->StopAnimation(); }
	void ApplicationWillEnterForeground() override { eng::Director::Get()->StartAnimation(); }
};

class NoOutput : public plat::FrameLoop::Output {
public:
	bool Dump( const std::string &, const eng::ReplayEvent & ) override { return true; }
	// A record with a shot in it is refused when judged, so a restore that gets here has played
	// something it should not.
	bool Shot( const eng::ReplayEvent & ) override {
		ADD_FAILURE() << "a restore wrote a shot";
		return false;
	}
};

// Plays the idle game through the real frame loop, so its saves carry true state marks. The
// made-up marks in Record() are good for judging, but not for a playback.
std::string PlayedRecord( long frames, const std::string &build = "b" ) {
	eng::Director director;
	IdleApp app;
	NoOutput output;
	eng::ReplayParseResult none;
	none.ok = true;
	plat::FrameLoop loop( none, app, output, frames );
	EXPECT_TRUE( loop.Launch( false ) );
	MemoryStore store;
	plat::RunRecorder recorder( store, 1 << 20 );
	recorder.Begin( { build, 0, 1000, "" } );
	loop.Record( &recorder );
	while ( loop.Step().more ) {
	}
	// Saves once more at the last frame, which need not fall on the save interval. The tests rely
	// on this when they expect a restore to end exactly at `frames`.
	loop.SaveRecord();
	// The recorder is declared after the loop and so destroyed before it. Detaching it leaves the
	// loop no pointer to a recorder that is gone.
	loop.Record( nullptr );
	return store.m_text;
}

} // namespace

TEST( RunRestore, ARestoreStopsAtItsBudgetOrAQuitAndOtherwisePlaysToItsLastSave ) {
	// Longer than two polls, so a restore stopped at its first poll stands at a different frame
	// from one played to the end.
	const long frames = 2 * plat::kRestorePollFrames + 500;
	// These saves were stamped by the loop rather than with `kNow`, so they are judged against the
	// real time.
	const plat::RunJudgement judged = plat::JudgeRun( PlayedRecord( frames ), "b", 0, static_cast<long>( std::time( nullptr ) ) );
	ASSERT_EQ( judged.verdict, plat::RunVerdict::Restore ) << judged.why;
	int asked = 0;
	const struct {
		const char *name;
		double budget;
		bool quit;
		plat::RestoreEnd end;
		long frame; // where it stands after
	} cases[] = {
		{ "played whole", 60.0, false, plat::RestoreEnd::Back, frames },
		// A budget of nothing is spent at the first look at the clock.
		{ "out of time", 0.0, false, plat::RestoreEnd::TooSlow, plat::kRestorePollFrames },
		{ "quit meanwhile", 60.0, true, plat::RestoreEnd::Stopped, plat::kRestorePollFrames },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.name );
		eng::Director director;
		IdleApp app;
		NoOutput output;
		plat::FrameLoop loop( judged.record, app, output, -1 );
		plat::RestoreWatch watch;
		watch.budgetSeconds = c.budget;
		// Counts how often it is asked and answers as the case wants. The count shows that even a
		// restore without any budget looked for a quit.
		watch.stop = [&] {
			++asked;
			return c.quit;
		};
		asked = 0;
		EXPECT_EQ( plat::PlayToLastSave( loop, judged, plat::LiveServices(), watch ), c.end );
		EXPECT_EQ( loop.Frame(), c.frame );
		EXPECT_GE( asked, 1 ) << "the platform's events were looked at";
		// The clock in use outlives the loop, so it is put back before the next case builds its
		// own.
		eng::UseWallClock();
	}
}

namespace {

// The platform's side of coming back, as a log of what it was asked.
class NotedPlace : public plat::LastRunPlace {
public:
	// `setsAside` is the answer SetAside will give, so a test can play a platform that could not
	// move the record. The request is written down either way.
	explicit NotedPlace( bool setsAside = true ) : m_setsAside( setsAside ) {}
	bool SetAside( const plat::RunJudgement &, const std::string &why ) override {
		m_asked.push_back( "aside: " + why );
		return m_setsAside;
	}
	void SayBack( const plat::RunJudgement &, long frame ) override { m_asked.push_back( "back at " + std::to_string( frame ) ); }
	void Continue( const plat::RunJudgement & ) override { m_asked.push_back( "continue" ); }
	std::vector<std::string> m_asked;
	bool m_setsAside;
};

} // namespace

TEST( RunRestore, OnlyARecordThatCannotComeBackIsSetAsideWhenJudged ) {
	const long frames = 300;
	const struct {
		const char *name;
		std::string text;
		plat::RunVerdict verdict;
		std::vector<std::string> asked;
	} cases[] = {
		{ "this build's", PlayedRecord( frames, plat::BuildId() ), plat::RunVerdict::Restore, {} },
		{ "another build's", PlayedRecord( frames, "b" ), plat::RunVerdict::SetAside,
			{ "aside: it was played by another build of the game (b)" } },
		{ "none", "", plat::RunVerdict::None, {} },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.name );
		NotedPlace place;
		EXPECT_EQ( plat::LastRunJudged( c.text, 0, place ).verdict, c.verdict );
		// A record fit to come back asks nothing of the platform yet, since it may still fail in
		// the playing. Only the other build's record is set aside at once, with its reason.
		EXPECT_EQ( place.m_asked, c.asked );
	}
}

TEST( RunRestore, ARunThatComesBackGoesOnRecordingAndOneThatDoesNotIsSetAsideUnlessTheGameWasClosed ) {
	const long frames = 2 * plat::kRestorePollFrames + 500;
	NotedPlace judging;
	const plat::RunJudgement judged = plat::LastRunJudged( PlayedRecord( frames, plat::BuildId() ), 0, judging );
	ASSERT_EQ( judged.verdict, plat::RunVerdict::Restore ) << judged.why;
	const long more = 30; // --frames after it came back
	const struct {
		const char *name;
		double budget;
		bool quit;
		bool setsAside; // what the platform answers
		plat::RestoreEnd end;
		std::vector<std::string> asked;
	} cases[] = {
		{ "back", 60.0, false, true, plat::RestoreEnd::Back, { "back at " + std::to_string( frames ), "continue" } },
		{ "out of time", 0.0, false, true, plat::RestoreEnd::TooSlow,
			{ "aside: " + plat::RestoreEndText( plat::RestoreEnd::TooSlow ) } },
		{ "out of time, kept in place", 0.0, false, false, plat::RestoreEnd::TooSlow,
			{ "aside: " + plat::RestoreEndText( plat::RestoreEnd::TooSlow ) } },
		{ "closed meanwhile", 60.0, true, true, plat::RestoreEnd::Stopped, {} },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.name );
		eng::Director director;
		IdleApp app;
		NoOutput output;
		plat::FrameLoop loop( judged.record, app, output, -1 );
		plat::RestoreWatch watch;
		watch.budgetSeconds = c.budget;
		watch.stop = [&] { return c.quit; };
		MemoryStore store;
		plat::RunRecorder recorder( store, 1 << 20 );
		NotedPlace place( c.setsAside );
		const plat::RestoreResult result =
			plat::RestoreLastRun( loop, judged, plat::LiveServices(), watch, more, recorder, place );
		eng::UseWallClock();
		EXPECT_EQ( result.end, c.end );
		// True only for a restore that ran out of time on a platform that did move the record. The
		// run kept in place was asked about too but gives false, and a closed game leaves its
		// record where it is for the next start.
		EXPECT_EQ( result.setAside, c.end != plat::RestoreEnd::Back && c.end != plat::RestoreEnd::Stopped && c.setsAside );
		EXPECT_EQ( place.m_asked, c.asked );
		if ( c.end != plat::RestoreEnd::Back ) {
			EXPECT_EQ( store.m_text, "" ) << "a run that did not come back records nothing";
			continue;
		}
		// Recorded after the record's own lines, from the frame it came back at,
		// as if back from the background, for `more` frames.
		for ( long i = 0; i < 2 * more && loop.More(); ++i ) {
			loop.Step();
		}
		EXPECT_FALSE( loop.More() );
		loop.SaveRecord();
		// `rfind` from position 0 can only match at the very start, so this asks that the new
		// record begins with all of the restored one.
		ASSERT_EQ( store.m_text.rfind( judged.text, 0 ), 0u );
		// The search starts behind the restored lines, so only a line written after coming back
		// can satisfy it.
		EXPECT_NE( store.m_text.find( std::to_string( frames ) + " foreground", judged.text.size() ), std::string::npos )
			<< store.m_text.substr( judged.text.size() );
		// `more` is counted from the frame the run came back at, not from zero: 30 frames after
		// the last save.
		EXPECT_EQ( loop.Frame(), frames + more );
	}
}
