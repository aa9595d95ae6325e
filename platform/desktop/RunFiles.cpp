#include "platform/desktop/RunFiles.h"

#include "engine/FileRead.h"
#include "engine/Printable.h"
#include "platform/common/FileUtil.h"
#include "platform/common/SettingsMedium.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace plat {

namespace {

const size_t kKeptRuns = 20;
// The order number's width in a name, and the largest it takes.
const int kOrderDigits = 9;
const long long kMaxOrder = 999999999LL;

// A name's place in the order written: "run-000000012-..." is 12; a name
// from before the order was kept ("run-20260101T...") comes first, as 0.
long long RunOrder( const std::string &name ) {
	const size_t end = name.find( '-', 4 );
	const std::string token = name.substr( 4, end == std::string::npos ? std::string::npos : end - 4 );
	if ( token.empty() || token.size() > static_cast<size_t>( kOrderDigits ) || token.find_first_not_of( "0123456789" ) != std::string::npos ) {
		return 0;
	}
	return std::strtoll( token.c_str(), nullptr, 10 );
}

// Every file of runs/ that is a record or a record set aside, oldest first:
// by their order numbers, then by name (the UTC time).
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
	std::sort( names.begin(), names.end(), []( const std::string &a, const std::string &b ) {
		const long long oa = RunOrder( a ), ob = RunOrder( b );
		return oa != ob ? oa < ob : a < b;
	} );
	return names;
}

// A record set aside has a suffix after .txt, so it fails this test: it is never read back as the
// last run, yet still counts when old files are pruned.
bool IsRecordName( const std::string &name ) {
	return name.size() > 4 && name.compare( name.size() - 4, 4, ".txt" ) == 0;
}

// Whether another copy of the game plays into the record at `path` now.
bool HeldByAnother( const std::string &path ) {
	const int fd = open( path.c_str(), O_RDONLY | O_CLOEXEC );
	if ( fd < 0 ) {
		return false;
	}
	const bool held = flock( fd, LOCK_EX | LOCK_NB ) != 0 && errno == EWOULDBLOCK;
	close( fd );
	return held;
}

std::string ErrorText( const std::string &what, const std::string &path ) {
	return what + " " + path + ": " + std::strerror( errno );
}

} // namespace

RunFiles::RunFiles( const std::string &dataDir ) : m_dir( ( dataDir.empty() ? std::string( "." ) : dataDir ) + "/runs" ) {}

RunFiles::~RunFiles() {
	Close();
}

void RunFiles::Close() {
	if ( m_fd >= 0 ) {
		fsync( m_fd );
		close( m_fd ); // and the lock with it
		m_fd = -1;
	}
	m_good = 0;
	m_tail = false;
}

bool RunFiles::Open( std::string &error ) {
	if ( m_fd >= 0 ) {
		return true;
	}
	const int fd = open( m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644 );
	if ( fd < 0 ) {
		error = ErrorText( "cannot open", m_path );
		return false;
	}
	if ( flock( fd, LOCK_EX | LOCK_NB ) != 0 ) {
		error = errno == EWOULDBLOCK ? m_path + " is another copy of the game's live run" : ErrorText( "cannot lock", m_path );
		close( fd );
		return false;
	}
	const off_t size = lseek( fd, 0, SEEK_END );
	m_fd = fd;
	m_good = size < 0 ? 0 : size;
	return true;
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
			std::fprintf( stderr, "felbrook: cannot read the last run's record %s: %s\n", eng::Printable( path ).c_str(),
				eng::ReadErrorText( code, kMaxRunBytes ).c_str() );
			text.clear();
		}
		return true;
	}
	return false;
}

bool RunFiles::Claim( const std::string &path, std::string &error ) {
	Close();
	m_path = path;
	return Open( error );
}

void RunFiles::Continue( const std::string &path ) {
	if ( path != m_path ) {
		Close();
		m_path = path;
	}
}

bool RunFiles::StartNew( std::string &error ) {
	Close();
	if ( !MakeDirectories( m_dir, error ) ) {
		return false;
	}
	const std::vector<std::string> names = RunNames( m_dir );
	for ( size_t i = 0; i + kKeptRuns - 1 < names.size(); ++i ) {
		// Never the live run of another copy, however old its start.
		if ( !HeldByAnother( m_dir + "/" + names[i] ) ) {
			std::remove( ( m_dir + "/" + names[i] ).c_str() );
		}
	}
	const long long order = std::min( kMaxOrder, ( names.empty() ? 0 : RunOrder( names.back() ) ) + 1 );
	char stamp[32];
	const std::time_t now = std::time( nullptr );
	struct tm utc {};
	gmtime_r( &now, &utc );
	std::strftime( stamp, sizeof( stamp ), "%Y%m%dT%H%M%SZ", &utc );
	char name[96];
	std::snprintf( name, sizeof( name ), "run-%0*lld-%s-%ld.txt", kOrderDigits, order, stamp, static_cast<long>( getpid() ) );
	m_path = m_dir + "/" + name;
	return true;
}

bool RunFiles::SetAside( const std::string &path, std::string &where, std::string &error ) {
	where = AsideName( path, PathExists );
	if ( std::rename( path.c_str(), where.c_str() ) != 0 ) {
		error = std::strerror( errno );
		return false;
	}
	if ( path == m_path ) {
		Close();
	}
	return true;
}

bool RunFiles::SetAsideSaying( const std::string &path, const std::string &why ) {
	std::string where, error;
	if ( SetAside( path, where, error ) ) {
		std::fprintf( stderr, "felbrook: the last run's record is not restored: %s; it is kept as %s\n", why.c_str(),
			eng::Printable( where ).c_str() );
		return true;
	}
	std::fprintf( stderr, "felbrook: the last run's record %s is not restored: %s (and it cannot be set aside: %s)\n",
		eng::Printable( path ).c_str(), why.c_str(), error.c_str() );
	return false;
}

bool RunFiles::Append( const std::string &text, std::string &error ) {
	if ( !Open( error ) ) {
		return false;
	}
	if ( m_tail && ftruncate( m_fd, m_good ) == 0 ) {
		m_tail = false;
	}
	size_t done = 0;
	while ( done < text.size() ) {
		const ssize_t n = pwrite( m_fd, text.data() + done, text.size() - done, m_good + static_cast<off_t>( done ) );
		if ( n < 0 && errno == EINTR ) {
			continue;
		}
		if ( n <= 0 ) {
			error = ErrorText( "cannot write", m_path );
			// What got out of this piece goes: the next write starts at its start.
			m_tail = ftruncate( m_fd, m_good ) != 0;
			return false;
		}
		done += static_cast<size_t>( n );
	}
	m_good += static_cast<off_t>( text.size() );
	return true;
}

bool RunFiles::StartsWith( const std::string &text ) const {
	std::string head( text.size(), '\0' );
	size_t done = 0;
	while ( done < text.size() ) {
		const ssize_t n = pread( m_fd, &head[done], text.size() - done, static_cast<off_t>( done ) );
		if ( n < 0 && errno == EINTR ) {
			continue;
		}
		if ( n <= 0 ) {
			return false;
		}
		done += static_cast<size_t>( n );
	}
	return head == text;
}

bool RunFiles::Replace( const std::string &text, std::string &error ) {
	if ( !Open( error ) ) {
		return false;
	}
	if ( StartsWith( text ) ) {
		if ( ftruncate( m_fd, static_cast<off_t>( text.size() ) ) != 0 ) {
			error = ErrorText( "cannot cut", m_path );
			return false;
		}
		m_good = static_cast<off_t>( text.size() );
		m_tail = false;
		return true;
	}
	// Another text: written whole beside the record and renamed over it,
	// then locked again (the lock was the old file's).
	if ( !WriteFileAtomically( m_path, text, error ) ) {
		return false;
	}
	Close();
	return Open( error );
}

} // namespace plat
