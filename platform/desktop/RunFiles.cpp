/*
 * Keeps run records as files whose names sort by time, so finding the newest and pruning the
 * oldest need no file dates. StartNew or Continue chooses the path first; Append then opens it on
 * first use and holds the descriptor. Replace closes that descriptor before it rewrites the whole
 * file, and the destructor syncs and closes whatever is still open.
 */
#include "platform/desktop/RunFiles.h"

#include "engine/FileRead.h"
#include "platform/common/FileUtil.h"
#include "platform/common/SettingsMedium.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace plat {

namespace {

const size_t kKeptRuns = 20;

// Every file of runs/ that is a record or a record set aside, oldest first
// (their names start with the UTC time).
std::vector<std::string> RunNames( const std::string &dir ) {
	std::vector<std::string> names;
	DIR *d = opendir( dir.c_str() );
	if ( d == nullptr ) {
		return names;
	}
	while ( const dirent *e = readdir( d ) ) {
		const std::string name = e->d_name;
		if ( name.compare( 0, 4, "run-" ) == 0 ) {
			names.push_back( name );
		}
	}
	closedir( d );
	// The UTC stamp has a fixed width, so text order is time order.
	std::sort( names.begin(), names.end() );
	return names;
}

// A record set aside has a suffix after .txt, so it fails this test: it is never read back as the
// last run, yet still counts when old files are pruned.
bool IsRecordName( const std::string &name ) {
	return name.size() > 4 && name.compare( name.size() - 4, 4, ".txt" ) == 0;
}

} // namespace

RunFiles::RunFiles( const std::string &dataDir ) : m_dir( ( dataDir.empty() ? std::string( "." ) : dataDir ) + "/runs" ) {}

RunFiles::~RunFiles() {
	if ( m_fd >= 0 ) {
		fsync( m_fd );
		close( m_fd );
	}
}

bool RunFiles::ReadLast( std::string &text, std::string &path ) const {
	const std::vector<std::string> names = RunNames( m_dir );
	for ( auto it = names.rbegin(); it != names.rend(); ++it ) {
		if ( !IsRecordName( *it ) ) {
			continue;
		}
		path = m_dir + "/" + *it;
		int code = 0;
		// A record stops growing at kMaxRunBytes; a larger file is no record.
		if ( !eng::ReadSmallFile( path, kMaxRunBytes, text, code ) ) {
			std::fprintf( stderr, "felbrook: cannot read the last run's record %s: %s\n", path.c_str(),
				eng::ReadErrorText( code, kMaxRunBytes ).c_str() );
			// The path still goes back, with empty text, and no older record is tried in its
			// place.
			text.clear();
		}
		return true;
	}
	return false;
}

bool RunFiles::StartNew( std::string &error ) {
	if ( !MakeDirectories( m_dir, error ) ) {
		return false;
	}
	const std::vector<std::string> names = RunNames( m_dir );
	// Leaves 19 files to make room for the new one: with 25 names, i runs from 0 to 5 and six go.
	// Adding on the left avoids the unsigned wrap that size() - 19 would give for a short list.
	for ( size_t i = 0; i + kKeptRuns - 1 < names.size(); ++i ) {
		std::remove( ( m_dir + "/" + names[i] ).c_str() );
	}
	char stamp[32];
	const std::time_t now = std::time( nullptr );
	struct tm utc {};
	gmtime_r( &now, &utc );
	std::strftime( stamp, sizeof( stamp ), "%Y%m%dT%H%M%SZ", &utc );
	// The process id keeps apart two games started in the same second. No file is created until
	// the first write.
	m_path = m_dir + "/run-" + stamp + "-" + std::to_string( getpid() ) + ".txt";
	return true;
}

bool RunFiles::SetAside( const std::string &path, std::string &where, std::string &error ) const {
	where = AsideName( path, PathExists );
	if ( std::rename( path.c_str(), where.c_str() ) != 0 ) {
		error = std::strerror( errno );
		return false;
	}
	return true;
}

bool RunFiles::Append( const std::string &text, std::string &error ) {
	if ( m_fd < 0 ) {
		m_fd = open( m_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644 );
		if ( m_fd < 0 ) {
			error = "cannot open " + m_path + ": " + std::strerror( errno );
			return false;
		}
	}
	size_t done = 0;
	while ( done < text.size() ) {
		// write may take fewer bytes than asked, so the loop goes on from done.
		const ssize_t n = write( m_fd, text.data() + done, text.size() - done );
		if ( n < 0 && errno == EINTR ) {
			continue;
		}
		if ( n <= 0 ) {
			error = "cannot write " + m_path + ": " + std::strerror( errno );
			return false;
		}
		done += static_cast<size_t>( n );
	}
	return true;
}

bool RunFiles::Replace( const std::string &text, std::string &error ) {
	if ( m_fd >= 0 ) {
		// The old descriptor could still refer to the file being replaced; with -1 the next Append
		// opens the path again.
		close( m_fd );
		m_fd = -1;
	}
	return WriteFileAtomically( m_path, text, error );
}

} // namespace plat
