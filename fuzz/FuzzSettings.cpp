// The settings text and store: whatever a settings file holds, loading it,
// saving it and loading it again gives back every value that was kept, and
// the saved text always loads.
#include "platform/common/SettingsText.h"
#include "platform/common/TomlSettingsStore.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Keeps the text in memory, so a run does no file work.
class MemoryMedium : public plat::SettingsMedium {
public:
	MemoryMedium( std::string text, std::string *written ) : m_text( std::move( text ) ), m_written( written ) {}
	plat::MediumRead Read( std::string &text, std::string & ) override {
		text = m_text;
		return plat::MediumRead::Text;
	}
	bool MoveAside( std::string &where, std::string & ) override {
		where = "aside";
		return true;
	}
	bool Write( const std::string &text, std::string & ) override {
		*m_written = text;
		return true;
	}
	std::string Describe() const override { return "fuzzed settings"; }
	const std::string &Location() const override { return m_location; }

private:
	std::string m_text;
	std::string *m_written;
	std::string m_location = "fuzzed";
};

void Check( bool condition ) {
	if ( !condition ) {
		std::abort();
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput( const uint8_t *data, size_t size ) {
	const std::string text( reinterpret_cast<const char *>( data ), size );

	// The text layer: write, read back, compare.
	plat::SettingsValues first;
	std::string error;
	if ( plat::ParseSettingsText( text, first, error ) ) {
		std::vector<std::string> leftOut;
		const std::string written = plat::WriteSettingsText( first, leftOut );
		plat::SettingsValues again;
		Check( plat::ParseSettingsText( written, again, error ) );
		Check( again.size() + leftOut.size() == first.size() );
		for ( const auto &entry : again ) {
			const auto it = first.find( entry.first );
			Check( it != first.end() && plat::SameSettingsValue( it->second, entry.second ) );
		}
	}

	// The store: load, set a value, flush, load the flushed text again.
	std::string flushed;
	plat::TomlSettingsStore store( std::make_unique<MemoryMedium>( text, &flushed ) );
	store.SetInt( "PazzleLevel", 5 );
	store.Flush();
	Check( store.LastFlushSucceeded() );
	std::string reflushed;
	plat::TomlSettingsStore reread( std::make_unique<MemoryMedium>( flushed, &reflushed ) );
	Check( reread.MovedAsidePath().empty() );
	Check( reread.GetInt( "PazzleLevel", 0 ) == 5 );
	reread.Flush();
	Check( reflushed == flushed ); // a second round changes nothing
	return 0;
}
