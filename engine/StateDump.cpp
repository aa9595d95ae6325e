/*
 * Keeps a process-wide list of named writers and joins their output into one JSON object. The
 * Register methods store functions that read the game's values only when a dump is made. ToJson
 * runs them in list order, and ReplayLine extends its result with the journal's calls.
 */
#include "engine/StateDump.h"

#include "engine/CallJournal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

std::vector<StateDump::Entry> &StateDump::Entries() {
	// Built on first use, so static objects elsewhere can register before main starts.
	static std::vector<Entry> entries;
	return entries;
}

void StateDump::Register( const std::string &name, Writer writer ) {
	// Names stay unique; registering a name again replaces its writer and moves it to the end of
	// the dump.
	Unregister( name );
	Entries().push_back( Entry{ name, std::move( writer ) } );
}

void StateDump::RegisterInt( const std::string &name, const int *value ) {
	// The pointer is read at each dump, so the value must live until its name is unregistered or
	// the list is cleared.
	Register( name, [value]() { return std::to_string( *value ); } );
}

void StateDump::RegisterBool( const std::string &name, const bool *value ) {
	Register( name, [value]() { return std::string( *value ? "true" : "false" ); } );
}

void StateDump::RegisterFloat( const std::string &name, const float *value ) {
	Register( name, [value]() { return JsonFloat( *value ); } );
}

void StateDump::RegisterIntArray( const std::string &name, const int *values, int count ) {
	Register( name, [values, count]() {
		std::string s = "[";
		for ( int i = 0; i < count; ++i ) {
			if ( i > 0 ) {
				s += ",";
			}
			s += std::to_string( values[i] );
		}
		return s + "]";
	} );
}

void StateDump::Unregister( const std::string &name ) {
	std::vector<Entry> &e = Entries();
	e.erase( std::remove_if( e.begin(), e.end(), [&name]( const Entry &x ) { return x.name == name; } ), e.end() );
}

void StateDump::Clear() {
	Entries().clear();
}

std::string StateDump::JsonFloat( float value ) {
	// JSON has no way to write infinity or NaN.
	if ( !std::isfinite( value ) ) {
		return "null";
	}
	char buf[64];
	std::snprintf( buf, sizeof( buf ), "%.6g", static_cast<double>( value ) );
	return buf;
}

std::string StateDump::JsonString( const std::string &text ) {
	std::string s = "\"";
	for ( const char ch : text ) {
		// As a signed char, a UTF-8 byte of 0x80 or more would be negative and be taken for a
		// control character.
		const unsigned char c = static_cast<unsigned char>( ch );
		if ( c == '"' || c == '\\' ) {
			s += '\\';
			s += ch;
		} else if ( c < 0x20 ) {
			char buf[8];
			std::snprintf( buf, sizeof( buf ), "\\u%04x", c );
			s += buf;
		} else {
			s += ch;
		}
	}
	return s + "\"";
}

std::string StateDump::ToJson( long frame ) {
	std::string s = "{\"frame\":";
	s += std::to_string( frame );
	for ( const Entry &e : Entries() ) {
		s += ',';
		s += JsonString( e.name );
		s += ':';
		// Inserted as it is, so a writer must return valid JSON. It must not register or
		// unregister names, which would change the list during this loop.
		s += e.writer();
	}
	return s + "}";
}

std::string StateDump::ReplayLine( long frame ) {
	std::string s = ToJson( frame );
	s.pop_back(); // the closing brace
	s += ",\"audio\":" + CallJournal::TakeAudioJson();
	s += ",\"host\":" + CallJournal::TakeHostJson();
	return s + "}";
}

} // namespace eng
