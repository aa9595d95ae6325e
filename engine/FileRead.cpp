/*
 * Both simpler readers end in ReadFileHead, which opens the file, checks its type and size, then
 * appends chunks until the limit or the end of the file. A failure leaves the output empty and
 * sets `error`, which ReadErrorText turns into words. Success leaves `error` untouched.
 */
#include "engine/FileRead.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

bool ReadFileStart( const std::string &path, size_t maxBytes, std::string &out, int &error ) {
	return ReadFileHead( path, maxBytes, SIZE_MAX, out, error );
}

bool ReadFileHead( const std::string &path, size_t maxBytes, size_t maxFileBytes, std::string &out, int &error ) {
	out.clear();
	// Not blocking: opening a FIFO for reading would wait for a writer.
	const int fd = open( path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC );
	if ( fd < 0 ) {
		error = errno;
		return false;
	}
	struct stat st {};
	// Asking the descriptor, not the path, means the file checked is the one read. A failed fstat
	// also reports kNotRegularFile.
	if ( fstat( fd, &st ) != 0 || !S_ISREG( st.st_mode ) ) {
		error = kNotRegularFile;
		close( fd );
		return false;
	}
	if ( static_cast<uintmax_t>( st.st_size ) > maxFileBytes ) {
		error = kFileTooLarge;
		close( fd );
		return false;
	}
	char buf[8192];
	while ( out.size() < maxBytes ) {
		// A read may return less than asked, hence the loop. With maxBytes 10000, full reads take
		// 8192 bytes, then 1808.
		const ssize_t n = read( fd, buf, std::min( sizeof( buf ), maxBytes - out.size() ) );
		if ( n < 0 ) {
			if ( errno == EINTR ) {
				continue;
			}
			error = errno;
			out.clear();
			close( fd );
			return false;
		}
		if ( n == 0 ) {
			break;
		}
		out.append( buf, static_cast<size_t>( n ) );
	}
	close( fd );
	return true;
}

// At SIZE_MAX no extra byte is asked for: the sum would wrap to 0 and nothing would be read.
bool ReadSmallFile( const std::string &path, size_t maxBytes, std::string &out, int &error ) {
	// One byte past the limit tells a file of exactly the limit from a larger one.
	if ( !ReadFileStart( path, maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes, out, error ) ) {
		return false;
	}
	if ( out.size() > maxBytes ) {
		error = kFileTooLarge;
		out.clear();
		return false;
	}
	return true;
}

// `maxBytes` is used only for kFileTooLarge; pass the limit that was exceeded, or the message
// names a wrong size.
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
