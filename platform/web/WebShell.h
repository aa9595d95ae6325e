#pragma once
// The C++ face of the page's JavaScript shell (site/shell.js): what the
// browser does for the game that wasm cannot do by itself. Every call is
// synchronous; what the browser does asynchronously (decoding a picture or
// a sound) is started here and looked at later.

#include <string>

namespace plat::shell {

// Text the shell fetched before the game started: "args" (the page's
// address as command-line words, one a line), "replay" and "replay-name",
// "atlas-en", "atlas-ja@3" and so on (the atlas index of each language and
// density there is), "webp" (non-empty where the browser decodes WebP),
// "language" (the browser's), "live" ("1": live play goes on after the
// replay).
std::string BootText( const char *name );

// The run record IndexedDB kept when the page opened, read before the game
// started ("" when there is none).
std::string RecordText();
// Writes to the record are asynchronous, started at once: a failure comes
// back at the next call. Take makes `text` the whole record, `owner`'s (the
// tab's name); the tabs that kept it before stop keeping theirs.
bool RecordTake( const std::string &owner, const std::string &text, std::string &error );
enum class RecordWrite { Kept,
	Yielded,
	Failed };
// Yielded: another tab took the record since; nothing was written.
RecordWrite RecordAppend( const std::string &text, std::string &error );
// Keeps `text` as the one record set aside (for a day) and forgets the kept one.
bool RecordSetAside( const std::string &text, const std::string &why, std::string &error );
// Whether this tab owns the kept record.
bool RecordOwned();

// Texture pages: decoding starts at LoadPage; PageTexture is the WebGL
// texture once decoded, 0 before (and for a page that failed, said once).
void LoadPage( const std::string &file );
bool PagesSettled();
// Whether the page's picture is still on its way (not in, not failed).
bool PageLoading( const std::string &file );
unsigned PageTexture( const std::string &file );

// Local storage, synchronous. Get: 1 found, 0 absent, -1 unreadable.
int StorageGet( const std::string &key, std::string &text, std::string &error );
bool StorageSet( const std::string &key, const std::string &text, std::string &error );
void StorageRemove( const std::string &key );
// Copies the text under `from` to `to` inside the browser, exactly.
bool StorageCopy( const std::string &from, const std::string &to, std::string &error );

// WebAudio. Paths are under the asset root; volumes 0 to 1.
void AudioPreloadEffect( const std::string &file );
void AudioPlayEffect( const std::string &file, float volume );
void AudioStopEffects();
void AudioPlayMusic( const std::string &file, bool loop, float volume );
void AudioStopMusic();
void AudioPauseMusic( bool paused );
void AudioSetVolumes( float music, float effects );
// False once a track played once has ended.
bool AudioMusicSounding();

// Around a step run inside the player's input handler: while it lasts the
// browser lets the page open windows and the share sheet.
void Gesture( bool inside );
// Opens an http or https page in a new tab, inside a gesture; outside one
// the page offers it on a notice that opens it when tapped.
void OpenPage( const std::string &url );
// The Web Share sheet where the browser has one, else `fallbackUrl` in a new tab.
void Share( const std::string &text, const std::string &fallbackUrl );

// The page's safe-area insets (the status bar, a notch, the home
// indicator) in CSS pixels, each checked to lie within the page.
struct SafeInsets {
	double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
};
SafeInsets PageSafeInsets();

// Keeps the canvas as drawn now as the replay's picture `file`.
void KeepShot( const std::string &file );
// The game ended itself (its quit button): the shell offers a restart.
void GameEnded();
// The language of the page's notices: the game's.
void UseLanguage( bool japanese );
// The browser cannot draw the game: the page says so.
void NoGraphics();
// Loads the page again, once the record's writes are in: the game starts afresh.
void StartAgain();

} // namespace plat::shell
