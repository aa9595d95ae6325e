/*
 * Appends every host call to one list in arrival order and reports success without running
 * anything; calls with a string argument are flagged, so an empty argument still counts.
 */
#include "engine/RecordingHostBridge.h"

namespace eng {

bool RecordingHostBridge::CallStaticVoid( const std::string &classPath, const std::string &method,
	const std::string &signature ) {
	m_calls.push_back( Call{ classPath, method, signature, "", false } );
	return true;
}

bool RecordingHostBridge::CallStaticVoidString( const std::string &classPath, const std::string &method,
	const std::string &signature, const std::string &argument ) {
	m_calls.push_back( Call{ classPath, method, signature, argument, true } );
	return true;
}

} // namespace eng
