// The game as a player or a distribution gets it: `cmake --install` into a
// temporary prefix and the Debian package unpacked into a temporary folder,
// each run from there with the build folder out of the way, and the desktop
// files checked by the validators desktops use.

#include "support/GameProcess.h"
#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kAppId = "org.felbrook.Felbrook";
const std::string kBuild = FELBROOK_BINARY_DIR;

using Command = GameProcessResult;

// A command's stdout and stderr together.
Command Shell( const std::string &command ) { return RunShell( command + " 2>&1" ); }

std::string Quoted( const std::string &s ) { return "'" + s + "'"; }

// A game of the bot's, the same for every copy of the executable: the dump
// and the frame at its end, and what it said on stderr.
struct GameRecord {
	int exitCode = -1;
	std::string dump;
	std::string shot;
	std::string err;
};

GameRecord PlayFrom( const std::string &executable, const TempDir &scratch, const std::string &name ) {
	const std::string shot = scratch.File( name + ".png" );
	const std::string replay = scratch.File( name + ".replay" );
	// A shot is written beside its replay, under its plain name.
	WriteText( replay, "900 shot " + name + ".png\n900 dump\n" );
	// From the root folder: nothing may be found relative to where it starts.
	const std::string command = "cd / && " + Quoted( executable ) + " --headless --autoplay --seed 1 --lang en --frames 901" + " --data-dir " + Quoted( scratch.File( name + "-data" ) ) + " --replay " + Quoted( replay ) + " 2>" + Quoted( scratch.File( name + ".err" ) );
	const Command c = Shell( command );
	GameRecord r;
	r.exitCode = c.exitCode;
	r.dump = c.out;
	r.shot = ReadText( shot );
	r.err = ReadText( scratch.File( name + ".err" ) );
	return r;
}

// The installed or unpacked game plays exactly as the build tree's, so it
// found every picture; and it holds no path into the build folder.
void ExpectPlaysLikeTheBuild( const std::string &executable, const TempDir &scratch ) {
	const GameRecord built = PlayFrom( kBuild + "/felbrook", scratch, "built" );
	const GameRecord copy = PlayFrom( executable, scratch, "copy" );
	ASSERT_EQ( built.exitCode, 0 ) << built.err;
	ASSERT_EQ( copy.exitCode, 0 ) << copy.err;
	EXPECT_EQ( copy.err.find( "missing picture" ), std::string::npos ) << copy.err;
	EXPECT_EQ( copy.err.find( "no pictures and sounds" ), std::string::npos ) << copy.err;
	EXPECT_EQ( DumpField( copy.dump, "frame" ), "900" ) << copy.dump;
	EXPECT_EQ( DumpField( copy.dump, "board_state" ), DumpField( built.dump, "board_state" ) );
	EXPECT_NE( DumpField( copy.dump, "board" ), "" ) << "the bot is not in a game by frame 900";
	EXPECT_EQ( copy.dump, built.dump );
	EXPECT_FALSE( copy.shot.empty() );
	EXPECT_TRUE( copy.shot == built.shot ) << "the frame drawn by the copy differs from the build's";
	EXPECT_EQ( ReadText( executable ).find( kBuild + "/assets" ), std::string::npos )
		<< executable << " names the build folder's assets";
}

// "width height" from a PNG's header, "" when the file is not a PNG.
std::string PngSize( const fs::path &file ) {
	const std::string b = ReadText( file.string() );
	if ( b.size() < 24 || b.compare( 1, 3, "PNG" ) != 0 || b.compare( 12, 4, "IHDR" ) != 0 ) {
		return "";
	}
	const auto big = [&b]( size_t at ) {
		uint32_t v = 0;
		for ( size_t i = 0; i < 4; ++i ) {
			v = ( v << 8 ) | static_cast<unsigned char>( b[at + i] );
		}
		return v;
	};
	return std::to_string( big( 16 ) ) + " " + std::to_string( big( 20 ) );
}

// What the installed tree under `root` (a prefix) must hold beside the game.
void ExpectDesktopFiles( const std::string &root ) {
	const fs::path share = fs::path( root ) / "share";
	const std::string desktop = ( share / "applications" / ( kAppId + ".desktop" ) ).string();
	const std::string metainfo = ( share / "metainfo" / ( kAppId + ".metainfo.xml" ) ).string();
	const std::string manual = ( share / "man" / "man6" / "felbrook.6" ).string();
	const Command desktopCheck = Shell( "desktop-file-validate " + Quoted( desktop ) );
	EXPECT_EQ( desktopCheck.exitCode, 0 ) << desktopCheck.out;
	EXPECT_EQ( desktopCheck.out, "" );
	const Command metaCheck = Shell( "appstreamcli validate --no-net " + Quoted( metainfo ) );
	EXPECT_EQ( metaCheck.exitCode, 0 ) << metaCheck.out;
	EXPECT_NE( metaCheck.out.find( "Validation was successful" ), std::string::npos ) << metaCheck.out;
	// The whole tree: the metainfo's launchable names the desktop entry there.
	const Command treeCheck = Shell( "appstreamcli validate-tree --no-net " + Quoted( root ) );
	EXPECT_EQ( treeCheck.exitCode, 0 ) << treeCheck.out;
	// The manual page formats without a warning and lists the flags of --help.
	const Command lint = Shell( "groff -man -Tutf8 -ww -z " + Quoted( manual ) );
	EXPECT_EQ( lint.exitCode, 0 );
	EXPECT_EQ( lint.out, "" );
	const std::string page = Shell( "groff -man -Tascii -P-cbou " + Quoted( manual ) ).out;
	const std::string help = Shell( Quoted( kBuild + "/felbrook" ) + " --help" ).out;
	for ( size_t at = help.find( "--" ); at != std::string::npos; at = help.find( "--", at + 2 ) ) {
		const std::string flag = help.substr( at, help.find_first_of( " \n", at ) - at );
		EXPECT_NE( page.find( flag ), std::string::npos ) << "the manual page lacks " << flag;
	}
	// Icons at every size desktops ask for, each as big as its folder says.
	for ( const int size : { 16, 22, 24, 32, 48, 64, 128, 256, 512 } ) {
		const std::string n = std::to_string( size );
		const fs::path icon = share / "icons" / "hicolor" / ( n + "x" + n ) / "apps" / ( kAppId + ".png" );
		EXPECT_EQ( PngSize( icon ), n + " " + n ) << icon;
	}
	const fs::path svg = share / "icons" / "hicolor" / "scalable" / "apps" / ( kAppId + ".svg" );
	EXPECT_NE( ReadText( svg.string() ).find( "<svg" ), std::string::npos ) << svg;
}

// The bytes of every file under `dir`.
uintmax_t FolderBytes( const fs::path &dir ) {
	uintmax_t total = 0;
	for ( const fs::directory_entry &e : fs::recursive_directory_iterator( dir ) ) {
		if ( e.is_regular_file() ) {
			total += e.file_size();
		}
	}
	return total;
}

// The game's data: pictures, atlas pages at every density, WAV effects and
// Ogg music only.
void ExpectGameData( const fs::path &data ) {
	for ( const char *set : { "ja", "en", "ja@2", "en@2", "ja@3", "en@3" } ) {
		const fs::path index = data / "atlas" / ( std::string( "index-" ) + set + ".txt" );
		const std::string text = ReadText( index.string() );
		EXPECT_NE( text.find( "\npage " ), std::string::npos ) << index << " names no page";
		// Every page its index names is there, so the window at that density is sharp.
		for ( size_t at = text.find( "\npage " ); at != std::string::npos; at = text.find( "\npage ", at + 1 ) ) {
			const size_t from = at + 6;
			const fs::path page = data / text.substr( from, text.find( ' ', from ) - from );
			EXPECT_TRUE( fs::is_regular_file( page ) ) << page;
		}
	}
	EXPECT_TRUE( fs::is_regular_file( data / "sound" / "bgm" / "bgm_title.ogg" ) ) << data;
	EXPECT_TRUE( fs::is_regular_file( data / "sound" / "se" / "tuchi.wav" ) ) << data;
	EXPECT_FALSE( fs::exists( data / "sound" / "bgm" / "bgm_title.wav" ) ) << data;
	EXPECT_FALSE( fs::exists( data / "manifest.txt" ) ) << "the generator's lists are not game data";
	// Compressed music and lossless WebP pages keep the whole within 25 MB.
	EXPECT_LE( FolderBytes( data ), 25u * 1000u * 1000u ) << data;
}

} // namespace

TEST( Install, IntoATemporaryPrefixRunsFromThereWithItsDesktopFiles ) {
	TempDir prefix;
	TempDir scratch;
	const Command install = Shell( "cmake --install " + Quoted( kBuild ) + " --prefix " + Quoted( prefix.Path() ) );
	ASSERT_EQ( install.exitCode, 0 ) << install.out;
	ExpectGameData( fs::path( prefix.Path() ) / "share" / "felbrook" );
	ExpectDesktopFiles( prefix.Path() );
	ExpectPlaysLikeTheBuild( prefix.File( "bin/felbrook" ), scratch );
}

TEST( Package, DebianPackageHasItsLibrariesAndRunsUnpacked ) {
	TempDir out;
	TempDir root;
	TempDir scratch;
	const Command pack = Shell( "cpack -G DEB --config " + Quoted( kBuild + "/CPackConfig.cmake" ) + " -B " + Quoted( out.Path() ) );
	ASSERT_EQ( pack.exitCode, 0 ) << pack.out;
	const std::string arch = Shell( "dpkg --print-architecture" ).out;
	const std::string deb = out.File( "felbrook_" FELBROOK_VERSION "_" + arch.substr( 0, arch.find( '\n' ) ) + ".deb" );
	ASSERT_TRUE( fs::is_regular_file( deb ) ) << deb << "\n"
											  << pack.out;
	// The dependencies come from the libraries the game links (dpkg-shlibdeps).
	const std::string depends = Shell( "dpkg-deb -f " + Quoted( deb ) + " Depends" ).out;
	for ( const char *library : { "libc6", "libstdc++6", "libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-mixer-2.0-0" } ) {
		EXPECT_NE( depends.find( library ), std::string::npos ) << depends;
	}
	EXPECT_EQ( Shell( "dpkg-deb -f " + Quoted( deb ) + " Section" ).out, "games\n" );
	const Command unpack = Shell( "dpkg-deb -x " + Quoted( deb ) + " " + Quoted( root.Path() ) );
	ASSERT_EQ( unpack.exitCode, 0 ) << unpack.out;
	ExpectGameData( fs::path( root.Path() ) / "usr" / "share" / "felbrook" );
	ExpectDesktopFiles( root.File( "usr" ) );
	ExpectPlaysLikeTheBuild( root.File( "usr/bin/felbrook" ), scratch );
}

// --assets wins where it names a folder; one that is not is said once and
// the game plays on with the pictures found beside it.
TEST( Install, AnAssetsFlagThatNamesNoFolderIsSaidAndTheGameFindsItsOwn ) {
	TempDir scratch;
	const Command c = Shell( Quoted( kBuild + "/felbrook" ) + " --headless --frames 60 --assets " + Quoted( scratch.File( "no-such-folder" ) ) + " --data-dir " + Quoted( scratch.File( "data" ) ) );
	EXPECT_EQ( c.exitCode, 0 ) << c.out;
	EXPECT_NE( c.out.find( "no-such-folder is not a folder" ), std::string::npos ) << c.out;
	EXPECT_EQ( c.out.find( "missing picture" ), std::string::npos ) << c.out;
}
