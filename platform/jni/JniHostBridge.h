#pragma once
// The host calls on the phone: static void Java methods of the host
// activity, found by class path, name and signature through JNI and called
// on the game thread with the thread's JNIEnv.
//
// A class or method that is not there is silent: the pending Java exception
// is cleared and nothing more happens. An exception thrown by the method
// itself is cleared too, so it never reaches the next call. Every local
// reference made here is deleted before the call returns.

#include "engine/HostBridge.h"

#include <jni.h>

#include <string>

namespace plat {

// The Java string form (UTF-16) of UTF-8 text; a malformed byte becomes U+FFFD.
std::u16string Utf8ToUtf16( const std::string &text );

class JniHostBridge : public eng::HostBridge {
public:
	// `env` belongs to the game thread and must outlive the bridge.
	explicit JniHostBridge( JNIEnv *env );

	// Only methods that take nothing ("()V") are called here.
	bool CallStaticVoid( const std::string &classPath, const std::string &method,
		const std::string &signature ) override;
	// Only methods that take one string ("(Ljava/lang/String;)V") are called here.
	bool CallStaticVoidString( const std::string &classPath, const std::string &method,
		const std::string &signature, const std::string &argument ) override;

private:
	// Finds the method; on success `cls` is a local reference the caller deletes.
	bool Lookup( const std::string &classPath, const std::string &method, const std::string &signature, jclass &cls,
		jmethodID &id );
	// Clears a pending exception; true when there was one.
	bool ClearException();

	JNIEnv *m_env;
};

} // namespace plat
