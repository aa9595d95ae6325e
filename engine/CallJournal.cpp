/*
 * Turns each audio or host call into a finished JSON object at the moment it is made and appends
 * it to one of two lists. The Note methods append only while recording is on; a take joins a list
 * into one array and empties it. Audio and host entries are kept apart, so the order of an audio
 * call relative to a host call is not recorded.
 */
#include "engine/CallJournal.h"

#include "engine/StateDump.h"

namespace eng {

namespace {

bool g_recording = false;
CallJournal::SoundNumbering g_numbering = nullptr;
// Each entry is one JSON object, written when the call is made.
std::vector<std::string> g_audio;
std::vector<std::string> g_host;

// Leaves the object open: the caller appends its own fields and then the closing brace.
std::string CallField( const char *call ) {
	return "{\"call\":" + StateDump::JsonString( call );
}

} // namespace

// Switching recording off keeps the entries already noted; they stay until a take or Clear.
void CallJournal::SetRecording( bool on ) {
	g_recording = on;
}

bool CallJournal::IsRecording() {
	return g_recording;
}

void CallJournal::SetSoundNumbering( SoundNumbering numbering ) {
	g_numbering = numbering;
}

// The result has no closing brace, so NoteMusic can still add its loop flag. With no numbering
// set, or a negative number from it, the sound field is left out and the path alone identifies the
// sound.
std::string CallJournal::SoundFields( const char *call, bool music, const std::string &path ) {
	std::string s = CallField( call );
	const int number = g_numbering != nullptr ? g_numbering( music, path ) : -1;
	if ( number >= 0 ) {
		s += ",\"sound\":" + std::to_string( number );
	}
	return s + ",\"path\":" + StateDump::JsonString( path );
}

void CallJournal::NoteSound( const char *call, bool music, const std::string &path ) {
	if ( g_recording ) {
		g_audio.push_back( SoundFields( call, music, path ) + "}" );
	}
}

void CallJournal::NoteMusic( const char *call, const std::string &path, bool loop ) {
	if ( g_recording ) {
		g_audio.push_back( SoundFields( call, true, path ) + ",\"loop\":" + ( loop ? "true" : "false" ) + "}" );
	}
}

void CallJournal::NoteVolume( const char *call, float value ) {
	if ( g_recording ) {
		g_audio.push_back( CallField( call ) + ",\"value\":" + StateDump::JsonFloat( value ) + "}" );
	}
}

void CallJournal::NoteAudio( const char *call ) {
	if ( g_recording ) {
		g_audio.push_back( CallField( call ) + "}" );
	}
}

void CallJournal::NoteHost( const std::string &classPath, const std::string &method, const std::string &signature ) {
	if ( g_recording ) {
		g_host.push_back( "{\"class\":" + StateDump::JsonString( classPath ) + ",\"method\":" + StateDump::JsonString( method ) + ",\"signature\":" + StateDump::JsonString( signature ) + "}" );
	}
}

void CallJournal::NoteHost( const std::string &classPath, const std::string &method, const std::string &signature,
	const std::string &argument ) {
	// This check guards more than the note: with recording off the call below adds nothing, and
	// back() on an empty list is undefined.
	if ( g_recording ) {
		NoteHost( classPath, method, signature );
		std::string &entry = g_host.back();
		// The entry already ends in its brace, so inserting at size - 1 puts the argument inside
		// the object.
		entry.insert( entry.size() - 1, ",\"argument\":" + StateDump::JsonString( argument ) );
	}
}

std::string CallJournal::TakeList( std::vector<std::string> &entries ) {
	std::string s = "[";
	for ( size_t i = 0; i < entries.size(); ++i ) {
		if ( i > 0 ) {
			s += ",";
		}
		s += entries[i];
	}
	entries.clear();
	return s + "]";
}

std::string CallJournal::TakeAudioJson() {
	return TakeList( g_audio );
}

std::string CallJournal::TakeHostJson() {
	return TakeList( g_host );
}

void CallJournal::Clear() {
	g_audio.clear();
	g_host.clear();
}

} // namespace eng
