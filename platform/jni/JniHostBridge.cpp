/*
 * Calls static void Java methods by name, with no argument or with one string. Both calls refuse a
 * signature other than the one they can serve, resolve the class and method through Lookup, make
 * the call, then clear any exception and drop their local references. A false result means the
 * method was not called.
 */
#include "platform/jni/JniHostBridge.h"

#include "engine/Utf8.h"

namespace plat {

namespace {

const char *const kNoArgument = "()V";
const char *const kOneString = "(Ljava/lang/String;)V";

} // namespace

std::u16string Utf8ToUtf16( const std::string &text ) {
	std::u16string out;
	// No character needs more UTF-16 units than it has UTF-8 bytes, so one reservation is enough.
	out.reserve( text.size() );
	size_t i = 0;
	while ( i < text.size() ) {
		const long cp = eng::DecodeUtf8( text, i );
		if ( cp < 0 ) {
			out += u'\uFFFD';
		} else if ( cp >= 0x10000 ) {
			// Beyond the basic plane a character becomes a surrogate pair: U+1F600 leaves v =
			// 0xF600, giving 0xD83D and then 0xDE00.
			const long v = cp - 0x10000;
			out += static_cast<char16_t>( 0xD800 + ( v >> 10 ) );
			out += static_cast<char16_t>( 0xDC00 + ( v & 0x3FF ) );
		} else {
			out += static_cast<char16_t>( cp );
		}
	}
	return out;
}

JniHostBridge::JniHostBridge( JNIEnv *env ) : m_env( env ) {}

bool JniHostBridge::ClearException() {
	if ( m_env->ExceptionCheck() ) {
		m_env->ExceptionClear();
		return true;
	}
	return false;
}

bool JniHostBridge::Lookup( const std::string &classPath, const std::string &method, const std::string &signature,
	jclass &cls, jmethodID &id ) {
	cls = m_env->FindClass( classPath.c_str() );
	if ( cls == nullptr ) {
		// A failed lookup leaves a Java exception pending, and most JNI calls are not allowed
		// until it is cleared.
		ClearException();
		return false;
	}
	id = m_env->GetStaticMethodID( cls, method.c_str(), signature.c_str() );
	if ( id == nullptr ) {
		ClearException();
		m_env->DeleteLocalRef( cls );
		return false;
	}
	return true;
}

bool JniHostBridge::CallStaticVoid( const std::string &classPath, const std::string &method,
	const std::string &signature ) {
	// Calling a method with arguments it does not get is undefined in JNI.
	if ( m_env == nullptr || signature != kNoArgument ) {
		return false;
	}
	jclass cls = nullptr;
	jmethodID id = nullptr;
	if ( !Lookup( classPath, method, signature, cls, id ) ) {
		return false;
	}
	m_env->CallStaticVoidMethod( cls, id );
	// The result stays true even if the method threw: it was found and called.
	ClearException();
	m_env->DeleteLocalRef( cls );
	return true;
}

bool JniHostBridge::CallStaticVoidString( const std::string &classPath, const std::string &method,
	const std::string &signature, const std::string &argument ) {
	if ( m_env == nullptr || signature != kOneString ) {
		return false;
	}
	jclass cls = nullptr;
	jmethodID id = nullptr;
	if ( !Lookup( classPath, method, signature, cls, id ) ) {
		return false;
	}
	// NewStringUTF takes JNI's modified UTF-8, which differs from real UTF-8
	// for characters beyond the basic plane and for NUL, so the text goes in
	// as UTF-16.
	const std::u16string wide = Utf8ToUtf16( argument );
	// The length is passed explicitly, so a NUL inside the text does not end it.
	jstring text = m_env->NewString( reinterpret_cast<const jchar *>( wide.data() ), static_cast<jsize>( wide.size() ) );
	if ( text == nullptr ) {
		ClearException();
		m_env->DeleteLocalRef( cls );
		return false;
	}
	m_env->CallStaticVoidMethod( cls, id, text );
	ClearException();
	m_env->DeleteLocalRef( text );
	m_env->DeleteLocalRef( cls );
	return true;
}

} // namespace plat
