// The phone's host bridge against a real JVM: the Java classes under
// java/ stand in for the game's activity and the host activity and record
// what reaches them.

#include "platform/jni/JniHostBridge.h"
#include "host/HostActivity.h"

#include <gtest/gtest.h>

#include <jni.h>

#include <string>

// Under AddressSanitizer: the JVM handles its own SIGSEGVs (null checks in
// compiled code) and keeps its start-up allocations to the end, neither of
// which is a fault here.
extern "C" const char *__asan_default_options() {
	return "detect_leaks=0:handle_segv=0:allow_user_segv_handler=1";
}

namespace {

// The game's own class paths: the stand-ins under java/ live there, so a
// wrong path in the game fails here.
const char *const kAdClass = HostActivity::kGameActivityClass;
const char *const kHostClass = HostActivity::kHostActivityClass;
const char *const kNoArgument = "()V";
const char *const kOneString = "(Ljava/lang/String;)V";

// One JVM for the whole program: JNI allows only one per process. It runs
// with JNI checking on, so misuse of the interface shows as warnings.
JNIEnv *Env() {
	static JNIEnv *env = nullptr;
	if ( env == nullptr ) {
		std::string classPath = std::string( "-Djava.class.path=" ) + FELBROOK_JNI_CLASSES;
		std::string check = "-Xcheck:jni";
		std::string reduceSignals = "-Xrs";
		JavaVMOption options[3] = { { classPath.data(), nullptr }, { check.data(), nullptr },
			{ reduceSignals.data(), nullptr } };
		JavaVMInitArgs args{};
		args.version = JNI_VERSION_10;
		args.nOptions = 3;
		args.options = options;
		args.ignoreUnrecognized = JNI_FALSE;
		JavaVM *vm = nullptr;
		if ( JNI_CreateJavaVM( &vm, reinterpret_cast<void **>( &env ), &args ) != JNI_OK ) {
			env = nullptr;
		}
	}
	return env;
}

std::string JavaToUtf8( JNIEnv *env, jstring s ) {
	if ( s == nullptr ) {
		return "<null>";
	}
	const char *chars = env->GetStringUTFChars( s, nullptr );
	std::string out( chars );
	env->ReleaseStringUTFChars( s, chars );
	return out;
}

// Calls a static no-argument String method of the test classes.
jstring CallStringMethod( JNIEnv *env, const char *cls, const char *method ) {
	jclass c = env->FindClass( cls );
	jmethodID id = env->GetStaticMethodID( c, method, "()Ljava/lang/String;" );
	jstring s = static_cast<jstring>( env->CallStaticObjectMethod( c, id ) );
	if ( env->ExceptionCheck() ) {
		env->ExceptionDescribe();
		env->ExceptionClear();
	}
	env->DeleteLocalRef( c );
	return s;
}

std::string Drain( JNIEnv *env, const char *cls ) {
	jstring s = CallStringMethod( env, cls, "drain" );
	const std::string out = JavaToUtf8( env, s );
	env->DeleteLocalRef( s );
	return out;
}

// The last text the host activity received, as Java holds it (UTF-16).
std::u16string LastText( JNIEnv *env ) {
	jstring s = CallStringMethod( env, kHostClass, "lastText" );
	if ( s == nullptr ) {
		return u"<null>";
	}
	const jchar *chars = env->GetStringChars( s, nullptr );
	std::u16string out( reinterpret_cast<const char16_t *>( chars ), static_cast<size_t>( env->GetStringLength( s ) ) );
	env->ReleaseStringChars( s, chars );
	env->DeleteLocalRef( s );
	return out;
}

class JniHostBridgeTest : public testing::Test {
protected:
	void SetUp() override {
		env = Env();
		ASSERT_NE( env, nullptr ) << "the JVM did not start";
		Drain( env, kAdClass );
		Drain( env, kHostClass );
	}
	void TearDown() override {
		if ( env != nullptr ) {
			EXPECT_FALSE( env->ExceptionCheck() ) << "a Java exception was left pending";
			env->ExceptionClear();
		}
	}

	JNIEnv *env = nullptr;
};

} // namespace

TEST_F( JniHostBridgeTest, EveryHostCallReachesItsJavaMethod ) {
	plat::JniHostBridge bridge( env );
	for ( const char *ad : { "hideAdView", "showAdView", "loadInterstitial", "displayInterstitial" } ) {
		EXPECT_TRUE( bridge.CallStaticVoid( kAdClass, ad, kNoArgument ) ) << ad;
	}
	EXPECT_EQ( Drain( env, kAdClass ), "hideAdView\nshowAdView\nloadInterstitial\ndisplayInterstitial\n" );

	EXPECT_TRUE( bridge.CallStaticVoidString( kHostClass, "twitterPost", kOneString, "Score 1200" ) );
	EXPECT_EQ( LastText( env ), u"Score 1200" );
	EXPECT_TRUE( bridge.CallStaticVoidString( kHostClass, "launchUrl", kOneString, "https://example.org/?p=184" ) );
	EXPECT_EQ( LastText( env ), u"https://example.org/?p=184" );
	EXPECT_TRUE( bridge.CallStaticVoidString( kHostClass, "twitterPost", kOneString, "" ) );
	EXPECT_EQ( LastText( env ), u"" );
	EXPECT_EQ( Drain( env, kHostClass ), "twitterPost 10 chars\nlaunchUrl 26 chars\ntwitterPost 0 chars\n" );
}

TEST_F( JniHostBridgeTest, JapaneseAndOtherUtf8TextArrivesIntact ) {
	plat::JniHostBridge bridge( env );
	struct Case {
		std::string utf8;
		std::u16string java;
	};
	const Case cases[] = {
		{ "\xE3\x82\xB9\xE3\x82\xB3\xE3\x82\xA2 1,200\xE7\x82\xB9\xEF\xBC\x81 #\xE3\x83\x95\xE3\x82\xA7\xE3\x83\xAB",
			u"\u30B9\u30B3\u30A2 1,200\u70B9\uFF01 #\u30D5\u30A7\u30EB" },
		// Beyond the basic plane: a surrogate pair in Java, where modified UTF-8 would go wrong.
		{ "\xF0\x9F\x91\x91 queen", u"\U0001F451 queen" },
		{ "caf\xC3\xA9\n\"quoted\"", u"caf\u00E9\n\"quoted\"" },
		// A malformed byte is replaced, never passed on.
		{ "bad \xC3\x28 byte", u"bad \uFFFD( byte" },
		{ "cut \xE3\x82", u"cut \uFFFD" },
	};
	for ( const Case &c : cases ) {
		EXPECT_EQ( plat::Utf8ToUtf16( c.utf8 ), c.java ) << c.utf8;
		ASSERT_TRUE( bridge.CallStaticVoidString( kHostClass, "twitterPost", kOneString, c.utf8 ) );
		EXPECT_EQ( LastText( env ), c.java ) << c.utf8;
	}
}

TEST_F( JniHostBridgeTest, MissingClassesMethodsAndWrongSignaturesDoNothing ) {
	plat::JniHostBridge bridge( env );
	struct Case {
		const char *what, *cls, *method, *signature;
		bool withString;
	};
	const Case cases[] = {
		{ "missing class", "jp/marvu/NoSuchGame/NoSuchGame", "hideAdView", kNoArgument, false },
		{ "missing class for a string call", "no/such/Host", "launchUrl", kOneString, true },
		{ "missing method", kAdClass, "showBanner", kNoArgument, false },
		{ "missing string method", kHostClass, "openPage", kOneString, true },
		{ "ad call looked up with a string", kAdClass, "hideAdView", kOneString, true },
		{ "string method looked up without one", kHostClass, "twitterPost", kNoArgument, false },
		{ "int method called with nothing", kHostClass, "takesNumber", "(I)V", false },
		{ "int method called with a string", kHostClass, "takesNumber", "(I)V", true },
		{ "malformed signature", kHostClass, "launchUrl", "(Ljava/lang/String;", true },
		{ "class path with dots", "felbrook.host.HostActivity", "launchUrl", kOneString, true },
	};
	for ( const Case &c : cases ) {
		const bool called = c.withString ? bridge.CallStaticVoidString( c.cls, c.method, c.signature, "text" )
										 : bridge.CallStaticVoid( c.cls, c.method, c.signature );
		EXPECT_FALSE( called ) << c.what;
		EXPECT_FALSE( env->ExceptionCheck() ) << c.what;
		env->ExceptionClear();
	}
	EXPECT_EQ( Drain( env, kAdClass ), "" );
	EXPECT_EQ( Drain( env, kHostClass ), "" );
	// The bridge still works after all of that.
	EXPECT_TRUE( bridge.CallStaticVoid( kAdClass, "showAdView", kNoArgument ) );
	EXPECT_EQ( Drain( env, kAdClass ), "showAdView\n" );
}

TEST_F( JniHostBridgeTest, AnExceptionThrownByTheHostIsClearedAndTheGameGoesOn ) {
	plat::JniHostBridge bridge( env );
	EXPECT_TRUE( bridge.CallStaticVoid( kHostClass, "fails", kNoArgument ) );
	EXPECT_FALSE( env->ExceptionCheck() );
	EXPECT_TRUE( bridge.CallStaticVoidString( kHostClass, "launchUrl", kOneString, "https://example.org/" ) );
	EXPECT_EQ( Drain( env, kHostClass ), "fails\nlaunchUrl 20 chars\n" );
}

TEST_F( JniHostBridgeTest, NoLocalReferenceOutlivesACall ) {
	plat::JniHostBridge bridge( env );
	// Within one local frame, every reference a call leaves behind stays
	// until the frame is popped; a frame of a small capacity that does not
	// grow shows them. Capacity is counted by the JVM's checked mode, which
	// warns once the references exceed it.
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	ASSERT_EQ( env->PushLocalFrame( 16 ), 0 );
	for ( int i = 0; i < 200; ++i ) {
		bridge.CallStaticVoid( kAdClass, "hideAdView", kNoArgument );
		bridge.CallStaticVoidString( kHostClass, "launchUrl", kOneString, "https://example.org/" );
		bridge.CallStaticVoid( "no/such/Class", "x", kNoArgument );
		bridge.CallStaticVoidString( kHostClass, "noSuchMethod", kOneString, "x" );
	}
	env->PopLocalFrame( nullptr );
	const std::string clean = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
	// No warning at all: no leaked reference and no exception left unchecked.
	EXPECT_EQ( clean.find( "WARNING" ), std::string::npos ) << clean;

	// The same measure catches a leak: references kept on purpose.
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	ASSERT_EQ( env->PushLocalFrame( 16 ), 0 );
	for ( int i = 0; i < 200; ++i ) {
		env->FindClass( kAdClass );
	}
	env->PopLocalFrame( nullptr );
	const std::string leaky = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
	EXPECT_NE( leaky.find( "local ref" ), std::string::npos ) << leaky;
	Drain( env, kAdClass );
	Drain( env, kHostClass );
}
