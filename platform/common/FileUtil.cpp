/*
 * Makes folders and replaces a file by way of a temporary beside it. WriteFileAtomically and
 * RemoveStaleTemporaries both follow links first and share one name prefix, so the cleanup finds
 * what a killed write left: process 42 writing /a/s.toml uses /a/s.toml.tmp-42. A write does not
 * make its folder, so MakeDirectories has to come first.
 */
#include "platform/common/FileUtil.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

// Reads errno, so call it before a close or unlink that may change it.
std::string ErrnoText( const std::string &what, const std::string &path ) {
	return what + " " + path + ": " + std::strerror( errno );
}

bool WriteAll( int fd, const std::string &text ) {
	size_t done = 0;
	while ( done < text.size() ) {
		const ssize_t n = write( fd, text.data() + done, text.size() - done );
		if ( n < 0 ) {
			if ( errno == EINTR ) {
				continue;
			}
			return false;
		}
		// A write may take only part of the text; the next round goes on from there.
		done += static_cast<size_t>( n );
	}
	return true;
}

// "s.toml" gives ".", "/a" gives "/", and "/a/b" gives "/a".
std::string Parent( const std::string &path ) {
	const size_t slash = path.rfind( '/' );
	if ( slash == std::string::npos ) {
		return ".";
	}
	return slash == 0 ? "/" : path.substr( 0, slash );
}

// The file a chain of links ends at, so that a linked file is replaced
// where it lives and the link is kept.
std::string FollowLinks( const std::string &path ) {
	// A link to a missing file yields that missing path, so a write creates the target.
	std::string at = path;
	// The limit ends a circle of links.
	for ( int hops = 0; hops < 40; ++hops ) {
		struct stat st {};
		if ( lstat( at.c_str(), &st ) != 0 || !S_ISLNK( st.st_mode ) ) {
			break;
		}
		char target[4096];
		const ssize_t n = readlink( at.c_str(), target, sizeof( target ) - 1 );
		if ( n <= 0 ) {
			break;
		}
		target[n] = '\0';
		// A relative target counts from the link's own folder: /a/s pointing to ../b/s becomes
		// /a/../b/s.
		at = target[0] == '/' ? std::string( target ) : Parent( at ) + "/" + target;
	}
	return at;
}

} // namespace

// Uses lstat, so a link counts as existing even when its target is gone.
bool PathExists( const std::string &path ) {
	struct stat st {};
	return lstat( path.c_str(), &st ) == 0;
}

bool MakeDirectories( const std::string &path, std::string &error ) {
	if ( path.empty() ) {
		return true;
	}
	struct stat st {};
	if ( stat( path.c_str(), &st ) == 0 ) {
		if ( S_ISDIR( st.st_mode ) ) {
			return true;
		}
		error = path + " is not a folder";
		return false;
	}
	// The recursion stops at "/" or ".", which are their own parents.
	const std::string parent = Parent( path );
	if ( parent != path && !MakeDirectories( parent, error ) ) {
		return false;
	}
	// EEXIST is accepted because another process may have made the folder since the check above.
	if ( mkdir( path.c_str(), 0755 ) != 0 && errno != EEXIST ) {
		error = ErrnoText( "cannot make folder", path );
		return false;
	}
	return true;
}

namespace {

std::string TemporaryPrefix( const std::string &path ) {
	const size_t slash = path.rfind( '/' );
	return ( slash == std::string::npos ? path : path.substr( slash + 1 ) ) + ".tmp-";
}

} // namespace

int RemoveStaleTemporaries( const std::string &linkOrPath ) {
	const std::string path = FollowLinks( linkOrPath );
	const std::string folder = Parent( path );
	const std::string prefix = TemporaryPrefix( path );
	DIR *dir = opendir( folder.c_str() );
	if ( dir == nullptr ) {
		return 0;
	}
	int removed = 0;
	while ( const struct dirent *entry = readdir( dir ) ) {
		const std::string name( entry->d_name );
		if ( name.compare( 0, prefix.size(), prefix ) != 0 ) {
			continue;
		}
		char *end = nullptr;
		const long pid = std::strtol( name.c_str() + prefix.size(), &end, 10 );
		// The rest of the name must be one positive number; kill would take zero or a negative one
		// as a process group.
		if ( end == name.c_str() + prefix.size() || *end != '\0' || pid <= 0 ) {
			continue;
		}
		// Signal 0 only asks whether the process exists. Failing with EPERM means it does, so only
		// ESRCH lets the file go.
		if ( kill( static_cast<pid_t>( pid ), 0 ) != 0 && errno == ESRCH && unlink( ( folder + "/" + name ).c_str() ) == 0 ) {
			++removed;
		}
	}
	closedir( dir );
	return removed;
}

bool WriteFileAtomically( const std::string &linkOrPath, const std::string &text, std::string &error ) {
	const std::string path = FollowLinks( linkOrPath );
	// The process id keeps two running games from writing one temporary file.
	const std::string temp = Parent( path ) + "/" + TemporaryPrefix( path ) + std::to_string( getpid() );
	const int fd = open( temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644 );
	if ( fd < 0 ) {
		error = ErrnoText( "cannot create", temp );
		return false;
	}
	// The text must be on disk before the rename, or a crash could leave the new name on an
	// incomplete file.
	if ( !WriteAll( fd, text ) || fsync( fd ) != 0 ) {
		error = ErrnoText( "cannot write", temp );
		close( fd );
		unlink( temp.c_str() );
		return false;
	}
	if ( close( fd ) != 0 ) {
		error = ErrnoText( "cannot write", temp );
		unlink( temp.c_str() );
		return false;
	}
	if ( std::rename( temp.c_str(), path.c_str() ) != 0 ) {
		error = ErrnoText( "cannot replace", path );
		unlink( temp.c_str() );
		return false;
	}
	// The rename itself must reach the disk too.
	const int dir = open( Parent( path ).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC );
	// Failure here is not reported, since the new file is already in place.
	if ( dir >= 0 ) {
		fsync( dir );
		close( dir );
	}
	return true;
}

} // namespace plat
