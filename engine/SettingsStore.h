#pragma once
// Typed values by string key, kept in persistent storage. A missing key,
// or a value of another type, reads as the default given.

#include <string>

namespace eng {

class SettingsStore {
public:
	virtual ~SettingsStore() = default;

	virtual bool GetBool( const std::string &key, bool defaultValue ) const = 0;
	virtual int GetInt( const std::string &key, int defaultValue ) const = 0;
	virtual float GetFloat( const std::string &key, float defaultValue ) const = 0;
	virtual std::string GetString( const std::string &key, const std::string &defaultValue ) const = 0;
	virtual void SetBool( const std::string &key, bool value ) = 0;
	virtual void SetInt( const std::string &key, int value ) = 0;
	virtual void SetFloat( const std::string &key, float value ) = 0;
	virtual void SetString( const std::string &key, const std::string &value ) = 0;
	// Writes everything to persistent storage now. When another copy of the
	// game saved in between, the keys this run set since it last read or wrote
	// the storage take this run's values and every other key keeps the other
	// copy's.
	virtual void Flush() = 0;
	// Takes in what another copy of the game saved since this run last read or
	// wrote the storage; keys set since then and not yet flushed keep this
	// run's values. Nothing for a store that no other copy shares.
	virtual void Reload() {}
	// A flush that found the storage held by another copy of the game is
	// tried again, without waiting; nothing when no flush is owed. The frame
	// loop calls it every half second.
	virtual void FlushPending() {}
};

// The store in use; an in-memory one until the platform sets another.
SettingsStore &Settings();
void SetSettings( SettingsStore *store ); // not owned; null restores the default

} // namespace eng
