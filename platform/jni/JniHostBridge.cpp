#include "platform/jni/JniHostBridge.h"

namespace plat {

namespace {

const char *const kNoArgument = "()V";
const char *const kOneString = "(Ljava/lang/String;)V";

// Decodes one UTF-8 sequence at `i`; returns the code point, or -1 for a
// malformed one, and moves `i` past what it used.
long DecodeOne( const std::string &s, size_t &i ) {
	const unsigned char c = static_cast<unsigned char>( s[i++] );
	if ( c < 0x80 ) {
		return c;
	}
	int extra = 0;
	long cp = 0;
	if ( ( c & 0xE0 ) == 0xC0 ) {
		extra = 1;
		cp = c & 0x1F;
	} else if ( ( c & 0xF0 ) == 0xE0 ) {
		extra = 2;
		cp = c & 0x0F;
	} else if ( ( c & 0xF8 ) == 0xF0 ) {
		extra = 3;
		cp = c & 0x07;
	} else {
		return -1;
	}
	for ( int k = 0; k < extra; ++k ) {
		if ( i >= s.size() || ( static_cast<unsigned char>( s[i] ) & 0xC0 ) != 0x80 ) {
			return -1;
		}
		cp = ( cp << 6 ) | ( static_cast<unsigned char>( s[i++] ) & 0x3F );
	}
	const long minimum[4] = { 0, 0x80, 0x800, 0x10000 };
	if ( cp < minimum[extra] || cp > 0x10FFFF || ( cp >= 0xD800 && cp <= 0xDFFF ) ) {
		return -1;
	}
	return cp;
}

} // namespace

std::u16string Utf8ToUtf16( const std::string &text ) {
	std::u16string out;
	out.reserve( text.size() );
	size_t i = 0;
	while ( i < text.size() ) {
		const long cp = DecodeOne( text, i );
		if ( cp < 0 ) {
			out += u'\uFFFD';
		} else if ( cp >= 0x10000 ) {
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
