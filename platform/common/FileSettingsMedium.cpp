#include "platform/common/FileSettingsMedium.h"

#include "engine/FileRead.h"
#include "platform/common/FileUtil.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace plat {

FileSettingsMedium::FileSettingsMedium( const std::string &directory )
	: m_directory( directory.empty() ? std::string( "." ) : directory ), m_path( m_directory + "/settings.toml" ) {}

MediumRead FileSettingsMedium::Read( std::string &text, std::string &error ) {
	RemoveStaleTemporaries( m_path );
	int code = 0;
	// Only a regular file of a settings file's size: a FIFO would hang the
	// start and /dev/zero would never end.
	if ( eng::ReadSmallFile( m_path, kMaxSettingsBytes, text, code ) ) {
		return MediumRead::Text;
	}
	// No file (or no folder yet) simply means nothing was saved.
	if ( code == ENOENT || code == ENOTDIR ) {
		return MediumRead::Nothing;
	}
	error = "cannot read it: " + eng::ReadErrorText( code, kMaxSettingsBytes );
	return code == EACCES || code == EPERM ? MediumRead::Locked : MediumRead::Failed;
}

bool FileSettingsMedium::MoveAside( std::string &where, std::string &error ) {
	const std::string target = AsideName( m_path, PathExists );
	if ( std::rename( m_path.c_str(), target.c_str() ) != 0 ) {
		error = std::strerror( errno );
		return false;
	}
	where = target;
	return true;
}

FileSettingsMedium::~FileSettingsMedium() {
	Unlock();
}

bool FileSettingsMedium::TryLock( int waitMilliseconds ) {
	// The folder itself is locked, so no lock file is left beside the
	// settings; a folder that cannot be made or opened is saved to unlocked.
	std::string ignored;
	if ( m_lock >= 0 || !MakeDirectories( m_directory, ignored ) ) {
		return true;
	}
	m_lock = open( m_directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC );
	if ( m_lock < 0 ) {
		return true;
	}
	// Polled, not waited for: a blocking flock waits as long as the holder
	// is stopped, and the game's frame with it.
	const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds( waitMilliseconds );
	const auto kPoll = std::chrono::milliseconds( 5 );
	while ( flock( m_lock, LOCK_EX | LOCK_NB ) != 0 ) {
		if ( errno == EINTR ) {
			continue;
		}
		if ( errno != EWOULDBLOCK ) {
			return true; // a folder that cannot be locked (some network file systems)
		}
		if ( std::chrono::steady_clock::now() >= giveUp ) {
			Unlock();
			return false;
		}
		std::this_thread::sleep_for( kPoll );
	}
	return true;
}

void FileSettingsMedium::Unlock() {
	if ( m_lock >= 0 ) {
		close( m_lock ); // releases the lock
		m_lock = -1;
	}
}

bool FileSettingsMedium::Write( const std::string &text, std::string &error ) {
	return MakeDirectories( m_directory, error ) && WriteFileAtomically( m_path, text, error );
}

} // namespace plat
