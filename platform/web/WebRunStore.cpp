/*
 * Keeps a record whose extent is set by its count entry, which is read afresh on each call, so a
 * takeover by another tab shows at the next Append. Append and Replace refuse until StartNew or
 * Continue has set m_mine.
 */
#include "platform/web/WebRunStore.h"

#include "platform/web/WebShell.h"

#include <cstdio>
#include <cstdlib>

namespace plat {

namespace {

const char *const kCountKey = "felbrook/run";
const char *const kAsideKey = "felbrook/run-aside";
// More pieces than an hour of saves every 2 s, many times over.
const long kMaxPieces = 100000;

std::string PieceKey( long i ) {
	return std::string( kCountKey ) + "/" + std::to_string( i );
}

} // namespace

// "<pieces> <owner>".
long WebRunStore::Count() const {
	std::string text, error;
	if ( shell::StorageGet( kCountKey, text, error ) != 1 ) {
		return 0;
	}
	char *end = nullptr;
	const long n = std::strtol( text.c_str(), &end, 10 );
	// strtol stops at the space: "12 a" gives 12, while "12x", "0" or empty text gives 0, no
	// record.
	return ( *end == '\0' || *end == ' ' ) && n > 0 && n <= kMaxPieces ? n : 0;
}

std::string WebRunStore::Owner() const {
	std::string text, error;
	if ( shell::StorageGet( kCountKey, text, error ) != 1 ) {
		return "";
	}
	const size_t space = text.find( ' ' );
	return space == std::string::npos ? "" : text.substr( space + 1 );
}

std::string WebRunStore::Read() const {
	std::string all;
	const long n = Count();
	for ( long i = 0; i < n; ++i ) {
		std::string piece, error;
		if ( shell::StorageGet( PieceKey( i ), piece, error ) != 1 ) {
			// A piece missing: what follows it would not fit on.
			break;
		}
		all += piece;
	}
	return all;
}

void WebRunStore::Clear() {
	const long n = Count();
	// The count goes first, so a clear cut short leaves no count vouching for removed pieces.
	shell::StorageRemove( kCountKey );
	for ( long i = 0; i < n; ++i ) {
		shell::StorageRemove( PieceKey( i ) );
	}
}

void WebRunStore::StartNew() {
	Clear();
	m_mine = true;
}

void WebRunStore::Continue() {
	// The count still names its earlier writer, so Replace must come before Append can add to
	// existing pieces.
	m_mine = true;
}

void WebRunStore::SetAside( const std::string &text ) {
	std::string error;
	shell::StorageRemove( kAsideKey );
	if ( !shell::StorageSet( kAsideKey, text, error ) ) {
		std::fprintf( stderr, "felbrook: the record set aside could not be kept: %s\n", error.c_str() );
	}
	Clear();
}

// With a count of 2, this writes piece 2, then count 3; if the count fails, the next call
// overwrites that piece.
bool WebRunStore::Append( const std::string &text, std::string &error ) {
	const long n = Count();
	if ( !m_mine || ( n > 0 && Owner() != m_owner ) ) {
		error = "another tab of the game keeps its own run now";
		return false;
	}
	if ( n >= kMaxPieces ) {
		error = "too many pieces";
		return false;
	}
	// The piece first, then the count that lets it be read.
	return shell::StorageSet( PieceKey( n ), text, error ) && shell::StorageSet( kCountKey, std::to_string( n + 1 ) + " " + m_owner, error );
}

bool WebRunStore::Replace( const std::string &text, std::string &error ) {
	if ( !m_mine ) {
		error = "the record is not this page's";
		return false;
	}
	// With the count gone, Append skips the owner check and starts at piece 0 under this page's
	// name.
	Clear();
	return Append( text, error );
}

} // namespace plat
