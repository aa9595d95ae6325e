#pragma once
// Pictures for tests that need only a size: the engine reads a picture's
// size from its PNG header, so a file holds just the signature and the
// header chunk. Test programs run in parallel and may share a folder, so
// each file is written aside and renamed into place whole.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

inline void WriteStubPicture( const std::filesystem::path &file, unsigned width, unsigned height ) {
	std::filesystem::create_directories( file.parent_path() );
	unsigned char header[33] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R' };
	const unsigned size[2] = { width, height };
	for ( int i = 0; i < 2; ++i ) {
		for ( int b = 0; b < 4; ++b ) {
			header[16 + i * 4 + b] = static_cast<unsigned char>( size[i] >> ( 24 - 8 * b ) );
		}
	}
	header[24] = 8; // bit depth
	header[25] = 6; // RGBA
	const std::filesystem::path aside = file.string() + "." + std::to_string( getpid() );
	FILE *f = std::fopen( aside.c_str(), "wb" );
	ASSERT_NE( f, nullptr ) << aside;
	std::fwrite( header, 1, sizeof( header ), f );
	std::fclose( f );
	std::filesystem::rename( aside, file );
}
