// The replay driver that every platform's runner shares keeps the audio and
// host calls for the dump lines only while a replay with a dump runs.

#include "platform/common/ReplayDriver.h"
#include "app/AppDelegate.h"
#include "engine/AudioEngine.h"
#include "engine/CallJournal.h"
#include "engine/Replay.h"
#include "engine/StateDump.h"

#include <gtest/gtest.h>

#include <string>

TEST( ReplayDriver, KeepsTheCallsOnlyForAReplayWithADump ) {
	AppDelegate app;
	const struct {
		const char *text;
		bool dumps;
	} cases[] = {
		{ "10 down 180 320\n11 up 180 320\n20 dump\n", true },
		{ "10 down 180 320\n11 up 180 320\n20 quit\n", false },
		{ "", false },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.text );
		const eng::ReplayParseResult replay = eng::ParseReplay( c.text );
		ASSERT_TRUE( replay.ok );
		{
			plat::ReplayDriver driver( replay, app );
			eng::Audio().PlayEffect( "sound/se/push.wav" );
			const std::string line = eng::StateDump::ReplayLine( 0 );
			EXPECT_EQ( line.find( "sound/se/push.wav" ) != std::string::npos, c.dumps ) << line;
			eng::Audio().PlayEffect( "sound/se/push.wav" );
		}
		// Gone with the driver: nothing kept, nothing left over.
		EXPECT_FALSE( eng::CallJournal::IsRecording() );
		eng::Audio().PlayEffect( "sound/se/push.wav" );
		EXPECT_EQ( eng::CallJournal::TakeAudioJson(), "[]" );
	}
}
