#pragma once
// The game's one persistent store: typed values by key in one TOML file.
//
// A flush writes a temporary file beside the real one, syncs it and renames
// it over the old one, so a crash at any moment leaves either the old
// contents or the new ones. The file ends with a closing line; a file without
// it was cut short. A file that cannot be read, is cut short or does not
// parse is moved aside as "settings.toml.bad-<time>", reported once on
// stderr, and the store starts from defaults. Nothing here throws or aborts.

#include "engine/SettingsStore.h"

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace plat {

class TomlSettingsStore : public eng::SettingsStore {
public:
	// Reads `directory`/settings.toml; the folder is made on the first flush.
	explicit TomlSettingsStore( const std::string &directory );

	bool GetBool( const std::string &key, bool defaultValue ) const override;
	int GetInt( const std::string &key, int defaultValue ) const override;
	float GetFloat( const std::string &key, float defaultValue ) const override;
	std::string GetString( const std::string &key, const std::string &defaultValue ) const override;
	void SetBool( const std::string &key, bool value ) override;
	void SetInt( const std::string &key, int value ) override;
	void SetFloat( const std::string &key, float value ) override;
	void SetString( const std::string &key, const std::string &value ) override;
	void Flush() override;

	// A value that reads like a stored one for this run but is never written
	// (a command-line override). A later Set of the key drops it.
	void Override( const std::string &key, const std::string &value );

	const std::string &FilePath() const { return m_path; }
	// Where a bad file was moved this run; empty when none was.
	const std::string &MovedAsidePath() const { return m_movedAside; }
	// False when the last flush failed (it was reported).
	bool LastFlushSucceeded() const { return m_lastFlushOk; }

	static const char *ClosingLine();

private:
	using Value = std::variant<bool, int64_t, double, std::string>;

	void Load();
	void MoveAside( const std::string &reason );
	bool AcceptKey( const std::string &key );
	std::string Serialise() const;
	const Value *Find( const std::string &key ) const;
	void ReportFlushError( const std::string &error );

	std::string m_directory;
	std::string m_path;
	std::map<std::string, Value> m_values;
	std::map<std::string, std::string> m_overrides;
	std::string m_movedAside;
	bool m_canWrite = true;       // false when a bad file could not be moved aside
	bool m_lastFlushOk = true;
	bool m_reportedFlushError = false;
	bool m_reportedBadKey = false;
};

} // namespace plat
