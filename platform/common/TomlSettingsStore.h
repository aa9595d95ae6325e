#pragma once
// The game's one persistent store: typed values by key in one TOML text,
// kept by a medium (a file on the desktop, local storage in a browser).
//
// The text ends with a closing line; a text without it was cut short. A
// text that cannot be read, is cut short or does not parse is set aside by
// the medium ("settings.toml.bad-<time>" for a file), reported once on
// stderr, and the store starts from defaults. One the game may not read is
// not damaged: it is left alone, said so, and not overwritten this run.
// The text is written by platform/SettingsText, which gives back every
// value it writes. Nothing here throws or aborts.
//
// Copies of the game may share the text (two processes, two browser tabs,
// an editor). The store keeps the text as it last read or wrote it; before a
// write, and on Reload, it reads the text again, and when another copy
// changed it since, the keys this run set in the meantime take this run's
// values and every other key takes the other copy's (said once on stderr).
//
// The copies take turns through the medium's lock. A save waits for it a
// moment at most: when another copy holds it longer (one stopped with
// Ctrl-Z holds it until it goes on), the save is owed, said once, and made
// by FlushPending as soon as the lock is free, with the merge as always.
// A save still owed when the store ends waits a little longer, then is
// written without the lock: the rename keeps the text whole either way.

#include "engine/SettingsStore.h"
#include "platform/common/SettingsMedium.h"
#include "platform/common/SettingsText.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace plat {

class TomlSettingsStore : public eng::SettingsStore {
public:
	// Reads `directory`/settings.toml; the folder is made on the first flush.
	explicit TomlSettingsStore( const std::string &directory );
	// Reads the text the medium keeps.
	explicit TomlSettingsStore( std::unique_ptr<SettingsMedium> medium );
	~TomlSettingsStore() override;
	TomlSettingsStore( const TomlSettingsStore & ) = delete;
	TomlSettingsStore &operator=( const TomlSettingsStore & ) = delete;

	bool GetBool( const std::string &key, bool defaultValue ) const override;
	int GetInt( const std::string &key, int defaultValue ) const override;
	float GetFloat( const std::string &key, float defaultValue ) const override;
	std::string GetString( const std::string &key, const std::string &defaultValue ) const override;
	void SetBool( const std::string &key, bool value ) override;
	void SetInt( const std::string &key, int value ) override;
	void SetFloat( const std::string &key, float value ) override;
	void SetString( const std::string &key, const std::string &value ) override;
	void Flush() override;
	void Reload() override;
	void FlushPending() override;

	// A value that reads like a stored one for this run but is never written
	// (a command-line override). A later Set of the key drops it.
	void Override( const std::string &key, const std::string &value );

	// Where a bad text was moved this run; empty when none was.
	const std::string &MovedAsidePath() const { return m_movedAside; }
	// False when the last flush failed (it was reported) or is still owed.
	bool LastFlushSucceeded() const { return m_lastFlushOk; }
	// A flush found the lock held and is owed.
	bool FlushOwed() const { return m_flushOwed; }

	// How long a flush or reload waits for another copy's lock, and how long
	// the store's end waits before it writes an owed save without it.
	static constexpr int kLockWaitMilliseconds = 250;
	static constexpr int kLastLockWaitMilliseconds = 1000;

	static const char *ClosingLine();
	// The values as the text a store reads back to the same values (without
	// this run's overrides, and without an entry that cannot be written).
	std::string Text() const;

private:
	using Value = SettingsValue;

	// What the medium holds, read and checked as at the start; a damaged
	// text is set aside.
	enum class Stored { Nothing,
		Values,
		SetAside,
		Unreadable };

	void Load();
	Stored ReadStored( SettingsValues &values, std::string &text, bool atStart );
	bool MoveAside( const std::string &reason, bool atStart );
	// Merges what another copy saved since m_base; false when the text
	// cannot be read again (then nothing is written this run).
	bool TakeInOtherSaves();
	void ReportMerge( const std::vector<std::string> &mine );
	void Write();
	// Takes the lock, waiting unless the last try found it held.
	bool TakeLock( int waitMilliseconds );
	void OweFlush();
	bool AcceptKey( const std::string &key );
	std::string Serialise(); // drops what cannot be written back
	const Value *Find( const std::string &key ) const;
	// A stored number the type asked for cannot hold: said once per key.
	void ReportUnfit( const std::string &key, const std::string &value, const char *type ) const;
	void ReportFlushError( const std::string &error );

	std::unique_ptr<SettingsMedium> m_medium;
	SettingsValues m_values;
	std::map<std::string, std::string> m_overrides;
	std::optional<std::string> m_base; // the text as last read or written; none when there was none
	std::set<std::string> m_changed; // keys set since then
	std::string m_movedAside;
	bool m_canWrite = true; // false when a bad text could not be moved aside
	bool m_lastFlushOk = true;
	bool m_reportedFlushError = false;
	bool m_reportedBadKey = false;
	bool m_reportedMerge = false;
	mutable std::set<std::string> m_reportedUnfit; // the getters are const
	bool m_lockHeldElsewhere = false; // the last try found another copy holding the lock
	bool m_flushOwed = false;
};

// The help page's address answered by `store`: `helpUrl` for this run only
// (never saved) when given, else the stored value, else the default.
void ApplyHelpUrl( TomlSettingsStore &store, const std::string &helpUrl );

} // namespace plat
