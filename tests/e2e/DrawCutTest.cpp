// Frames of a game played by the bot, with sparks of cleared groups and the
// effects of obstruction tips on screen, look the same pixel for pixel with
// every quad drawn as with the hidden quads and the clear left out.
#include "GameRun.h"
#include "support/SamePixels.h"

#include "engine/RenderList.h"
#include "platform/headless/Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

// Whether a sprite of one of the pictures shows: it and its parents visible,
// and it not wholly transparent.
bool Shows( const eng::Node *node, const std::set<std::string> &pictures ) {
	if ( !node->IsVisible() ) {
		return false;
	}
	const eng::Sprite *sprite = dynamic_cast<const eng::Sprite *>( node );
	if ( sprite != nullptr && sprite->GetOpacity() > 0 && pictures.count( sprite->GetTexturePath() ) != 0 ) {
		return true;
	}
	for ( const eng::Node *child : node->GetChildren() ) {
		if ( Shows( child, pictures ) ) {
			return true;
		}
	}
	return false;
}

} // namespace

TEST( DrawCut, GameFramesWithSparksAndObstructionEffectsLookTheSame ) {
	if ( !std::filesystem::exists( std::filesystem::path( FELBROOK_BUILD_ASSETS ) / "atlas" / "index-en.txt" ) ) {
		GTEST_SKIP() << "the build has not packed its pictures";
	}
	GameRun run( 1, true );
	ASSERT_TRUE( run.Started() );
	// As the executable draws: the English pages (the run's language).
	ASSERT_TRUE( run.Director().GetTextureCache().LoadAtlasFile( "atlas/index-en.txt" ) );
	const std::set<std::string> sparks = { "textures/effect/fire.png" };
	const std::set<std::string> obstruction = { "textures/effect/smog.png", "textures/effect/stopheart.png",
		"textures/effect/changering.png" };
	int sparkFrames = 0, obstructionFrames = 0, coveredFrames = 0, leftOutFrames = 0;
	long lastShot = -1000;
	for ( long frame = 0; frame < 150000 && ( sparkFrames < 6 || obstructionFrames < 6 ); ++frame ) {
		run.Frame();
		const eng::Node *scene = run.Director().GetRunningScene();
		if ( scene == nullptr || frame - lastShot < 20 ) {
			continue;
		}
		const bool spark = sparkFrames < 6 && Shows( scene, sparks );
		const bool effect = obstructionFrames < 6 && Shows( scene, obstruction );
		if ( !spark && !effect ) {
			continue;
		}
		lastShot = frame;
		sparkFrames += spark ? 1 : 0;
		obstructionFrames += effect ? 1 : 0;
		eng::RenderList every;
		every.SetKeepHidden( true );
		run.Director().BuildRenderList( every );
		eng::RenderList cut;
		run.Director().BuildRenderList( cut );
		coveredFrames += cut.Covered() ? 1 : 0;
		leftOutFrames += cut.QuadCount() < every.QuadCount() ? 1 : 0;
		EXPECT_TRUE( SamePixels( plat::ScreenshotPixels( every ), plat::ScreenshotPixels( cut ), 360 ) ) << "frame " << frame;
	}
	// Sparks come with every cleared group; the obstruction effects only from
	// the fourth level on, and briefly.
	EXPECT_EQ( sparkFrames, 6 );
	EXPECT_GE( obstructionFrames, 1 );
	EXPECT_GT( coveredFrames, 0 ) << "no frame was drawn from an opaque backdrop";
	EXPECT_GT( leftOutFrames, 0 ) << "no frame left a quad out";
}
