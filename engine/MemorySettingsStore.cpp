/*
 * Looks up typed settings in a map, with each getter going through one template that takes the
 * wanted type from the default value.
 */
#include "engine/MemorySettingsStore.h"

namespace eng {

namespace {

template <typename T>
T Read( const std::map<std::string, MemorySettingsStore::Value> &values, const std::string &key, T fallback ) {
	auto it = values.find( key );
	if ( it == values.end() ) {
		return fallback;
	}
	// get_if gives null when the variant holds another type, so a value stored by SetInt and read
	// by GetFloat yields the fallback, not a conversion.
	const T *v = std::get_if<T>( &it->second );
	return v != nullptr ? *v : fallback;
}

} // namespace

bool MemorySettingsStore::GetBool( const std::string &key, bool defaultValue ) const {
	return Read( m_values, key, defaultValue );
}

int MemorySettingsStore::GetInt( const std::string &key, int defaultValue ) const {
	return Read( m_values, key, defaultValue );
}

float MemorySettingsStore::GetFloat( const std::string &key, float defaultValue ) const {
	return Read( m_values, key, defaultValue );
}

std::string MemorySettingsStore::GetString( const std::string &key, const std::string &defaultValue ) const {
	return Read( m_values, key, defaultValue );
}

} // namespace eng
