#pragma once
// Calls into the host activity: a static void method looked up by class
// path, name and signature, called with no argument or with one string.
// A failed lookup does nothing.

#include <string>

namespace eng {

class HostBridge {
public:
	virtual ~HostBridge() = default;
	// True when the method was found and called.
	virtual bool CallStaticVoid( const std::string &classPath, const std::string &method,
		const std::string &signature ) = 0;
	virtual bool CallStaticVoidString( const std::string &classPath, const std::string &method,
		const std::string &signature, const std::string &argument ) = 0;
};

// The bridge in use, a recording one that calls nothing until the platform
// sets another, reached through a front that notes each call in the CallJournal.
HostBridge &Host();
void SetHost( HostBridge *host ); // not owned; null restores the default

} // namespace eng
