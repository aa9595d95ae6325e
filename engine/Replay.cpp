/*
 * Turns replay text into events ordered by frame, and writes a single event back as a line in the
 * same format. Parsing goes line by line: `#!` lines become notes, any other `#` cuts off the rest
 * of its line, and the second word of what remains picks the event and its arguments. The first
 * bad line ends the parse. Loading puts a size-limited file read in front of the parser and adds
 * the path's folder to its result.
 */
#include "engine/Replay.h"

#include "engine/FileRead.h"
#include "engine/Touch.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace eng {

namespace {

const long kMaxFrame = kMaxReplayFrame;
// Replays are typed or recorded text: a few megabytes is far past any.
const size_t kMaxReplayBytes = 16 * 1024 * 1024;

// Takes digits only, for words without white space as SplitWords yields them. Refusing a sign
// first means callers need to check just the upper bound. `out` is untouched on failure.
bool ParseNumber( const std::string &token, long &out ) {
	if ( token.empty() || token[0] == '-' || token[0] == '+' ) {
		return false;
	}
	// strtol leaves errno alone on success, so an old value would make a good number fail.
	errno = 0;
	char *end = nullptr;
	const long v = std::strtol( token.c_str(), &end, 10 );
	// "12x" stops at the x, a word without digits stops at its start, and a number too big for
	// long sets errno.
	if ( errno != 0 || *end != '\0' ) {
		return false;
	}
	out = v;
	return true;
}

bool ParseCoordinate( const std::string &token, float &out ) {
	if ( token.empty() ) {
		return false;
	}
	errno = 0;
	char *end = nullptr;
	const float v = std::strtof( token.c_str(), &end );
	// A touch lies on or near the 360 x 640 design area; far beyond it a
	// coordinate is a broken line, and its sixteenths would not print back.
	const float kMaxCoordinate = 1.0e6f;
	// strtof accepts "nan" and "inf"; NaN needs the isfinite test because it compares false with
	// the limit.
	if ( errno != 0 || *end != '\0' || !std::isfinite( v ) || std::fabs( v ) > kMaxCoordinate ) {
		return false;
	}
	out = v;
	return true;
}

// A carriage return counts as white space, so event lines with CRLF endings parse the same.
std::vector<std::string> SplitWords( const std::string &line ) {
	std::vector<std::string> words;
	std::istringstream in( line );
	std::string w;
	while ( in >> w ) {
		words.push_back( w );
	}
	return words;
}

// A screenshot name is a plain file name ending in .png: a replay from
// anywhere (a record sent with a bug report) names no folder, so it cannot
// write outside the one its shots go to.
bool ValidShotFile( const std::string &file ) {
	// Five characters leave at least one before ".png", and the size test must come first or
	// size() - 4 would wrap around.
	if ( file.size() < 5 || file.compare( file.size() - 4, 4, ".png" ) != 0 ) {
		return false;
	}
	if ( file.find_first_of( "/\\" ) != std::string::npos || file.find( ".." ) != std::string::npos ) {
		return false;
	}
	// Without the cast, UTF-8 bytes are negative where char is signed and would count as control
	// characters.
	return std::none_of( file.begin(), file.end(), []( char c ) { return static_cast<unsigned char>( c ) < 0x20 || c == 0x7f; } );
}

// "#! key the rest": its first word and what follows the space after it.
ReplayNote ReadNote( std::string body, int line ) {
	ReplayNote note;
	note.line = line;
	// With nothing but spaces the search gives npos; min turns that into the full length, leaving
	// an empty key.
	body.erase( 0, std::min( body.size(), body.find_first_not_of( ' ' ) ) );
	const size_t space = body.find( ' ' );
	note.key = body.substr( 0, space );
	if ( space != std::string::npos ) {
		note.value = body.substr( space + 1 );
	}
	return note;
}

// Starts from a fresh result, so events and notes gathered before the bad line are not returned.
ReplayParseResult Fail( int line, const std::string &why ) {
	ReplayParseResult r;
	r.ok = false;
	r.errorLine = line;
	r.error = why;
	return r;
}

} // namespace

ReplayParseResult ParseReplay( const std::string &text ) {
	ReplayParseResult result;
	std::istringstream in( text );
	std::string raw;
	int lineNo = 0;
	while ( std::getline( in, raw ) ) {
		++lineNo;
		// A NUL would end a token early for the number readers below.
		if ( raw.find( '\0' ) != std::string::npos ) {
			return Fail( lineNo, "a NUL byte in the line" );
		}
		// Tested on the raw line before comments are cut; an indented `#!` is therefore an
		// ordinary comment.
		if ( raw.compare( 0, 2, "#!" ) == 0 ) {
			result.notes.push_back( ReadNote( raw.substr( 2 ), lineNo ) );
			continue;
		}
		// The cut applies inside words too: "5 shot a#b.png" becomes "5 shot a" and is refused.
		const size_t hash = raw.find( '#' );
		const std::string line = hash == std::string::npos ? raw : raw.substr( 0, hash );
		const std::vector<std::string> w = SplitWords( line );
		if ( w.empty() ) {
			continue;
		}
		ReplayEvent e;
		e.line = lineNo;
		if ( !ParseNumber( w[0], e.frame ) ) {
			return Fail( lineNo, "expected a frame number, got \"" + w[0] + "\"" );
		}
		if ( e.frame > kMaxFrame ) {
			return Fail( lineNo, "frame " + w[0] + " is past the last frame a replay may use (" + std::to_string( kMaxFrame ) + ")" );
		}
		if ( w.size() < 2 ) {
			return Fail( lineNo, "missing event after the frame number" );
		}
		const std::string &kind = w[1];
		if ( kind == "down" || kind == "move" || kind == "up" || kind == "cancel" ) {
			e.kind = kind == "down" ? ReplayKind::Down
				: kind == "move"	? ReplayKind::Move
				: kind == "up"		? ReplayKind::Up
									: ReplayKind::Cancel;
			if ( w.size() != 4 && w.size() != 5 ) {
				return Fail( lineNo, kind + " takes X Y and an optional finger id" );
			}
			if ( !ParseCoordinate( w[2], e.location.x ) || !ParseCoordinate( w[3], e.location.y ) ) {
				return Fail( lineNo, "bad coordinates for " + kind );
			}
			e.location = OnTouchGrid( e.location );
			if ( w.size() == 5 ) {
				long id = 0;
				if ( !ParseNumber( w[4], id ) || id > 9 ) {
					return Fail( lineNo, "bad finger id (0 to 9)" );
				}
				e.id = static_cast<int>( id );
			}
		} else if ( kind == "foreground" ) {
			e.kind = ReplayKind::Foreground;
			// The size test guards w[2], and ParseNumber fills e.seconds before it is compared.
			// Without the argument it stays 0.
			if ( w.size() > 3 || ( w.size() == 3 && ( !ParseNumber( w[2], e.seconds ) || e.seconds > kMaxSecondsAway ) ) ) {
				return Fail( lineNo, "foreground takes the seconds away (0 to " + std::to_string( kMaxSecondsAway ) + ") or nothing" );
			}
		} else if ( kind == "background" || kind == "dump" || kind == "quit" ) {
			if ( w.size() != 2 ) {
				return Fail( lineNo, kind + " takes no arguments" );
			}
			e.kind = kind == "background" ? ReplayKind::Background
				: kind == "dump"		  ? ReplayKind::Dump
										  : ReplayKind::Quit;
		} else if ( kind == "shot" ) {
			if ( w.size() != 3 || !ValidShotFile( w[2] ) ) {
				return Fail( lineNo, "shot takes one plain file name NAME.png (no folder, no \"..\")" );
			}
			e.kind = ReplayKind::Shot;
			e.file = w[2];
		} else {
			return Fail( lineNo, "unknown event \"" + kind + "\"" );
		}
		result.events.push_back( e );
	}
	// Lines may come in any frame order; a down and an up on the same frame keep their written
	// order.
	std::stable_sort( result.events.begin(), result.events.end(),
		[]( const ReplayEvent &a, const ReplayEvent &b ) { return a.frame < b.frame; } );
	result.ok = true;
	return result;
}

ReplayParseResult LoadReplay( const std::string &path ) {
	std::string text;
	int error = 0;
	// Only a regular file: a folder reads as nothing, a FIFO or /dev/zero never ends.
	if ( !ReadSmallFile( path, kMaxReplayBytes, text, error ) ) {
		return Fail( 0, "cannot read " + path + ": " + ReadErrorText( error, kMaxReplayBytes ) );
	}
	ReplayParseResult r = ParseReplay( text );
	const size_t slash = path.rfind( '/' );
	// "runs/a.txt" gives "runs", "a.txt" gives ".", and "/a.txt" needs its own case because the
	// part before the slash is empty.
	r.folder = slash == std::string::npos ? "." : slash == 0 ? "/"
															 : path.substr( 0, slash );
	return r;
}

std::string ReplayLine( const ReplayEvent &e ) {
	std::string out = std::to_string( e.frame );
	switch ( e.kind ) {
		case ReplayKind::Down:
		case ReplayKind::Move:
		case ReplayKind::Up:
		case ReplayKind::Cancel:
			out += e.kind == ReplayKind::Down ? " down "
				: e.kind == ReplayKind::Move  ? " move "
				: e.kind == ReplayKind::Up	  ? " up "
											  : " cancel ";
			out += TouchGridText( e.location.x );
			out += ' ';
			out += TouchGridText( e.location.y );
			// Finger 0 is left out, as the parser assumes it when no id is given.
			if ( e.id != 0 ) {
				out += ' ';
				out += std::to_string( e.id );
			}
			return out;
		case ReplayKind::Background:
			return out + " background";
		case ReplayKind::Foreground:
			out += " foreground ";
			out += std::to_string( e.seconds );
			return out;
		case ReplayKind::Shot:
			return out + " shot " + e.file;
		case ReplayKind::Dump:
			return out + " dump";
		case ReplayKind::Quit:
			return out + " quit";
	}
	// Reached only by a kind outside the enum, which yields the bare frame number.
	return out;
}

// False after a failed parse, whose event list is empty.
bool HasDump( const ReplayParseResult &replay ) {
	for ( const ReplayEvent &e : replay.events ) {
		if ( e.kind == ReplayKind::Dump ) {
			return true;
		}
	}
	return false;
}

} // namespace eng
