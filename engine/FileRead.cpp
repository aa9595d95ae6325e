#include "engine/FileRead.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

bool ReadSmallFile( const std::string &path, size_t maxBytes, std::string &out, int &error ) {
	out.clear();
	// Not blocking: opening a FIFO for reading would wait for a writer.
	const int fd = open( path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC );
	if ( fd < 0 ) {
		error = errno;
		return false;
	}
	struct stat st {};
	if ( fstat( fd, &st ) != 0 || !S_ISREG( st.st_mode ) ) {
		error = kNotRegularFile;
		close( fd );
		return false;
	}
	char buf[8192];
	for ( ;; ) {
		const ssize_t n = read( fd, buf, sizeof( buf ) );
		if ( n < 0 ) {
			if ( errno == EINTR ) {
				continue;
			}
			error = errno;
			close( fd );
			return false;
		}
		if ( n == 0 ) {
			break;
		}
		if ( out.size() + static_cast<size_t>( n ) > maxBytes ) {
			error = kFileTooLarge;
			out.clear();
			close( fd );
			return false;
		}
		out.append( buf, static_cast<size_t>( n ) );
	}
	close( fd );
	return true;
}

std::string ReadErrorText( int error, size_t maxBytes ) {
	if ( error == kNotRegularFile ) {
		return "it is not a regular file";
	}
	if ( error == kFileTooLarge ) {
		return "it is larger than " + std::to_string( maxBytes ) + " bytes";
	}
	return std::strerror( error );
}

} // namespace eng
