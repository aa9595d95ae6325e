#pragma once
// Where the settings text lives: a file on the desktop, the browser's local
// storage on the web. The store parses and writes the text; the medium only
// keeps it, sets a damaged one aside and says where it is. Nothing throws.

#include <string>

namespace plat {

enum class MediumRead { Nothing, Text, Failed };

class SettingsMedium {
public:
	virtual ~SettingsMedium() = default;
	// Nothing: no text was ever saved. Failed: `error` says why it cannot be read.
	virtual MediumRead Read( std::string &text, std::string &error ) = 0;
	// Keeps the current text under another name; `where` names it.
	virtual bool MoveAside( std::string &where, std::string &error ) = 0;
	// Replaces the text whole, or leaves the old one and says why.
	virtual bool Write( const std::string &text, std::string &error ) = 0;
	// For messages: "settings file /home/a/.local/share/felbrook/settings.toml".
	virtual std::string Describe() const = 0;
	// The file or key the text lives under.
	virtual const std::string &Location() const = 0;
};

} // namespace plat
