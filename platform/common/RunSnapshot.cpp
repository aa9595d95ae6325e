/*
 * Turns a running game's state at one frame into note lines for a run record, and such lines back
 * into a state the game can enter. TakeSpan gathers the clock, the random generator and the scene
 * into a RunSpan, and SpanNotes writes it out. On the way back ReadSpanNote fills a span note by
 * note, CheckSpan judges the whole, and EnterSpan sets the game from it. The clock, the generator,
 * the settings store and the scene are global, so taking or entering a span acts on the one
 * running game.
 */
#include "platform/common/RunSnapshot.h"

#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Printable.h"
#include "engine/SettingsStore.h"
#include "platform/common/TomlSettingsStore.h"
#include "state/GameData.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <vector>

namespace plat {

namespace {

std::vector<std::string> Words( const std::string &text ) {
	std::vector<std::string> words;
	std::istringstream in( text );
	std::string w;
	while ( in >> w ) {
		words.push_back( w );
	}
	return words;
}

// The whole text must be a decimal number from low to high: "12x" stops short of its end, and a
// number too big for a long sets errno. `out` is written only on success.
bool ReadLong( const std::string &text, long low, long high, long &out ) {
	if ( text.empty() || text[0] == '+' ) {
		return false;
	}
	errno = 0;
	char *end = nullptr;
	const long v = std::strtol( text.c_str(), &end, 10 );
	if ( errno != 0 || *end != '\0' || v < low || v > high ) {
		return false;
	}
	out = v;
	return true;
}

// `high` must fit an int, or the cast would change the value.
bool ReadInt( const std::string &text, long low, long high, int &out ) {
	long v = 0;
	if ( !ReadLong( text, low, high, v ) ) {
		return false;
	}
	out = static_cast<int>( v );
	return true;
}

// Far past any run (about 19 days of frames); the clock's seconds leave
// room for the seconds its ticks add (a long may be 32 bits).
const long kMaxFrames = 100000000;
// With a 32-bit long this is 2147483647 - 100000000 = 2047483647.
const long kMaxClock = std::numeric_limits<long>::max() - kMaxFrames;
const long kMaxCount = 1000000000;

// Four hex digits a word, zeros kept, so the length is fixed: 1, 171, 65535 gives "000100abffff".
std::string RandomText( const unsigned short random[3] ) {
	char buf[16];
	std::snprintf( buf, sizeof( buf ), "%04x%04x%04x", random[0], random[1], random[2] );
	return buf;
}

bool ReadRandom( const std::string &text, unsigned short random[3] ) {
	if ( text.size() != 12 || text.find_first_not_of( "0123456789abcdef" ) != std::string::npos ) {
		return false;
	}
	for ( int i = 0; i < 3; ++i ) {
		random[i] = static_cast<unsigned short>( std::strtoul( text.substr( i * 4, 4 ).c_str(), nullptr, 16 ) );
	}
	return true;
}

} // namespace

// The cast is the one LiveSettingsText makes: with another kind of store it would have only an
// empty text to give.
bool CanBeginSpan() {
	return AtSnapshotPoint() && dynamic_cast<const TomlSettingsStore *>( &eng::Settings() ) != nullptr;
}

RunSpan TakeSpan( long frame ) {
	// Touches are cancelled before anything is read, so whatever that changes is already in the
	// span.
	eng::Director::Get()->GetTouchDispatcher().CancelAll();
	RunSpan span;
	span.frame = frame;
	span.clockSeed = eng::ClockSeed();
	span.clockTicks = eng::ClockTicks();
	// seed48 hands back the state it replaces: read it and put it back.
	unsigned short probe[3] = { 0, 0, 0 };
	// `was` points into the C library's own buffer, which the next seed48 overwrites, so it is
	// copied out first.
	const unsigned short *was = seed48( probe );
	for ( int i = 0; i < 3; ++i ) {
		span.random[i] = was[i];
	}
	seed48( span.random );
	span.scene = TakeSceneSnapshot();
	return span;
}

bool EnterSpan( const RunSpan &span ) {
	// Clock and generator are set before the scene is rebuilt, so a rebuild that uses them finds
	// the span's values.
	eng::UseSeededClockAt( span.clockSeed, span.clockTicks );
	unsigned short random[3] = { span.random[0], span.random[1], span.random[2] };
	seed48( random );
	return RebuildScene( span.scene );
}

void PlaySpanMusic( const RunSpan &span ) {
	bool loops = false;
	const std::string file = SnapshotMusic( span.scene, loops );
	if ( !file.empty() ) {
		eng::Audio().PlayMusic( file, loops );
	}
}

std::string LiveSettingsText() {
	const TomlSettingsStore *store = dynamic_cast<const TomlSettingsStore *>( &eng::Settings() );
	return store != nullptr ? store->Text() : std::string();
}

// The order of the words is the format: ReadSpanNote takes them by position, so both change
// together.
std::string SpanNotes( const RunSpan &span ) {
	const SceneSnapshot &s = span.scene;
	std::string out = "#! span " + std::to_string( span.frame ) + " " + std::to_string( s.state ) + " " + std::to_string( span.clockSeed ) + " " + std::to_string( span.clockTicks ) + " " + RandomText( span.random ) + "\n";
	out += "#! span-scene " + std::to_string( s.interstitialLoaded ? 1 : 0 ) + " " + std::to_string( s.resumeFromSave ? 1 : 0 ) + " " + std::to_string( s.fadeColour ) + " " + std::to_string( s.music ) + " " + std::to_string( s.effectLock ) + " " + std::to_string( s.handOvers ) + "\n";
	for ( const auto &[name, text] : s.values ) {
		out += "#! span-value " + name + " " + text + "\n";
	}
	return out;
}

bool IsSpanNote( const eng::ReplayNote &note ) {
	return note.key == "span" || note.key == "span-scene" || note.key == "span-value";
}

// Any key but the first two is read as a value, so ask IsSpanNote first. After a false, `span` may
// be partly filled.
bool ReadSpanNote( const eng::ReplayNote &note, RunSpan &span, std::string &why ) {
	const std::vector<std::string> w = Words( note.value );
	SceneSnapshot &s = span.scene;
	if ( note.key == "span" ) {
		if ( w.size() != 5 || !ReadLong( w[0], 0, kMaxFrames, span.frame ) || !ReadInt( w[1], 0, kMaxCount, s.state ) || !ReadLong( w[2], 0, kMaxClock, span.clockSeed ) || !ReadLong( w[3], 0, kMaxFrames, span.clockTicks ) || !ReadRandom( w[4], span.random ) ) {
			why = "a bad span";
			return false;
		}
		return true;
	}
	if ( note.key == "span-scene" ) {
		int interstitial = 0, resumed = 0;
		if ( w.size() != 6 || !ReadInt( w[0], 0, 1, interstitial ) || !ReadInt( w[1], 0, 1, resumed ) || !ReadInt( w[2], 0, kMaxCount, s.fadeColour ) || !ReadInt( w[3], 0, kMaxCount, s.music ) || !ReadInt( w[4], 0, kMaxCount, s.effectLock ) || !ReadInt( w[5], 0, kMaxCount, s.handOvers ) ) {
			why = "a bad span scene";
			return false;
		}
		s.interstitialLoaded = interstitial == 1;
		s.resumeFromSave = resumed == 1;
		return true;
	}
	if ( w.size() != 2 || !GameData::CheckValueText( w[0], w[1], why ) ) {
		why = "a bad span value" + ( why.empty() ? std::string() : ": " + why );
		return false;
	}
	// CheckSpan only counts the values, so a name given twice could otherwise hide a missing one.
	for ( const auto &[name, text] : s.values ) {
		if ( name == w[0] ) {
			why = "a span value given twice (" + eng::Printable( name ) + ")";
			return false;
		}
	}
	s.values.emplace_back( w[0], w[1] );
	return true;
}

bool CheckSpan( const RunSpan &span, bool sawSpan, bool sawScene, std::string &why ) {
	if ( !sawSpan || !sawScene || span.scene.values.size() != GameData::ValuesText().size() ) {
		why = "an incomplete span";
		return false;
	}
	return CheckSceneSnapshot( span.scene, why );
}

} // namespace plat
