#pragma once
// Where the settings text lives: a file on the desktop, the browser's local
// storage on the web. The store parses and writes the text; the medium only
// keeps it, sets a damaged one aside and says where it is. Nothing throws.

#include <cstddef>
#include <functional>
#include <string>

namespace plat {

// Nothing: no text was ever saved. Failed: it cannot be read as a settings
// text (it is set aside). Locked: it is there but may not be read; it is
// not damaged, so it is left alone and not overwritten.
enum class MediumRead { Nothing,
	Text,
	Failed,
	Locked };

class SettingsMedium {
public:
	virtual ~SettingsMedium() = default;
	// `error` says why when the text cannot be read.
	virtual MediumRead Read( std::string &text, std::string &error ) = 0;
	// Keeps the current text under another name; `where` names it.
	virtual bool MoveAside( std::string &where, std::string &error ) = 0;
	// Replaces the text whole, or leaves the old one and says why.
	virtual bool Write( const std::string &text, std::string &error ) = 0;
	// For messages: "settings file /home/a/.local/share/felbrook/settings.toml".
	virtual std::string Describe() const = 0;
	// The file or key the text lives under.
	virtual const std::string &Location() const = 0;
	// Held from a read to the write after it, so that two copies of the game
	// saving at once take turns. Tries for at most `waitMilliseconds` and
	// never blocks: a copy stopped while it holds the lock (Ctrl-Z) must not
	// freeze this one. False only when another copy holds it; where nothing
	// can be locked, nothing is and it is true.
	virtual bool TryLock( int waitMilliseconds ) {
		static_cast<void>( waitMilliseconds );
		return true;
	}
	virtual void Unlock() {}
};

// A settings text is a few hundred bytes; far more is not one. Larger texts
// are refused unread, on every medium.
constexpr size_t kMaxSettingsBytes = 64 * 1024;

// The name a damaged text is set aside under: "<location>.bad-<UTC time>",
// with "-2", "-3"... added while `taken` says the name is in use.
std::string AsideName( const std::string &location, const std::function<bool( const std::string & )> &taken );

} // namespace plat
