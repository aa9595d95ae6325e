// A record that started afresh: its span's snapshot reads back as it was
// written, and a span that is damaged (a state that is no screen's start, a
// value the game cannot hold, a line missing, input before it) sets the
// record aside instead of building a game from it.

#include "engine/Replay.h"
#include "platform/common/RunRecord.h"
#include "platform/common/RunRestore.h"
#include "platform/common/RunSnapshot.h"
#include "state/GameData.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

// It keeps the whole record as one string, and both calls report success, so what the recorder
// wrote can be read straight out of m_text. Append extends the text, while Replace drops whatever
// stood there before.
class MemoryStore : public plat::RunStore {
public:
	bool Append( const std::string &text, std::string & ) override {
		m_text += text;
		return true;
	}
	bool Replace( const std::string &text, std::string & ) override {
		m_text = text;
		return true;
	}
	std::string m_text;
};

const long kNow = 1800000000;
const char *const kBuild = "1.0.0+abc";

// A span begun at frame 36000 at a game's create step, a drag, a save.
std::string SpannedRecord() {
	// GameData is shared by the whole test program, so it is cleared first; the snapshot then
	// holds defaults plus the score and volume set here.
	GameData::ResetAll();
	GameData::SetScore( 4321 );
	GameData::SetBGMVolume( 0.3f );
	plat::RunSpan span;
	span.frame = 36000;
	span.scene.state = 256;
	span.clockSeed = kNow - 700;
	span.clockTicks = 36000;
	span.random[0] = 0x1234;
	span.scene.interstitialLoaded = true;
	span.scene.values = GameData::ValuesText();
	// The snapshot text has to be taken before this reset. With the game's own values gone, the
	// 4321 and 0.3 checked later can only have come out of the record.
	GameData::ResetAll();
	MemoryStore store;
	plat::RunRecorder recorder( store, 1 << 20 );
	// This first header carries clock 1, a value the span's header does not share, so its absence
	// later shows that beginning the span discarded it.
	recorder.Begin( { kBuild, 0, 1, "" } );
	recorder.BeginSpan( { kBuild, 0, span.clockSeed, "SEVolume = 0.5\n" }, plat::SpanNotes( span ) );
	eng::ReplayEvent e;
	e.frame = 36030;
	e.kind = eng::ReplayKind::Down;
	e.location = eng::Vec2( 55.0f, 155.0f );
	recorder.Input( e );
	// Saved every 2 s, as the game saves.
	recorder.Save( 36120, kNow - 62, false, 0x8c1e0f5a9b3d7e21ULL );
	// The two saves lie 120 frames and 2 seconds apart, which is 60 frames a second. This later
	// one supplies the frame, 36240, that the judgement must report.
	recorder.Save( 36240, kNow - 60, false, 0x8c1e0f5a9b3d7e21ULL );
	return store.m_text;
}

} // namespace

TEST( RunSpanRecord, TheSpanReadsBackAsWrittenAndTheRecordBeforeItIsGone ) {
	const std::string text = SpannedRecord();
	EXPECT_EQ( text.find( "#! clock 1\n" ), std::string::npos ) << "the first header is replaced";
	const plat::RunJudgement run = plat::JudgeRun( text, kBuild, 0, kNow );
	ASSERT_EQ( run.verdict, plat::RunVerdict::Restore ) << run.why;
	// This has to stop the test on null, because the next line dereferences the pointer.
	ASSERT_NE( run.info.span, nullptr );
	const plat::RunSpan &span = *run.info.span;
	EXPECT_EQ( span.frame, 36000 );
	EXPECT_EQ( span.scene.state, 256 );
	EXPECT_EQ( span.clockSeed, kNow - 700 );
	EXPECT_EQ( span.clockTicks, 36000 );
	EXPECT_EQ( span.random[0], 0x1234 );
	EXPECT_TRUE( span.scene.interstitialLoaded );
	EXPECT_EQ( run.info.start.settings, "SEVolume = 0.5\n" );
	EXPECT_EQ( run.info.frame, 36240 );
	// Every member comes back to the same bits.
	std::string why;
	for ( const auto &[name, value] : span.scene.values ) {
		ASSERT_TRUE( GameData::SetValueText( name, value, why ) ) << why;
	}
	EXPECT_EQ( GameData::GetScore(), 4321 );
	// The comparison is exact on purpose: 0.3 has no finite binary form, so it survives only if
	// the text carries enough digits, where 0.5 would pass even with one.
	EXPECT_EQ( GameData::GetBGMVolume(), 0.3f );
	GameData::ResetAll();
}

TEST( RunSpanRecord, ADamagedSpanSetsTheRecordAside ) {
	const std::string good = SpannedRecord();
	// Each pattern is a regular expression matched against the literal text of the good record, so
	// the 4321 and 36000 here must follow the values set in SpannedRecord. In the clock tick row,
	// $1 puts the captured seed back unchanged, so that only the tick count differs.
	const struct {
		const char *name;
		const char *pattern;
		const char *replacement;
	} cases[] = {
		{ "a run step, not a create step", "#! span 36000 256 ", "#! span 36000 257 " },
		{ "no colours to draw from", "#! span-value sm_TipColorNum 5\n", "#! span-value sm_TipColorNum 0\n" },
		{ "a volume past full", "#! span-value sm_VolumeSE 0.5\n", "#! span-value sm_VolumeSE 1e308\n" },
		{ "a member the game does not have", "#! span-value sm_Score ", "#! span-value sm_Score\x1b[2J " },
		{ "a member twice", "#! span-value sm_Score 4321\n", "#! span-value sm_Score 4321\n#! span-value sm_Score 4321\n" },
		{ "a member missing", "#! span-value sm_Score 4321\n", "" },
		{ "the scene's line missing", "#! span-scene [^\n]*\n", "" },
		{ "a second span", "#! span-scene ", "#! span 1 0 1 1 000000000000\n#! span-scene " },
		{ "a cover colour of neither white nor black", "#! span-scene 1 0 0 ", "#! span-scene 1 0 7 " },
		{ "a clock tick count past any run", "#! span 36000 256 (\\d+) 36000 ", "#! span 36000 256 $1 99999999999 " },
		{ "input before the span", "36030 down", "35000 down" },
	};
	for ( const auto &c : cases ) {
		const std::string bad = std::regex_replace( good, std::regex( c.pattern ), c.replacement, std::regex_constants::format_first_only );
		// A pattern that matches nothing returns the record untouched, which would test no damage
		// at all; this stops the test when a row has fallen behind the record's format.
		ASSERT_NE( bad, good ) << c.name;
		const plat::RunJudgement run = plat::JudgeRun( bad, kBuild, 0, kNow );
		EXPECT_EQ( run.verdict, plat::RunVerdict::SetAside ) << c.name;
		EXPECT_NE( run.why.find( "damaged" ), std::string::npos ) << c.name << ": " << run.why;
		EXPECT_EQ( run.why.find( '\x1b' ), std::string::npos ) << c.name << ": the record's bytes are escaped";
	}
}
