// Settings texts that nest, and one settings file shared by copies of the
// game (two processes, an editor): nothing another copy saved is lost, and
// what this run changed is kept.

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Replay.h"
#include "engine/Scene.h"
#include "platform/common/FrameLoop.h"
#include "platform/common/SettingsText.h"
#include "platform/common/TomlSettingsStore.h"
#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using plat::TomlSettingsStore;

namespace {

std::string Whole( const std::string &body ) {
	return body + "\n" + TomlSettingsStore::ClosingLine() + "\n";
}

std::string DottedKey( int parts ) {
	std::string key = "a";
	for ( int i = 1; i < parts; ++i ) {
		key += ".a";
	}
	return key;
}

std::string SetAside( const TempDir &dir ) {
	for ( const std::string &n : dir.List() ) {
		if ( n.rfind( "settings.toml.bad-", 0 ) == 0 ) {
			return n;
		}
	}
	return "";
}

// A copy of the game stopped (as Ctrl-Z stops it) while it holds the
// settings folder's lock; returns once it is stopped.
pid_t StoppedHolder( const TempDir &dir ) {
	const pid_t pid = fork();
	if ( pid == 0 ) {
		const int folder = open( dir.Path().c_str(), O_RDONLY | O_DIRECTORY );
		if ( folder < 0 || flock( folder, LOCK_EX ) != 0 ) {
			_exit( 1 );
		}
		raise( SIGSTOP );
		_exit( 0 ); // the lock goes with the process
	}
	int status = 0;
	EXPECT_EQ( waitpid( pid, &status, WUNTRACED ), pid );
	EXPECT_TRUE( WIFSTOPPED( status ) );
	return pid;
}

class EmptyApp : public eng::Application {
public:
	bool ApplicationDidFinishLaunching() override {
		eng::Scene *scene = new eng::Scene();
		scene->Init();
		eng::Director::Get()->RunWithScene( scene );
		return true;
	}
	void ApplicationDidEnterBackground() override {}
	void ApplicationWillEnterForeground() override {}
};

class NoOutput : public plat::FrameLoop::Output {
public:
	bool Dump( const std::string &, const eng::ReplayEvent & ) override { return true; }
	bool Shot( const eng::ReplayEvent & ) override { return true; }
};

// A second of frames with `store` as the game's settings.
void PlayASecond( TomlSettingsStore &store ) {
	eng::Director director;
	EmptyApp app;
	NoOutput output;
	const eng::ReplayParseResult none = eng::ParseReplay( "" );
	plat::FrameLoop loop( none, app, output, 60 );
	eng::SetSettings( &store );
	EXPECT_TRUE( loop.Launch( false ) );
	while ( loop.Step().more ) {
	}
	eng::SetSettings( nullptr );
}

} // namespace

// The game's settings are plain keys; anything that nests is refused before
// the TOML library sees it (its recursion overflowed the stack on a dotted
// key of 20,000 parts), naming the line.
TEST( SettingsNesting, WhatNestsIsRefusedWithItsLineAndPlainTextStillReads ) {
	const struct {
		std::string text;
		int line; // 0: it reads
		const char *why;
	} cases[] = {
		{ "a = 1\n[table]\nb = 2\n", 2, "table header" },
		{ "a = 1\n\n  [[list]]\n", 3, "table header" },
		{ "[[[\n", 1, "table header" },
		{ "[[=\n", 1, "table header" },
		{ "a = 1\nb.c = 2\n", 2, "dotted key" },
		{ "\"a\" . 'b' = 2\n", 1, "dotted key" },
		{ "# note\n" + DottedKey( 30000 ) + " = 1\n", 2, "dotted key" },
		{ "a = { b = 1 }\n", 1, "inline table" },
		{ "a = [\n  1,\n  [[[[2]]]],\n]\n", 3, "arrays nested too deep" },
		{ "x = \"\"\"\nfirst\nsecond\"\"\"\ny = { }\n", 4, "inline table" },
		// Dots, brackets and braces inside strings and comments nest nothing.
		{ "\"a.b\" = 1\n'c.d' = 2\n", 0, "" },
		{ "x = \"[not.a.header]\" # [nor.this] {}\n", 0, "" },
		{ "x = \"\"\"\n[a.b]\nc.d = {\n\"\"\"\ny = 1\n", 0, "" },
		{ "x = '''\n[a]\n'''\n", 0, "" },
		{ "x = \"escaped \\\" [quote]\"\n", 0, "" },
		{ "list = [\n  1,\n  [[[2]]],\n]\nafter = 3\n", 0, "" },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.text.substr( 0, 60 ) );
		plat::SettingsValues values;
		std::string error;
		const bool read = plat::ParseSettingsText( c.text, values, error );
		EXPECT_EQ( read, c.line == 0 ) << error;
		if ( c.line != 0 ) {
			EXPECT_EQ( error.rfind( "line " + std::to_string( c.line ) + ": ", 0 ), 0u ) << error;
			EXPECT_NE( error.find( c.why ), std::string::npos ) << error;
		}
	}
}

TEST( SettingsNesting, ADeepDottedKeyIsSetAsideWholeAndTheGameStartsFromDefaults ) {
	TempDir dir;
	// 40 KB, under the size limit: it used to overflow the parser's stack.
	const std::string text = Whole( "PazzleLevel = 5\n" + DottedKey( 20000 ) + " = 1" );
	WriteText( dir.File( "settings.toml" ), text );
	testing::internal::CaptureStderr();
	TomlSettingsStore store( dir.Path() );
	const std::string err = testing::internal::GetCapturedStderr();
	EXPECT_EQ( store.GetInt( "PazzleLevel", -1 ), -1 );
	EXPECT_NE( err.find( "line 2: a dotted key" ), std::string::npos ) << err.substr( 0, 400 );
	EXPECT_LT( err.size(), 1000u );
	const std::string aside = SetAside( dir );
	ASSERT_FALSE( aside.empty() );
	EXPECT_EQ( ReadText( dir.File( aside ) ), text );
	store.SetInt( "PazzleLevel", 6 );
	store.Flush();
	EXPECT_EQ( TomlSettingsStore( dir.Path() ).GetInt( "PazzleLevel", -1 ), 6 );
}

// Another copy (a second store on the same folder, or an editor) changes the
// file after this run read it; then this run saves.
TEST( SharedSettings, AKeyThisRunChangedTakesItsValueEveryOtherKeysTheOtherCopys ) {
	const struct {
		const char *what;
		void ( *other )( TomlSettingsStore &other, const std::string &file );
		void ( *mine )( TomlSettingsStore &mine );
		int level, score;
		float volume;
	} cases[] = {
		{ "the other copy's newer checkpoint is kept when this run saves its volume",
			[]( TomlSettingsStore &other, const std::string & ) {
				other.SetInt( "PazzleLevel", 9 );
				other.SetInt( "PazzleScore", 99999 );
				other.Flush();
			},
			[]( TomlSettingsStore &mine ) {
				mine.SetFloat( "BGMVolume", 0.25f );
				mine.Flush();
			},
			9, 99999, 0.25f },
		{ "an editor's change is kept the same way",
			[]( TomlSettingsStore &, const std::string &file ) {
				WriteText( file, Whole( "PazzleLevel = 9\nPazzleScore = 99999\nBGMVolume = 0.5" ) );
			},
			[]( TomlSettingsStore &mine ) {
				mine.SetFloat( "BGMVolume", 0.25f );
				mine.Flush();
			},
			9, 99999, 0.25f },
		{ "this run's own checkpoint, saved after the other's, wins; the other's volume stays",
			[]( TomlSettingsStore &other, const std::string & ) {
				other.SetInt( "PazzleLevel", 9 );
				other.SetInt( "PazzleScore", 99999 );
				other.SetFloat( "BGMVolume", 0.75f );
				other.Flush();
			},
			[]( TomlSettingsStore &mine ) {
				mine.SetInt( "PazzleLevel", 6 );
				mine.SetInt( "PazzleScore", 2000 );
				mine.Flush();
			},
			6, 2000, 0.75f },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.what );
		TempDir dir;
		WriteText( dir.File( "settings.toml" ), Whole( "PazzleLevel = 5\nPazzleScore = 1234\nBGMVolume = 0.5" ) );
		TomlSettingsStore mine( dir.Path() );
		TomlSettingsStore other( dir.Path() );
		c.other( other, dir.File( "settings.toml" ) );
		testing::internal::CaptureStderr();
		c.mine( mine );
		// A second save after a second change by the other copy is not said again.
		WriteText( dir.File( "settings.toml" ), ReadText( dir.File( "settings.toml" ) ) + "\n" );
		mine.Flush();
		const std::string err = testing::internal::GetCapturedStderr();
		EXPECT_TRUE( mine.LastFlushSucceeded() );
		EXPECT_EQ( std::count( err.begin(), err.end(), '\n' ), 1 ) << err;
		EXPECT_NE( err.find( "changed by another copy of the game" ), std::string::npos ) << err;
		const TomlSettingsStore after( dir.Path() );
		EXPECT_EQ( after.GetInt( "PazzleLevel", -1 ), c.level );
		EXPECT_EQ( after.GetInt( "PazzleScore", -1 ), c.score );
		EXPECT_EQ( after.GetFloat( "BGMVolume", -1.0f ), c.volume );
		EXPECT_TRUE( SetAside( dir ).empty() );
		// The run itself now answers with the merged values.
		EXPECT_EQ( mine.GetInt( "PazzleLevel", -1 ), c.level );
	}
}

TEST( SharedSettings, ReloadTakesInAnotherCopysSaveAndKeepsThisRunsUnsavedChanges ) {
	TempDir dir;
	TomlSettingsStore mine( dir.Path() );
	TomlSettingsStore other( dir.Path() );
	mine.SetFloat( "SEVolume", 0.125f ); // not flushed yet
	other.SetInt( "PazzleLevel", 9 );
	other.SetFloat( "SEVolume", 1.0f );
	other.Flush();
	testing::internal::CaptureStderr();
	mine.Reload();
	testing::internal::GetCapturedStderr();
	EXPECT_EQ( mine.GetInt( "PazzleLevel", -1 ), 9 );
	EXPECT_EQ( mine.GetFloat( "SEVolume", -1.0f ), 0.125f );
	// Nothing was written by the reload; the next save writes both.
	EXPECT_EQ( TomlSettingsStore( dir.Path() ).GetFloat( "SEVolume", -1.0f ), 1.0f );
	mine.Flush();
	const TomlSettingsStore after( dir.Path() );
	EXPECT_EQ( after.GetInt( "PazzleLevel", -1 ), 9 );
	EXPECT_EQ( after.GetFloat( "SEVolume", -1.0f ), 0.125f );
}

// Processes saving at once take turns on the folder's lock: each one's read,
// merge and rename is whole, so no save of one is lost to another's.
TEST( SharedSettings, ProcessesSavingAtOnceLoseNothingOfEachOther ) {
	TempDir dir;
	const int kCopies = 4;
	const int kSaves = 40;
	std::vector<pid_t> copies;
	for ( int copy = 0; copy < kCopies; ++copy ) {
		const pid_t pid = fork();
		ASSERT_GE( pid, 0 );
		if ( pid == 0 ) {
			TomlSettingsStore store( dir.Path() );
			for ( int save = 1; save <= kSaves; ++save ) {
				store.SetInt( "Copy" + std::to_string( copy ), save );
				store.Flush();
			}
			// A save that met another's lock for longer than a save waits (a
			// slow disk's sync) is owed, and made as the frame loop makes it.
			while ( store.FlushOwed() ) {
				usleep( 10000 );
				store.FlushPending();
			}
			_exit( store.LastFlushSucceeded() ? 0 : 1 );
		}
		copies.push_back( pid );
	}
	for ( const pid_t pid : copies ) {
		int status = 0;
		ASSERT_EQ( waitpid( pid, &status, 0 ), pid );
		EXPECT_TRUE( WIFEXITED( status ) && WEXITSTATUS( status ) == 0 );
	}
	const TomlSettingsStore after( dir.Path() );
	for ( int copy = 0; copy < kCopies; ++copy ) {
		EXPECT_EQ( after.GetInt( "Copy" + std::to_string( copy ), -1 ), kSaves ) << copy;
	}
	EXPECT_TRUE( SetAside( dir ).empty() );
}

// A copy stopped while it holds the lock used to freeze the next save (and
// the game's frame with it) for as long as it stayed stopped. Now a save
// waits a moment, says so once, and is made once the holder lets go, with
// the other copy's keys kept; a save still owed at the end is written anyway.
TEST( SharedSettings, ACopyStoppedHoldingTheLockDelaysASaveBrieflyAndLosesNothing ) {
	enum class Then { GoesOn,
		IsKilled,
		StaysStopped };
	const struct {
		const char *what;
		Then then;
		const char *said;
	} cases[] = {
		{ "the holder goes on: the frame loop saves", Then::GoesOn, "let go; settings saved" },
		{ "the holder is killed: the frame loop saves", Then::IsKilled, "let go; settings saved" },
		{ "the holder stays stopped: the store's end saves without the lock", Then::StaysStopped,
			"still locked by another copy of the game; saving without the lock" },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.what );
		TempDir dir;
		auto store = std::make_unique<TomlSettingsStore>( dir.Path() );
		// What the other copy saved before it stopped.
		const std::string theirs = Whole( "PazzleScore = 4321" );
		WriteText( dir.File( "settings.toml" ), theirs );
		const pid_t holder = StoppedHolder( dir );
		store->SetFloat( "SEVolume", 0.25f );
		testing::internal::CaptureStderr();
		const auto start = std::chrono::steady_clock::now();
		store->Flush();
		store->Flush(); // a second save while it is held does not wait again
		store->FlushPending();
		const double seconds = std::chrono::duration<double>( std::chrono::steady_clock::now() - start ).count();
		const std::string err = testing::internal::GetCapturedStderr();
		// The wait is 0.25 s; a blocking lock waited as long as the holder stood.
		EXPECT_LT( seconds, 5.0 );
		EXPECT_FALSE( store->LastFlushSucceeded() );
		EXPECT_TRUE( store->FlushOwed() );
		EXPECT_EQ( std::count( err.begin(), err.end(), '\n' ), 1 ) << err;
		EXPECT_NE( err.find( "is locked by another copy of the game" ), std::string::npos ) << err;
		EXPECT_EQ( ReadText( dir.File( "settings.toml" ) ), theirs ) << "nothing is written while it is held";

		if ( c.then != Then::StaysStopped ) {
			kill( holder, c.then == Then::GoesOn ? SIGCONT : SIGKILL );
			int status = 0;
			EXPECT_EQ( waitpid( holder, &status, 0 ), holder );
		}
		testing::internal::CaptureStderr();
		if ( c.then == Then::StaysStopped ) {
			store.reset();
		} else {
			PlayASecond( *store );
			EXPECT_TRUE( store->LastFlushSucceeded() );
			EXPECT_FALSE( store->FlushOwed() );
		}
		const std::string later = testing::internal::GetCapturedStderr();
		EXPECT_NE( later.find( c.said ), std::string::npos ) << later;
		const TomlSettingsStore after( dir.Path() );
		EXPECT_EQ( after.GetFloat( "SEVolume", -1.0f ), 0.25f );
		EXPECT_EQ( after.GetInt( "PazzleScore", -1 ), 4321 ) << "the other copy's save is kept";
		if ( c.then == Then::StaysStopped ) {
			kill( holder, SIGKILL );
			waitpid( holder, nullptr, 0 );
		}
	}
}
