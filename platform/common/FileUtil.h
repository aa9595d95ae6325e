#pragma once
// Small file helpers for the settings file. None of them throws; failures
// come back as false with errno or a message.

#include <string>

namespace plat {

bool PathExists( const std::string &path );
// Makes the folder and its parents, like mkdir -p.
bool MakeDirectories( const std::string &path, std::string &error );
// Writes `text` to a temporary file beside `path`, syncs it, renames it over
// `path` and syncs the folder: a crash leaves the old file or the new one.
// When `path` is a link, the file it leads to is the one replaced.
bool WriteFileAtomically( const std::string &path, const std::string &text, std::string &error );

// Removes the temporary files that a killed writer left beside `path`
// (those whose writing process is gone); returns how many went.
int RemoveStaleTemporaries( const std::string &path );

} // namespace plat
