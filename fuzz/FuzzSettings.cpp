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

// Keeps the text in memory, so a run does no file work; what the store
// writes is what it reads next, as with a file.
class MemoryMedium : public plat::SettingsMedium {
public:
	MemoryMedium( std::string text, std::string *written ) : m_text( std::move( text ) ), m_written( written ) {}
	plat::MediumRead Read( std::string &text, std::string & ) override {
		text = m_text;
		return m_there ? plat::MediumRead::Text : plat::MediumRead::Nothing;
	}
	bool MoveAside( std::string &where, std::string & ) override {
		where = "aside";
		m_there = false;
		return true;
	}
	bool Write( const std::string &text, std::string & ) override {
		*m_written = m_text = text;
		m_there = true;
		return true;
	}
	std::string Describe() const override { return "fuzzed settings"; }
	const std::string &Location() const override { return m_location; }
	// Another copy of the game saves `text`.
	void Replace( const std::string &text ) {
		m_text = text;
		m_there = true;
	}

private:
	std::string m_text;
	bool m_there = true;
	std::string *m_written;
	std::string m_location = "fuzzed";
};

// The values a text loads as, or none when the store would set it aside.
bool Loads( const std::string &text, plat::SettingsValues &values ) {
	std::string flushed;
	std::string error;
	const std::string closing = std::string( plat::TomlSettingsStore::ClosingLine() );
	std::string trimmed = text;
	while ( !trimmed.empty() && ( trimmed.back() == '\n' || trimmed.back() == '\r' ) ) {
		trimmed.pop_back();
	}
	const bool closed = trimmed.size() >= closing.size() && trimmed.compare( trimmed.size() - closing.size(), closing.size(), closing ) == 0 && ( trimmed.size() == closing.size() || trimmed[trimmed.size() - closing.size() - 1] == '\n' );
	return closed && plat::ParseSettingsText( text, values, error );
}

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

	// Another copy replaces the text with this one between a load and a
	// save: the save keeps the other copy's values and puts this run's one
	// change on top; when the other copy's text is damaged, it is set aside
	// and this run's values are saved.
	std::string mine;
	auto *medium = new MemoryMedium( flushed, &mine );
	plat::TomlSettingsStore copy( ( std::unique_ptr<plat::SettingsMedium>( medium ) ) );
	medium->Replace( text );
	copy.SetInt( "PazzleCombo", 7 );
	copy.Flush();
	Check( copy.LastFlushSucceeded() );
	plat::SettingsValues saved;
	plat::SettingsValues theirs;
	Check( Loads( mine, saved ) );
	const auto combo = saved.find( "PazzleCombo" );
	Check( combo != saved.end() && plat::SameSettingsValue( combo->second, plat::SettingsValue( int64_t( 7 ) ) ) );
	if ( !Loads( text, theirs ) ) {
		plat::SettingsValues before;
		Check( Loads( flushed, before ) );
		theirs = before;
	}
	for ( const auto &entry : saved ) {
		if ( entry.first != "PazzleCombo" ) {
			const auto it = theirs.find( entry.first );
			Check( it != theirs.end() && plat::SameSettingsValue( it->second, entry.second ) );
		}
	}
	return 0;
}
