// The EM_JS bodies in this file are JavaScript, which the C++ formatter
// would break (it splits !== and ===).
// clang-format off
#include "platform/web/WebShell.h"

#include <emscripten.h>

#include <cstdlib>

// Strings cross as UTF-8 in wasm memory; those coming back are malloc'd by
// the JavaScript side and freed here.

namespace {

// A text comes back with its length, so a NUL in it (a replay's) does not end it.
EM_JS( char *, js_boot_text, ( const char *name, int *length ), {
	const text = FelbrookShell.bootText( UTF8ToString( name ) );
	const size = lengthBytesUTF8( text ) + 1;
	const out = _malloc( size );
	HEAP32[length >> 2] = stringToUTF8( text, out, size );
	return out;
} );

// HEAP32 is indexed in 4-byte units, hence the shift: byte address 64 is element 16. stringToUTF8
// returns the bytes written without the closing NUL, so a text of 5 bytes allocates 6 and reports
// 5.
EM_JS( char *, js_record_text, ( int *length ), {
	const text = FelbrookShell.recordText();
	const size = lengthBytesUTF8( text ) + 1;
	const out = _malloc( size );
	HEAP32[length >> 2] = stringToUTF8( text, out, size );
	return out;
} );

// The record calls give back "" when done, else a word or why not.
EM_JS( char *, js_record_call, ( int what, const char *a, const char *b ), {
	const x = UTF8ToString( a );
	const y = UTF8ToString( b );
	const said = what === 0 ? FelbrookShell.recordTake( x, y ) : what === 1 ? FelbrookShell.recordAppend( x )
		: FelbrookShell.recordSetAside( x, y );
	if ( said === "" ) {
		// Zero reaches C++ as a null pointer, which Take turns into an empty string; nothing was
		// allocated, so nothing is left to free.
		return 0;
	}
	const size = lengthBytesUTF8( said ) + 1;
	const out = _malloc( size );
	stringToUTF8( said, out, size );
	return out;
} );

// Yes-or-no answers cross as 1 or 0, and the C++ wrappers turn them back into bool.
EM_JS( int, js_record_owned, (), { return FelbrookShell.recordOwned() ? 1 : 0; } );

EM_JS( void, js_load_page, ( const char *file ), { FelbrookShell.loadPage( UTF8ToString( file ) ); } );
EM_JS( int, js_pages_settled, (), { return FelbrookShell.pagesSettled() ? 1 : 0; } );
EM_JS( int, js_page_loading, ( const char *file ), { return FelbrookShell.pageLoading( UTF8ToString( file ) ) ? 1 : 0; } );
// GLctx is Emscripten's current WebGL context and GL its table of numbered WebGL objects: wasm can
// hold only such a number, not the texture object itself.
EM_JS( unsigned, js_page_texture, ( const char *file ), {
	return FelbrookShell.pageTexture( UTF8ToString( file ), GLctx, GL );
} );

// The text comes back with its length, so a NUL in it does not end it.
EM_JS( char *, js_storage_get, ( const char *key, int *status, int *length ), {
	const result = FelbrookShell.storageGet( UTF8ToString( key ) );
	HEAP32[status >> 2] = result.status;
	const text = result.text;
	const size = lengthBytesUTF8( text ) + 1;
	const out = _malloc( size );
	HEAP32[length >> 2] = stringToUTF8( text, out, size );
	return out;
} );

// Copied inside the browser, so the copy is the stored text exactly, whatever
// it holds (a NUL, a lone surrogate); null when it was copied.
EM_JS( char *, js_storage_copy, ( const char *from, const char *to ), {
	const error = FelbrookShell.storageCopy( UTF8ToString( from ), UTF8ToString( to ) );
	if ( error === "" ) {
		return 0;
	}
	const size = lengthBytesUTF8( error ) + 1;
	const out = _malloc( size );
	stringToUTF8( error, out, size );
	return out;
} );

// UTF8ToString reads up to the first NUL, so a text holding one is stored only as far as that;
// js_storage_copy keeps such text whole.
EM_JS( char *, js_storage_set, ( const char *key, const char *text ), {
	const error = FelbrookShell.storageSet( UTF8ToString( key ), UTF8ToString( text ) );
	if ( error === "" ) {
		return 0;
	}
	const size = lengthBytesUTF8( error ) + 1;
	const out = _malloc( size );
	stringToUTF8( error, out, size );
	return out;
} );

EM_JS( void, js_storage_remove, ( const char *key ), { FelbrookShell.storageRemove( UTF8ToString( key ) ); } );

EM_JS( void, js_audio_preload, ( const char *file ), { FelbrookShell.audio.preloadEffect( UTF8ToString( file ) ); } );
EM_JS( void, js_audio_effect, ( const char *file, float volume ), {
	FelbrookShell.audio.playEffect( UTF8ToString( file ), volume );
} );
EM_JS( void, js_audio_stop_effects, (), { FelbrookShell.audio.stopEffects(); } );
EM_JS( void, js_audio_music, ( const char *file, int loop, float volume ), {
	FelbrookShell.audio.playMusic( UTF8ToString( file ), loop !== 0, volume );
} );
EM_JS( void, js_audio_stop_music, (), { FelbrookShell.audio.stopMusic(); } );
EM_JS( void, js_audio_pause_music, ( int paused ), { FelbrookShell.audio.pauseMusic( paused !== 0 ); } );
EM_JS( void, js_audio_volumes, ( float music, float effects ), { FelbrookShell.audio.setVolumes( music, effects ); } );
EM_JS( int, js_audio_music_sounding, (), { return FelbrookShell.audio.musicSounding() ? 1 : 0; } );

EM_JS( void, js_gesture, ( int inside ), { FelbrookShell.gesture( inside !== 0 ); } );
EM_JS( void, js_use_language, ( int japanese ), { FelbrookShell.setLanguage( japanese !== 0 ); } );
EM_JS( void, js_no_graphics, (), { FelbrookShell.noGraphics(); } );
EM_JS( void, js_open_page, ( const char *url ), { FelbrookShell.openPage( UTF8ToString( url ) ); } );
EM_JS( void, js_share, ( const char *text, const char *url ), {
	FelbrookShell.share( UTF8ToString( text ), UTF8ToString( url ) );
} );
// Writes four doubles in a row, so `out` needs room for all of them, aligned to 8 bytes: the shift
// by 3 makes byte address 64 element 8. PageSafeInsets reads them back in this same order.
EM_JS( void, js_safe_insets, ( double *out ), {
	const insets = FelbrookShell.safeInsets();
	HEAPF64.set([insets.left, insets.top, insets.right, insets.bottom], out >> 3);
} );
EM_JS( void, js_keep_shot, ( const char *file ), { FelbrookShell.keepShot( UTF8ToString( file ) ); } );
EM_JS( void, js_game_ended, (), { FelbrookShell.gameEnded(); } );
EM_JS( void, js_start_again, (), { FelbrookShell.startAgain(); } );

// Takes ownership of `text`: it is copied up to its first NUL, then freed, so the caller must not
// touch the pointer again. Meant for the short messages, where null stands for success.
std::string Take( char *text ) {
	if ( text == nullptr ) {
		return std::string();
	}
	std::string out( text );
	std::free( text );
	return out;
}

// Also frees `text`, but keeps any NUL inside it. `length` counts bytes without the terminator.
// There is no null check, as the calls used with it return a buffer even for an empty text (one
// byte, length 0).
std::string WithLength( char *text, int length ) {
	std::string out( text, static_cast<size_t>( length ) );
	std::free( text );
	return out;
}

} // namespace

namespace plat::shell {

std::string BootText( const char *name ) {
	int length = 0;
	// A statement of its own, so that `length` is filled in before it is read. Nested in the call
	// below, the order of the two arguments would be unspecified and the length could still be 0.
	char *const text = js_boot_text( name, &length );
	return WithLength( text, length );
}

std::string RecordText() {
	int length = 0;
	char *const text = js_record_text( &length );
	return WithLength( text, length );
}

bool RecordTake( const std::string &owner, const std::string &text, std::string &error ) {
	// 0 picks recordTake in js_record_call. `error` is assigned on success too, which clears a
	// message left from an earlier call.
	error = Take( js_record_call( 0, owner.c_str(), text.c_str() ) );
	return error.empty();
}

RecordWrite RecordAppend( const std::string &text, std::string &error ) {
	error = Take( js_record_call( 1, text.c_str(), "" ) );
	// The shell's one answer that is not a failure message. It is cleared, so `error` holds text
	// only together with Failed.
	if ( error == "yielded" ) {
		error.clear();
		return RecordWrite::Yielded;
	}
	return error.empty() ? RecordWrite::Kept : RecordWrite::Failed;
}

bool RecordSetAside( const std::string &text, const std::string &why, std::string &error ) {
	// In js_record_call, whatever is neither 0 nor 1 means setting aside.
	error = Take( js_record_call( 2, text.c_str(), why.c_str() ) );
	return error.empty();
}

bool RecordOwned() {
	return js_record_owned() != 0;
}

void LoadPage( const std::string &file ) {
	js_load_page( file.c_str() );
}

// WebRunner::Frame asks this on each animation frame before it launches a replay; live play
// launches without waiting for it.
bool PagesSettled() {
	return js_pages_settled() != 0;
}

bool PageLoading( const std::string &file ) {
	return js_page_loading( file.c_str() ) != 0;
}

unsigned PageTexture( const std::string &file ) {
	return js_page_texture( file.c_str() );
}

int StorageGet( const std::string &key, std::string &text, std::string &error ) {
	int status = 0;
	int length = 0;
	char *const got = js_storage_get( key.c_str(), &status, &length );
	// The one returned buffer holds either the stored text or the reason it could not be read; the
	// status tells which. It is copied by length before it is freed, so a NUL inside survives.
	std::string value( got, static_cast<size_t>( length ) );
	std::free( got );
	// Only a negative status fills `error`. Both 0 and 1 replace `text`, so a caller tells an
	// absent key from an empty value by the status alone. The other string keeps what it held.
	if ( status < 0 ) {
		error = value;
	} else {
		text = value;
	}
	return status;
}

bool StorageSet( const std::string &key, const std::string &text, std::string &error ) {
	error = Take( js_storage_set( key.c_str(), text.c_str() ) );
	return error.empty();
}

bool StorageCopy( const std::string &from, const std::string &to, std::string &error ) {
	error = Take( js_storage_copy( from.c_str(), to.c_str() ) );
	return error.empty();
}

void StorageRemove( const std::string &key ) {
	js_storage_remove( key.c_str() );
}

void AudioPreloadEffect( const std::string &file ) {
	js_audio_preload( file.c_str() );
}

void AudioPlayEffect( const std::string &file, float volume ) {
	js_audio_effect( file.c_str(), volume );
}

void AudioStopEffects() {
	js_audio_stop_effects();
}

void AudioPlayMusic( const std::string &file, bool loop, float volume ) {
	js_audio_music( file.c_str(), loop ? 1 : 0, volume );
}

void AudioStopMusic() {
	js_audio_stop_music();
}

void AudioPauseMusic( bool paused ) {
	js_audio_pause_music( paused ? 1 : 0 );
}

void AudioSetVolumes( float music, float effects ) {
	js_audio_volumes( music, effects );
}

bool AudioMusicSounding() {
	return js_audio_music_sounding() != 0;
}

// Calls come in pairs: WebRunner::StepInGesture passes true just before the step and false right
// after it, so the permission covers that step only.
void Gesture( bool inside ) {
	js_gesture( inside ? 1 : 0 );
}

void UseLanguage( bool japanese ) {
	js_use_language( japanese ? 1 : 0 );
}

void NoGraphics() {
	js_no_graphics();
}

void OpenPage( const std::string &url ) {
	js_open_page( url.c_str() );
}

void Share( const std::string &text, const std::string &fallbackUrl ) {
	js_share( text.c_str(), fallbackUrl.c_str() );
}

SafeInsets PageSafeInsets() {
	// Left, top, right, bottom: the order js_safe_insets writes them in. Changing one side means
	// changing the other.
	double edges[4] = { 0.0, 0.0, 0.0, 0.0 };
	js_safe_insets( edges );
	SafeInsets insets;
	insets.left = edges[0];
	insets.top = edges[1];
	insets.right = edges[2];
	insets.bottom = edges[3];
	return insets;
}

// Keeps whatever the canvas holds at the call, so WebRunner::Shot draws the frame immediately
// before. Shot then ends that animation frame's batch of steps.
void KeepShot( const std::string &file ) {
	js_keep_shot( file.c_str() );
}

void GameEnded() {
	js_game_ended();
}

// Control comes back to the caller, which has to stop by itself: WebRunner::Restore returns false
// after this, and Launch then marks the run stopped so that no more steps run.
void StartAgain() {
	js_start_again();
}

} // namespace plat::shell
// clang-format on
