// The bounded reads of files from outside: the limit is exact, a header read
// takes the start of a file of any length, and only regular files are read.
#include "engine/FileRead.h"
#include "platform/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

TEST( FileRead, TheLimitIsExactAndAHeaderReadTakesTheStartOfAnyFile ) {
	TempDir dir;
	const std::string file = dir.File( "f" );
	{
		// The inner scope closes the stream, so its buffered bytes are in the file before the
		// reads below.
		std::ofstream out( file, std::ios::binary );
		// The first 'b' stands at index 100, so a start of up to 100 bytes holds none, which shows
		// that the read began at the front.
		out << std::string( 100, 'a' ) << std::string( 20000, 'b' );
	}
	const size_t size = 20100;
	const struct {
		size_t limit;
		bool whole; // ReadSmallFile succeeds
		size_t startLen; // what ReadFileStart gives
	} cases[] = {
		{ size, true, size },
		{ size + 1, true, size },
		{ size - 1, false, size - 1 },
		{ 100, false, 100 },
		{ 0, false, 0 },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.limit );
		// Filled beforehand so that a refused read is seen to clear the text.
		std::string text = "stale";
		int error = 0;
		EXPECT_EQ( eng::ReadSmallFile( file, c.limit, text, error ), c.whole );
		if ( c.whole ) {
			EXPECT_EQ( text.size(), size );
		} else {
			EXPECT_EQ( error, eng::kFileTooLarge );
			EXPECT_TRUE( text.empty() );
		}
		// Unlike ReadSmallFile this succeeds at each limit, giving the smaller of limit and size;
		// a limit of 0 gives an empty text.
		ASSERT_TRUE( eng::ReadFileStart( file, c.limit, text, error ) );
		EXPECT_EQ( text.size(), c.startLen );
		EXPECT_EQ( text.find( 'b' ) == std::string::npos, c.startLen <= 100 );
	}
}

TEST( FileRead, OnlyRegularFilesAreReadAndNothingWaits ) {
	TempDir dir;
	// A plain blocking open of a FIFO for reading waits until a writer comes, and none does here,
	// so a read that waited would hang the test.
	ASSERT_EQ( mkfifo( dir.File( "fifo" ).c_str(), 0600 ), 0 );
	const struct {
		std::string path;
		int error;
	} cases[] = {
		{ dir.File( "fifo" ), eng::kNotRegularFile },
		{ dir.Path(), eng::kNotRegularFile },
		{ "/dev/zero", eng::kNotRegularFile },
		{ dir.File( "missing" ), ENOENT },
	};
	for ( const auto &c : cases ) {
		SCOPED_TRACE( c.path );
		std::string text;
		int error = 0;
		EXPECT_FALSE( eng::ReadSmallFile( c.path, 1024, text, error ) );
		EXPECT_EQ( error, c.error );
		// Reset so that the check after ReadFileStart cannot pass on the code left by
		// ReadSmallFile.
		error = 0;
		EXPECT_FALSE( eng::ReadFileStart( c.path, 1024, text, error ) );
		EXPECT_EQ( error, c.error );
	}
	EXPECT_EQ( eng::ReadErrorText( eng::kFileTooLarge, 4096 ), "it is larger than 4096 bytes" );
}
