/*
 * Gives a test its own directory on disk, plus helpers that read and write whole files. The
 * constructor makes the directory, File() only joins a path without creating anything, and the
 * destructor deletes the tree. Paths taken from the object are therefore good only while it lives.
 */
#pragma once
// A fresh folder per test, removed with everything in it afterwards.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <unistd.h>

class TempDir {
public:
	TempDir() {
		char pattern[] = "/tmp/felbrook-test-XXXXXX";
		// mkdtemp fills in the X's in place and returns null on failure; the path is then /tmp
		// itself, which the destructor's check spares from deletion.
		const char *made = mkdtemp( pattern );
		m_path = made != nullptr ? made : "/tmp";
	}
	~TempDir() {
		const std::string command = "rm -rf '" + m_path + "'";
		if ( m_path != "/tmp" && std::system( command.c_str() ) != 0 ) {
			// Nothing more to do: a leftover temporary folder is harmless.
		}
	}
	const std::string &Path() const { return m_path; }
	std::string File( const std::string &name ) const { return m_path + "/" + name; }

	// Names in the folder, sorted.
	std::vector<std::string> List() const {
		std::vector<std::string> names;
		DIR *dir = opendir( m_path.c_str() );
		while ( dir != nullptr ) {
			const struct dirent *e = readdir( dir );
			if ( e == nullptr ) {
				break;
			}
			const std::string n = e->d_name;
			if ( n != "." && n != ".." ) {
				names.push_back( n );
			}
		}
		if ( dir != nullptr ) {
			closedir( dir );
		}
		std::sort( names.begin(), names.end() );
		return names;
	}

private:
	std::string m_path;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadText( const std::string &path ) {
	std::ifstream in( path, std::ios::binary );
	return std::string( std::istreambuf_iterator<char>( in ), std::istreambuf_iterator<char>() );
}

inline void WriteText( const std::string &path, const std::string &text ) {
	std::ofstream out( path, std::ios::binary | std::ios::trunc );
	out << text;
}
