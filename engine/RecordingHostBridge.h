/*
 * Stands in for a real host by storing the text of each call, which a caller reads back through
 * Calls and empties with Clear.
 */
#pragma once

#include "engine/HostBridge.h"

#include <string>
#include <vector>

namespace eng {

// Remembers every call, for tests and headless runs.
class RecordingHostBridge : public HostBridge {
public:
	struct Call {
		std::string classPath, method, signature, argument;
		// Tells a call made with an empty argument from one made without any.
		bool hasArgument = false;
	};

	bool CallStaticVoid( const std::string &classPath, const std::string &method,
		const std::string &signature ) override;
	bool CallStaticVoidString( const std::string &classPath, const std::string &method,
		const std::string &signature, const std::string &argument ) override;

	const std::vector<Call> &Calls() const { return m_calls; }
	void Clear() { m_calls.clear(); }

private:
	std::vector<Call> m_calls;
};

} // namespace eng
