#include "platform/common/FileSettingsMedium.h"

#include "engine/FileRead.h"
#include "platform/common/FileUtil.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace plat {

namespace {

// A settings file is a few hundred bytes; far more is not one.
const size_t kMaxFileBytes = 64 * 1024;

} // namespace

FileSettingsMedium::FileSettingsMedium( const std::string &directory )
	: m_directory( directory.empty() ? std::string( "." ) : directory ), m_path( m_directory + "/settings.toml" ) {}

MediumRead FileSettingsMedium::Read( std::string &text, std::string &error ) {
	RemoveStaleTemporaries( m_path );
	int code = 0;
	// Only a regular file of a settings file's size: a FIFO would hang the
	// start and /dev/zero would never end.
	if ( eng::ReadSmallFile( m_path, kMaxFileBytes, text, code ) ) {
		return MediumRead::Text;
	}
	// No file (or no folder yet) simply means nothing was saved.
	if ( code == ENOENT || code == ENOTDIR ) {
		return MediumRead::Nothing;
	}
	error = "cannot read it: " + eng::ReadErrorText( code, kMaxFileBytes );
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

bool FileSettingsMedium::Write( const std::string &text, std::string &error ) {
	return MakeDirectories( m_directory, error ) && WriteFileAtomically( m_path, text, error );
}

} // namespace plat
