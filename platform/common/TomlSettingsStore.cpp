#include "platform/common/TomlSettingsStore.h"

#include "engine/Utf8.h"
#include "platform/common/FileSettingsMedium.h"
#include "platform/common/SettingsText.h"

#include "engine/Printable.h"
#include "host/HostActivity.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace plat {

namespace {

const char *const kHeader = "# Felbrook settings, written by the game.\n"
							"# The last line marks a complete file; a file without it is set aside.\n";
const char *const kClosing = "# end of settings";

// True when the text ends with the closing line (a final newline is optional,
// so a file that lost only that still counts as whole).
bool EndsWithClosingLine( std::string_view text ) {
	while ( !text.empty() && ( text.back() == '\n' || text.back() == '\r' ) ) {
		text.remove_suffix( 1 );
	}
	const std::string_view closing( kClosing );
	if ( text.size() < closing.size() || text.substr( text.size() - closing.size() ) != closing ) {
		return false;
	}
	const size_t start = text.size() - closing.size();
	return start == 0 || text[start - 1] == '\n';
}

// A file or key name for a message: a path can be as long as the system
// allows, and it came from outside (a flag, the environment).
std::string Named( const std::string &name ) {
	return eng::Printable( name, 4096 );
}

// A key or text that is not UTF-8 cannot be TOML text at all, so such
// values are refused one by one when they are set (IsValidUtf8).

} // namespace

const char *TomlSettingsStore::ClosingLine() {
	return kClosing;
}

TomlSettingsStore::TomlSettingsStore( const std::string &directory )
	: TomlSettingsStore( std::make_unique<FileSettingsMedium>( directory ) ) {}

TomlSettingsStore::TomlSettingsStore( std::unique_ptr<SettingsMedium> medium ) : m_medium( std::move( medium ) ) {
	Load();
}

void TomlSettingsStore::Load() {
	SettingsValues values;
	std::string text;
	switch ( ReadStored( values, text, true ) ) {
		case Stored::Values:
			// Only the value types the store writes were read; anything else
			// reads as the default.
			m_values = std::move( values );
			m_base = text;
			break;
		case Stored::Unreadable:
			m_canWrite = false;
			break;
		case Stored::Nothing:
		case Stored::SetAside:
			break;
	}
}

TomlSettingsStore::Stored TomlSettingsStore::ReadStored( SettingsValues &values, std::string &text, bool atStart ) {
	std::string error;
	const MediumRead read = m_medium->Read( text, error );
	if ( read == MediumRead::Nothing ) {
		return Stored::Nothing;
	}
	if ( read == MediumRead::Locked ) {
		std::fprintf( stderr, "felbrook: %s is kept as it is (%s); %s and not saving settings this run\n",
			Named( m_medium->Describe() ).c_str(), eng::Printable( error ).c_str(),
			atStart ? "starting from defaults" : "keeping this run's settings" );
		return Stored::Unreadable;
	}
	std::string reason;
	if ( read == MediumRead::Failed ) {
		reason = error;
	} else if ( !EndsWithClosingLine( text ) ) {
		reason = "it is cut short";
	} else if ( std::string why; !ParseSettingsText( text, values, why ) ) {
		reason = "it does not parse (" + why + ")";
	} else {
		return Stored::Values;
	}
	values.clear();
	return MoveAside( reason, atStart ) ? Stored::SetAside : Stored::Unreadable;
}

bool TomlSettingsStore::MoveAside( const std::string &reason, bool atStart ) {
	std::string where;
	std::string error;
	const std::string what = Named( m_medium->Describe() );
	const char *const carryOn = atStart ? "started from defaults" : "kept this run's settings";
	if ( m_medium->MoveAside( where, error ) ) {
		m_movedAside = where;
		std::fprintf( stderr, "felbrook: %s was not usable (%s); moved it to %s and %s\n", what.c_str(),
			eng::Printable( reason ).c_str(), Named( where ).c_str(), carryOn );
		return true;
	}
	// It could not be kept elsewhere, so it must not be overwritten either.
	std::fprintf( stderr,
		"felbrook: %s was not usable (%s) and could not be moved aside (%s); "
		"%s and not saving settings this run\n",
		what.c_str(), eng::Printable( reason ).c_str(), eng::Printable( error ).c_str(),
		atStart ? "starting from defaults" : "keeping this run's settings" );
	return false;
}

bool TomlSettingsStore::TakeInOtherSaves() {
	SettingsValues theirs;
	std::string text;
	const Stored stored = ReadStored( theirs, text, false );
	if ( stored == Stored::Unreadable ) {
		m_canWrite = false;
		return false;
	}
	if ( stored == Stored::SetAside ) {
		// Whatever replaced the text was damaged and is kept aside; this run's
		// values are the last good ones.
		m_base.reset();
		return true;
	}
	std::optional<std::string> now;
	if ( stored == Stored::Values ) {
		now = text;
	}
	if ( now == m_base ) {
		return true;
	}
	// Another copy of the game saved (or the text was removed): its values,
	// with what this run changed since it last read or wrote on top.
	std::vector<std::string> mine;
	for ( const std::string &key : m_changed ) {
		const auto it = m_values.find( key );
		if ( it != m_values.end() ) {
			theirs[key] = it->second;
			mine.push_back( key );
		}
	}
	m_values = std::move( theirs );
	m_base = now;
	ReportMerge( mine );
	return true;
}

void TomlSettingsStore::ReportMerge( const std::vector<std::string> &mine ) {
	if ( m_reportedMerge ) {
		return;
	}
	m_reportedMerge = true;
	std::string kept;
	for ( size_t i = 0; i < mine.size() && i < 4; ++i ) {
		kept += ( i == 0 ? "" : ", " ) + mine[i];
	}
	if ( mine.size() > 4 ) {
		kept += " and " + std::to_string( mine.size() - 4 ) + " more";
	}
	std::fprintf( stderr,
		"felbrook: %s was changed by another copy of the game since this run read it; using its values%s%s%s\n",
		Named( m_medium->Describe() ).c_str(), mine.empty() ? "" : ", except this run's own changes (",
		eng::Printable( kept ).c_str(), mine.empty() ? "" : ")" );
}

TomlSettingsStore::~TomlSettingsStore() {
	if ( !m_flushOwed || !m_canWrite ) {
		return;
	}
	if ( m_medium->TryLock( kLastLockWaitMilliseconds ) ) {
		Write();
		m_medium->Unlock();
		return;
	}
	// Unsaved values would be lost for good. The rename keeps the text
	// whole; only a save the holder makes after this one could undo it.
	std::fprintf( stderr, "felbrook: %s is still locked by another copy of the game; saving without the lock\n",
		Named( m_medium->Describe() ).c_str() );
	Write();
}

bool TomlSettingsStore::TakeLock( int waitMilliseconds ) {
	m_lockHeldElsewhere = !m_medium->TryLock( m_lockHeldElsewhere ? 0 : waitMilliseconds );
	return !m_lockHeldElsewhere;
}

void TomlSettingsStore::OweFlush() {
	m_lastFlushOk = false;
	if ( !m_flushOwed ) {
		std::fprintf( stderr,
			"felbrook: %s is locked by another copy of the game (a stopped one, perhaps); "
			"this run's settings are kept and saved as soon as it lets go\n",
			Named( m_medium->Describe() ).c_str() );
	}
	m_flushOwed = true;
}

void TomlSettingsStore::Reload() {
	if ( !m_canWrite ) {
		return;
	}
	// Reading needs no lock (a save is a rename); it only keeps a reload
	// from setting aside a text another copy is replacing.
	const bool locked = TakeLock( kLockWaitMilliseconds );
	TakeInOtherSaves();
	if ( locked ) {
		m_medium->Unlock();
	}
}

void TomlSettingsStore::FlushPending() {
	if ( m_flushOwed ) {
		Flush();
	}
}

const TomlSettingsStore::Value *TomlSettingsStore::Find( const std::string &key ) const {
	const auto it = m_values.find( key );
	return it == m_values.end() ? nullptr : &it->second;
}

bool TomlSettingsStore::GetBool( const std::string &key, bool defaultValue ) const {
	const Value *v = Find( key );
	return v != nullptr && std::holds_alternative<bool>( *v ) ? std::get<bool>( *v ) : defaultValue;
}

int TomlSettingsStore::GetInt( const std::string &key, int defaultValue ) const {
	const Value *v = Find( key );
	if ( v == nullptr || !std::holds_alternative<int64_t>( *v ) ) {
		return defaultValue;
	}
	const int64_t i = std::get<int64_t>( *v );
	if ( i < INT_MIN || i > INT_MAX ) {
		ReportUnfit( key, std::to_string( i ), "an int" );
		return defaultValue;
	}
	return static_cast<int>( i );
}

float TomlSettingsStore::GetFloat( const std::string &key, float defaultValue ) const {
	const Value *v = Find( key );
	if ( v == nullptr ) {
		return defaultValue;
	}
	// A whole number written by hand ("BGMVolume = 1") is still a number.
	if ( std::holds_alternative<int64_t>( *v ) ) {
		return static_cast<float>( std::get<int64_t>( *v ) );
	}
	if ( !std::holds_alternative<double>( *v ) ) {
		return defaultValue;
	}
	// A finite number no float can hold (1e308) has no float value to give.
	const double d = std::get<double>( *v );
	if ( std::isfinite( d ) && std::fabs( d ) > FLT_MAX ) {
		ReportUnfit( key, ShortestExact( d ), "a float" );
		return defaultValue;
	}
	return static_cast<float>( d );
}

void TomlSettingsStore::ReportUnfit( const std::string &key, const std::string &value, const char *type ) const {
	// Once per key: mode select reads the store every time it opens, and
	// asks with more than one default.
	if ( m_reportedUnfit.insert( key ).second ) {
		std::fprintf( stderr, "felbrook: saved value %s = %s does not fit %s; it reads as the default\n",
			eng::Printable( key ).c_str(), eng::Printable( value ).c_str(), type );
	}
}

std::string TomlSettingsStore::GetString( const std::string &key, const std::string &defaultValue ) const {
	const auto o = m_overrides.find( key );
	if ( o != m_overrides.end() ) {
		return o->second;
	}
	const Value *v = Find( key );
	return v != nullptr && std::holds_alternative<std::string>( *v ) ? std::get<std::string>( *v ) : defaultValue;
}

bool TomlSettingsStore::AcceptKey( const std::string &key ) {
	if ( eng::IsValidUtf8( key ) ) {
		m_overrides.erase( key );
		m_changed.insert( key );
		return true;
	}
	if ( !m_reportedBadKey ) {
		m_reportedBadKey = true;
		std::fprintf( stderr, "felbrook: a settings key that is not UTF-8 text was ignored\n" );
	}
	return false;
}

void TomlSettingsStore::SetBool( const std::string &key, bool value ) {
	if ( AcceptKey( key ) ) {
		m_values[key] = value;
	}
}

void TomlSettingsStore::SetInt( const std::string &key, int value ) {
	if ( AcceptKey( key ) ) {
		m_values[key] = static_cast<int64_t>( value );
	}
}

void TomlSettingsStore::SetFloat( const std::string &key, float value ) {
	if ( AcceptKey( key ) ) {
		m_values[key] = static_cast<double>( value );
	}
}

void TomlSettingsStore::SetString( const std::string &key, const std::string &value ) {
	if ( !eng::IsValidUtf8( value ) ) {
		if ( !m_reportedBadKey ) {
			m_reportedBadKey = true;
			std::fprintf( stderr, "felbrook: a settings value that is not UTF-8 text was ignored\n" );
		}
		return;
	}
	if ( AcceptKey( key ) ) {
		m_values[key] = value;
	}
}

void TomlSettingsStore::Override( const std::string &key, const std::string &value ) {
	m_overrides[key] = value;
}

std::string TomlSettingsStore::Serialise() {
	std::vector<std::string> leftOut;
	const std::string body = WriteSettingsText( m_values, leftOut );
	if ( !leftOut.empty() ) {
		// One odd entry must not cost the others: it alone is dropped.
		for ( const std::string &key : leftOut ) {
			m_values.erase( key );
		}
		std::fprintf( stderr, "felbrook: %zu settings could not be written back as they are and were left out\n",
			leftOut.size() );
	}
	return std::string( kHeader ) + body + kClosing + "\n";
}

std::string TomlSettingsStore::Text() const {
	std::vector<std::string> leftOut;
	return std::string( kHeader ) + WriteSettingsText( m_values, leftOut ) + kClosing + "\n";
}

void TomlSettingsStore::Flush() {
	if ( !m_canWrite ) {
		m_lastFlushOk = false;
		return;
	}
	if ( !TakeLock( kLockWaitMilliseconds ) ) {
		OweFlush();
		return;
	}
	Write();
	m_medium->Unlock();
	if ( m_flushOwed && m_lastFlushOk ) {
		std::fprintf( stderr, "felbrook: the other copy of the game let go; settings saved to %s\n",
			Named( m_medium->Location() ).c_str() );
	}
	m_flushOwed = false;
}

void TomlSettingsStore::Write() {
	if ( !TakeInOtherSaves() ) {
		m_lastFlushOk = false; // said where it was read
		return;
	}
	const std::string text = Serialise();
	// Never replace a good text with one that would not load.
	SettingsValues check;
	std::string why;
	if ( !ParseSettingsText( text, check, why ) || check.size() != m_values.size() ) {
		ReportFlushError( "the values could not be written as TOML" );
		return;
	}
	std::string error;
	if ( !m_medium->Write( text, error ) ) {
		ReportFlushError( error );
		return;
	}
	m_base = text;
	m_changed.clear();
	m_lastFlushOk = true;
	m_reportedFlushError = false;
}

void TomlSettingsStore::ReportFlushError( const std::string &error ) {
	m_lastFlushOk = false;
	if ( !m_reportedFlushError ) {
		m_reportedFlushError = true;
		std::fprintf( stderr, "felbrook: could not save settings to %s: %s\n", Named( m_medium->Location() ).c_str(),
			eng::Printable( error ).c_str() );
	}
}

void ApplyHelpUrl( TomlSettingsStore &store, const std::string &helpUrl ) {
	if ( !helpUrl.empty() ) {
		store.Override( HostActivity::kHelpUrlKey, helpUrl );
	} else if ( store.GetString( HostActivity::kHelpUrlKey, "" ).empty() ) {
		store.Override( HostActivity::kHelpUrlKey, HostActivity::kDefaultHelpUrl );
	}
}

} // namespace plat
