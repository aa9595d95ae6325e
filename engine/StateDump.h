#pragma once
// Named game values that a replay's `dump` prints as one JSON line.

#include <functional>
#include <string>
#include <vector>

namespace eng {

class StateDump {
public:
	using Writer = std::function<std::string()>; // returns a JSON value

	static void Register( const std::string &name, Writer writer );
	static void RegisterInt( const std::string &name, const int *value );
	static void RegisterBool( const std::string &name, const bool *value );
	static void RegisterFloat( const std::string &name, const float *value );
	static void RegisterIntArray( const std::string &name, const int *values, int count );
	static void Unregister( const std::string &name );
	static void Clear();

	// {"frame":F,"name":value,...} in order of registration.
	static std::string ToJson( long frame );
	// A replay's dump line, the same on every platform: ToJson's values, then
	// "audio" and "host", the CallJournal's calls since the previous line.
	static std::string ReplayLine( long frame );
	static std::string JsonString( const std::string &text );
	static std::string JsonFloat( float value );

private:
	struct Entry {
		std::string name;
		Writer writer;
	};
	static std::vector<Entry> &Entries();
};

} // namespace eng
