/*
 * Reads, writes and sets aside one text under a single browser storage key, turning the page
 * shell's status numbers into the medium's results.
 */
#include "platform/web/LocalStorageMedium.h"

#include "platform/web/WebShell.h"

#include "engine/FileRead.h"

namespace plat {

LocalStorageMedium::LocalStorageMedium( const std::string &key ) : m_key( key ) {}

const char *LocalStorageMedium::DefaultKey() {
	return "felbrook/settings.toml";
}

MediumRead LocalStorageMedium::Read( std::string &text, std::string &error ) {
	// Below 0 is a failed read, 0 an absent text, above 0 a found one.
	const int status = shell::StorageGet( m_key, text, error );
	if ( status < 0 ) {
		error = "cannot read it: " + error;
		return MediumRead::Failed;
	}
	// The file's limit: a text this large is no settings text.
	if ( text.size() > kMaxSettingsBytes ) {
		text.clear();
		error = "cannot read it: " + eng::ReadErrorText( eng::kFileTooLarge, kMaxSettingsBytes );
		return MediumRead::Failed;
	}
	return status == 0 ? MediumRead::Nothing : MediumRead::Text;
}

bool LocalStorageMedium::MoveAside( std::string &where, std::string &error ) {
	const std::string target = AsideName( m_key, []( const std::string &key ) {
		std::string existing;
		std::string ignored;
		// A failed read (below 0) also counts as taken, so only a key known to be empty reports as
		// free.
		return shell::StorageGet( key, existing, ignored ) != 0;
	} );
	// On failure the original stays under its key and `where` is left unset.
	if ( !shell::StorageCopy( m_key, target, error ) ) {
		return false;
	}
	shell::StorageRemove( m_key );
	where = target;
	return true;
}

bool LocalStorageMedium::Write( const std::string &text, std::string &error ) {
	return shell::StorageSet( m_key, text, error );
}

} // namespace plat
