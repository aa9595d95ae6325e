#pragma once
// The host bridge the game sees: hands every call on to the platform's
// bridge and notes it in the call journal first, found or not.

#include "engine/HostBridge.h"

namespace eng {

class JournalingHostBridge : public HostBridge {
public:
	explicit JournalingHostBridge( HostBridge *target ) : m_target( target ) {}
	void SetTarget( HostBridge *target ) { m_target = target; }

	bool CallStaticVoid( const std::string &classPath, const std::string &method,
		const std::string &signature ) override;
	bool CallStaticVoidString( const std::string &classPath, const std::string &method,
		const std::string &signature, const std::string &argument ) override;

private:
	HostBridge *m_target; // not owned, never null
};

} // namespace eng
