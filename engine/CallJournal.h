#pragma once
// What the game asked of the world outside it, its audio engine and its
// host, in call order, so that a replay's dump can show it. The engine's
// Audio() and Host() note every call here while recording is on; recording
// is off at start, so a long play in a window keeps nothing.

#include <string>
#include <vector>

namespace eng {

class CallJournal {
public:
	// A sound's number as the game's own tables give it, -1 for a path in no
	// table. The game sets it; the engine knows sounds only by path.
	using SoundNumbering = int ( * )( bool music, const std::string &path );

	static void SetRecording( bool on );
	static bool IsRecording();
	static void SetSoundNumbering( SoundNumbering numbering ); // null: no numbers

	// Audio calls: a sound by path (with its loop flag for music), a volume,
	// or a call with no argument.
	static void NoteSound( const char *call, bool music, const std::string &path );
	static void NoteMusic( const char *call, const std::string &path, bool loop );
	static void NoteVolume( const char *call, float value );
	static void NoteAudio( const char *call );
	// Host calls, the argument exactly as it reaches the host.
	static void NoteHost( const std::string &classPath, const std::string &method, const std::string &signature );
	static void NoteHost( const std::string &classPath, const std::string &method, const std::string &signature,
		const std::string &argument );

	// The JSON list of the calls noted since the last take, which it forgets.
	static std::string TakeAudioJson();
	static std::string TakeHostJson();
	static void Clear();

private:
	static std::string SoundFields( const char *call, bool music, const std::string &path );
	static std::string TakeList( std::vector<std::string> &entries );
};

} // namespace eng
