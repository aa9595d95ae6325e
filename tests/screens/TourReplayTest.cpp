// The whole game run headless through the menus by the tour replay: the
// master states the dumps show, and the volumes set on the options screen.
#include "ScreenFixture.h"
#include "support/GameProcess.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace {

// Buttons with a size, so that a press (which shifts a button by a unit or
// two) still ends on it, and a 200-unit slider track.
const PictureSize kTourPictures[] = {
	{ "button/menu_hajimeru.png", 120, 40 },
	{ "button/menu_shotdown.png", 120, 40 },
	{ "button/menu_credit.png", 120, 40 },
	{ "option/menu_option.png", 120, 40 },
	{ "button/menu_help.png", 120, 40 },
	{ "button/menu_modoru.png", 120, 40 },
	{ "option/menu_cancel.png", 120, 40 },
	{ "option/menu_settei.png", 120, 40 },
	{ "frame/sen_bar00.png", 20, 4 },
};

} // namespace

class TourReplay : public ScreenTest {};

TEST_F( TourReplay, TitleModeSelectOptionsAndStaffRollFollowTheMasterStates ) {
	Pictures( kTourPictures );
	const std::string data = ( m_assets / "data" ).string();
	const GameProcessResult run = RunFelbrook( "--headless --seed 1 --assets " + m_assets.string() + " --data-dir " + data + " --replay " + FELBROOK_SOURCE_DIR + "/tests/screens/replays/screens_tour.txt 2>/dev/null" );
	ASSERT_EQ( run.exitCode, 0 );
	const std::string &out = run.out;

	std::vector<int> states;
	std::string bgm, se;
	std::istringstream lines( out );
	for ( std::string line; std::getline( lines, line ); ) {
		const std::string state = DumpField( line, "m_SceneState" );
		if ( state.empty() ) {
			continue;
		}
		if ( states.empty() || states.back() != std::atoi( state.c_str() ) ) {
			states.push_back( std::atoi( state.c_str() ) );
		}
		bgm = DumpField( line, "sm_VolumeBGM" );
		se = DumpField( line, "sm_VolumeSE" );
	}
	// Title, mode select, title, options, title, staff roll, title.
	const std::vector<int> expected = { 1, 1537, 1, 2049, 1, 1793, 1 };
	EXPECT_EQ( states, expected ) << out;
	// The music knob went from the middle 20 units right, the effects one 20 left.
	EXPECT_NEAR( std::atof( bgm.c_str() ), 0.6, 1e-4 );
	EXPECT_NEAR( std::atof( se.c_str() ), 0.4, 1e-4 );

	// Settling saved them in the settings file.
	std::ifstream file( data + "/settings.toml" );
	std::string settings( ( std::istreambuf_iterator<char>( file ) ), std::istreambuf_iterator<char>() );
	EXPECT_NE( settings.find( "BGMVolume = 0.6000" ), std::string::npos ) << settings;
	EXPECT_NE( settings.find( "SEVolume = 0.4000" ), std::string::npos ) << settings;
}
