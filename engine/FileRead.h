#pragma once
// Reads a file that came from outside the game (settings, replays, atlas
// indexes, sound headers) with the limits such a file needs: only a regular
// file is read (a folder, a FIFO or a device would hang or never end), and
// only up to a size that fits its format.

#include <cstddef>
#include <string>

namespace eng {

// Errors besides the system's errno values.
constexpr int kNotRegularFile = -1; // a folder, FIFO, device or socket
constexpr int kFileTooLarge = -2; // more than the limit

// The whole file into `out`; on failure `error` is an errno value or one of
// the two above.
bool ReadSmallFile( const std::string &path, size_t maxBytes, std::string &out, int &error );
// At most the first `maxBytes` of the file, however long it is (a header).
bool ReadFileStart( const std::string &path, size_t maxBytes, std::string &out, int &error );
// The same for a file a decoder reads whole later (a sound, a picture): one
// larger than `maxFileBytes` fails with kFileTooLarge before anything is read,
// so a sparse file of gigabytes costs nothing. The size is the file's own.
bool ReadFileHead( const std::string &path, size_t maxBytes, size_t maxFileBytes, std::string &out, int &error );
// What `error` means, for a message ("it is larger than 65536 bytes").
std::string ReadErrorText( int error, size_t maxBytes );

} // namespace eng
