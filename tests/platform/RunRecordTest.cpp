// A run's record: its header and marks read back, its settings text survives
// the one-line note whatever it holds, and the last record is judged for
// coming back: this build's, saved in play within a day, neither ended nor
// at the title; another build's or a damaged one is set aside.

#include "platform/common/RunRecord.h"
#include "engine/Replay.h"
#include "platform/common/RunRestore.h"
#include "platform/desktop/RunFiles.h"
#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The names come in the order readdir gives them, so callers should count or search, not rely on
// positions. A folder that cannot be opened gives an empty list.
std::vector<std::string> TempDirList( const std::string &folder ) {
	std::vector<std::string> names;
	DIR *d = opendir( folder.c_str() );
	while ( d != nullptr ) {
		const dirent *e = readdir( d );
		if ( e == nullptr ) {
			break;
		}
		// Leaves out "." and "..", which would otherwise spoil the count of files.
		if ( e->d_name[0] != '.' ) {
			names.push_back( e->d_name );
		}
	}
	if ( d != nullptr ) {
		closedir( d );
	}
	return names;
}

// Stands in for the file behind a recorder: m_text is what the file would hold, and m_appends
// counts the writes that succeeded. Setting m_full makes every write fail.
class MemoryStore : public plat::RunStore {
public:
	bool Append( const std::string &text, std::string &error ) override {
		if ( m_full ) {
			error = "full";
			return false;
		}
		m_text += text;
		++m_appends;
		return true;
	}
	bool Replace( const std::string &text, std::string &error ) override {
		m_text.clear();
		// Going through Append means a Replace counts in m_appends as well and is refused in the
		// same way when m_full is set.
		return Append( text, error );
	}
	std::string m_text;
	int m_appends = 0;
	bool m_full = false;
};

// A fixed clock keeps the ages exact: the default savedAt is one minute before it.
const long kNow = 1800000000;

// A record as the game writes it: header, input, a save at frame 240.
std::string Record( const std::string &build = "1.0.0+abc", bool atTitle = false, long savedAt = kNow - 60,
	int language = 8 ) {
	MemoryStore store;
	plat::RunRecorder recorder( store, 1 << 20 );
	// The settings hold what could break a one-line note: newlines, "#", a backslash, a tab and a
	// control byte. The space after \x01 ends the hex escape; without it the "e" of "end" would be
	// taken as another digit.
	recorder.Begin( { build, language, 1799999000, "BGMVolume = 0.25\n# a \\ comment\n\t\x01 end\n" } );
	eng::ReplayEvent e;
	e.frame = 30;
	e.kind = eng::ReplayKind::Down;
	// 180.0625 is 180 + 1/16, which a float holds exactly, so the test can compare it with ==
	// after the trip through text.
	e.location = eng::Vec2( 180.0625f, 320.0f );
	recorder.Input( e );
	recorder.Save( 240, savedAt, atTitle, 0x8c1e0f5a9b3d7e21ULL );
	return store.m_text;
}

} // namespace

TEST( RunRecord, TheHeaderAndTheLastSaveReadBackFromAReplayOfIt ) {
	const std::string text = Record();
	const eng::ReplayParseResult replay = eng::ParseReplay( text );
	ASSERT_TRUE( replay.ok ) << replay.error;
	// The header and the save mark share the text with the input but must not turn into events:
	// only the touch at frame 30 counts.
	ASSERT_EQ( replay.events.size(), 1u );
	EXPECT_EQ( replay.events[0].location.x, 180.0625f );
	plat::RunInfo info;
	std::string why;
	ASSERT_TRUE( plat::ReadRunInfo( replay, info, why ) ) << why;
	EXPECT_EQ( info.start.build, "1.0.0+abc" );
	EXPECT_EQ( info.start.language, 8 );
	EXPECT_EQ( info.start.clock, 1799999000 );
	EXPECT_EQ( info.start.settings, "BGMVolume = 0.25\n# a \\ comment\n\t\x01 end\n" );
	EXPECT_EQ( info.frame, 240 );
	EXPECT_EQ( info.savedAt, kNow - 60 );
	EXPECT_EQ( info.stateHash, 0x8c1e0f5a9b3d7e21ULL );
	EXPECT_FALSE( info.atTitle );
	EXPECT_FALSE( info.ended );
	EXPECT_EQ( text.find( '\t' ), std::string::npos ) << "the settings note stays on its line";
}

TEST( RunRecord, SavesHandOnlyTheNewLinesAndAFullRecordStopsSayingSo ) {
	MemoryStore store;
	// A limit of 400 is small enough for a few moves and saves to fill the record.
	plat::RunRecorder recorder( store, 400 );
	recorder.Begin( { "b", 0, 1, "" } );
	recorder.Save( 0, kNow, false, 1 );
	const std::string first = store.m_text;
	eng::ReplayEvent e;
	e.kind = eng::ReplayKind::Move;
	// Each save is one frame later than the input before it, since input after the last save would
	// make the record damaged. The bound of 40 only keeps the loop finite if the recorder never
	// stops.
	for ( e.frame = 1; e.frame < 40 && !recorder.Stopped(); ++e.frame ) {
		recorder.Input( e );
		recorder.Save( e.frame + 1, kNow, false, 1 );
	}
	EXPECT_TRUE( recorder.Stopped() );
	// The closing "too-long" line is part of this text, so room for it has to be kept within the
	// limit.
	EXPECT_LE( store.m_text.size(), 400u );
	EXPECT_EQ( store.m_text.compare( 0, first.size(), first ), 0 ) << "appended, never rewritten";
	EXPECT_EQ( store.m_text, recorder.Text() );
	const std::string end = "#! end too-long\n";
	ASSERT_GE( store.m_text.size(), end.size() );
	EXPECT_EQ( store.m_text.substr( store.m_text.size() - end.size() ), end );
	// Build, language and clock all match here, which leaves the end line as the ground for the
	// verdict.
	const plat::RunJudgement judged = plat::JudgeRun( store.m_text, "b", 0, kNow );
	EXPECT_EQ( judged.verdict, plat::RunVerdict::None ) << "a cut-off record does not come back";
	const int appends = store.m_appends;
	recorder.Save( 99, kNow, false, 1 );
	EXPECT_EQ( store.m_appends, appends );
}

TEST( RunRecord, AStoreThatRefusesStopsTheRecordAndTheGameGoesOn ) {
	MemoryStore store;
	store.m_full = true;
	plat::RunRecorder recorder( store, 1 << 20 );
	recorder.Begin( { "b", 0, 1, "" } );
	recorder.Save( 1, kNow, false, 1 );
	EXPECT_TRUE( recorder.Stopped() );
	EXPECT_TRUE( store.m_text.empty() );
}

TEST( RunRecord, OnlyAnInterruptedRunOfThisBuildYoungerThanADayComesBack ) {
	const std::string good = Record();
	struct Case {
		const char *name;
		std::string text;
		plat::RunVerdict verdict;
	};
	// Restore needs every condition met, and each other case breaks one. None is for a sound
	// record that is simply over, too old or not wanted; SetAside is for another build's or a
	// damaged one. A day is 86400 seconds, so 86401 is just too old. "#! at 300 18" without a
	// newline is a write cut short and the save at 240 still counts, but a bad mark that ends in a
	// newline is damage.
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
		{ "input after its last save", good + "300 down 1 1\n", plat::RunVerdict::SetAside },
		{ "another format", "#! felbrook-run 2\n" + good.substr( good.find( '\n' ) + 1 ), plat::RunVerdict::SetAside },
		{ "no header", "30 down 1 1\n#! at 40 1799999999 play 0000000000000000\n", plat::RunVerdict::SetAside },
		{ "a bad settings note", good + "#! settings ends in \\\n", plat::RunVerdict::SetAside },
		{ "in another language", Record( "1.0.0+abc", false, kNow - 60, 0 ), plat::RunVerdict::None },
	};
	for ( const Case &c : cases ) {
		SCOPED_TRACE( c.name );
		const plat::RunJudgement j = plat::JudgeRun( c.text, "1.0.0+abc", 8, kNow );
		EXPECT_EQ( j.verdict, c.verdict ) << j.why;
		// Every refusal must give a reason, except for the empty text, where there was no run to
		// speak of.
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
		// The two-digit seconds make the order of the names the order of age. Number 3 gets the
		// set-aside ending, so 24 plain records remain and 24 is the newest.
		std::snprintf( name, sizeof( name ), "runs/run-20260101T0000%02dZ-1.txt%s", i, i == 3 ? ".bad-x" : "" );
		std::ofstream( dir.File( name ) ) << "run " << i << "\n";
	}
	std::ofstream( dir.File( "runs/notes.txt" ) ) << "mine\n";
	plat::RunFiles runs( dir.Path() );
	std::string text, path;
	ASSERT_TRUE( runs.ReadLast( text, path ) );
	EXPECT_EQ( text, "run 24\n" );
	std::string error;
	ASSERT_TRUE( runs.StartNew( error ) ) << error;
	EXPECT_TRUE( runs.Append( "#! a\n", error ) ) << error;
	EXPECT_TRUE( runs.Append( "#! b\n", error ) ) << error;
	// Each name is followed by one space and holds none itself, so counting spaces counts files.
	// Records 06 to 24 are 19, the new run makes 20 and notes.txt 21.
	const std::string names = [&] {
		std::string all;
		for ( const std::string &n : TempDirList( dir.File( "runs" ) ) ) {
			all += n + " ";
		}
		return all;
	}();
	EXPECT_EQ( std::count( names.begin(), names.end(), ' ' ), 21 ) << names; // 20 runs and notes.txt
	EXPECT_EQ( names.find( "run-20260101T000005Z" ), std::string::npos ) << "the oldest went: " << names;
	EXPECT_NE( names.find( "run-20260101T000006Z" ), std::string::npos ) << names;
	EXPECT_NE( names.find( "notes.txt" ), std::string::npos );
	ASSERT_TRUE( runs.ReadLast( text, path ) );
	EXPECT_EQ( path, runs.Path() );
	EXPECT_EQ( text, "#! a\n#! b\n" );
	// Replace drops both earlier lines, and the next Append must go on after the new text.
	EXPECT_TRUE( runs.Replace( "#! c\n", error ) ) << error;
	EXPECT_TRUE( runs.Append( "#! d\n", error ) ) << error;
	ASSERT_TRUE( runs.ReadLast( text, path ) );
	EXPECT_EQ( text, "#! c\n#! d\n" );
	std::string where;
	ASSERT_TRUE( runs.SetAside( path, where, error ) ) << error;
	// The 5 is the length of ".bad-"; what follows it is left open.
	EXPECT_EQ( where.compare( 0, path.size() + 5, path + ".bad-" ), 0 ) << where;
	ASSERT_TRUE( runs.ReadLast( text, path ) );
	EXPECT_EQ( text, "run 24\n" ) << "a record set aside is not the last run";
}
