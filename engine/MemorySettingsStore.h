/*
 * Holds settings in one map of variants, where the setter used decides the type stored under a
 * key. Setting a key again replaces both value and type, and a getter finds the value only if it
 * asks for that same type. Flush writes nothing and just raises a counter.
 */
#pragma once

#include "engine/SettingsStore.h"

#include <map>
#include <string>
#include <variant>

namespace eng {

// Keeps values in memory only; counts flushes for tests.
class MemorySettingsStore : public SettingsStore {
public:
	using Value = std::variant<bool, int, float, std::string>;

	bool GetBool( const std::string &key, bool defaultValue ) const override;
	int GetInt( const std::string &key, int defaultValue ) const override;
	float GetFloat( const std::string &key, float defaultValue ) const override;
	std::string GetString( const std::string &key, const std::string &defaultValue ) const override;
	void SetBool( const std::string &key, bool value ) override { m_values[key] = value; }
	void SetInt( const std::string &key, int value ) override { m_values[key] = value; }
	void SetFloat( const std::string &key, float value ) override { m_values[key] = value; }
	void SetString( const std::string &key, const std::string &value ) override { m_values[key] = value; }
	void Flush() override { ++m_flushes; }

	int FlushCount() const { return m_flushes; }
	bool Has( const std::string &key ) const { return m_values.count( key ) != 0; }
	// This refers to the live map, so later setters and Clear show through it.
	const std::map<std::string, Value> &Values() const { return m_values; }
	// The flush count is left as it is.
	void Clear() { m_values.clear(); }

private:
	std::map<std::string, Value> m_values;
	int m_flushes = 0;
};

} // namespace eng
