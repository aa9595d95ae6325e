/*
 * Writes a run as lines of text and reads the notes of such a record back. RunRecorder gathers the
 * header, the input lines and the save marks in m_text, and Flush hands the store only what lies
 * past m_saved. BeginSpan and Resume replace the stored record whole instead. ReadRunInfo goes the
 * other way, checking each note it knows before filling a RunInfo. StateHash gives each save mark
 * a fingerprint of the game at that frame.
 */
#include "platform/common/RunRecord.h"

#include "app/AllScene.h"
#include "board/PazzleMain.h"
#include "board/PazzleTip.h"
#include "engine/Director.h"
#include "engine/Printable.h"
#include "engine/StateDump.h"
#include "game/GameMode.h"
#include "platform/common/RunSnapshot.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace plat {

namespace {

// Text without digits is refused too: strtol then leaves `end` at the first character, which is
// not the terminator. `out` changes only on success.
bool ReadLong( const std::string &text, long &out ) {
	if ( text.empty() || text[0] == '+' ) {
		return false;
	}
	errno = 0;
	char *end = nullptr;
	const long v = std::strtol( text.c_str(), &end, 10 );
	if ( errno != 0 || *end != '\0' ) {
		return false;
	}
	out = v;
	return true;
}

// Every number a record carries is checked here, once: nothing later
// (the age of a save, the engine's clock, the frames to play) can overflow.
bool InRange( long v, long long most ) {
	// Compared as long long, so that a limit too big for a 32-bit long still works.
	return v >= 0 && static_cast<long long>( v ) <= most;
}

// "240 1766681275 play 8c1e0f5a9b3d7e21"
bool ReadMark( const std::string &value, RunInfo &info ) {
	// Exactly four words: a fifth one read into `rest` fails the mark. The words are checked in
	// locals first, so a bad mark leaves `info` as it was.
	std::istringstream in( value );
	std::string frame, wall, where, hash, rest;
	if ( !( in >> frame >> wall >> where >> hash ) || ( in >> rest ) ) {
		return false;
	}
	long f = 0, w = 0;
	if ( !ReadLong( frame, f ) || !InRange( f, eng::kMaxReplayFrame ) || !ReadLong( wall, w ) || !InRange( w, kMaxRecordClock ) || ( where != "play" && where != "title" ) || hash.size() != 16 || hash.find_first_not_of( "0123456789abcdef" ) != std::string::npos ) {
		return false;
	}
	info.frame = f;
	info.savedAt = w;
	info.atTitle = where == "title";
	// Cannot overflow: the 16 hex digits checked above are exactly 64 bits.
	info.stateHash = std::strtoull( hash.c_str(), nullptr, 16 );
	return true;
}

// A record that starts afresh: one whole span, and no input before it.
bool ReadSpanEnd( const eng::ReplayParseResult &record, bool span, bool spanScene, const std::shared_ptr<RunSpan> &read,
	RunInfo &info, std::string &why ) {
	// No span at all is an ordinary record. Scene values without either note still go on to
	// CheckSpan.
	if ( !span && !spanScene && read->scene.values.empty() ) {
		return true;
	}
	if ( !CheckSpan( *read, span, spanScene, why ) ) {
		return false;
	}
	// Looks at the first event only, which relies on the events being in frame order.
	if ( !record.events.empty() && record.events.front().frame < read->frame ) {
		why = "input before its span (line " + std::to_string( record.events.front().line ) + ")";
		return false;
	}
	if ( info.frame >= 0 && info.frame < read->frame ) {
		why = "a save mark before its span";
		return false;
	}
	// A record saved with no mark after its span still reaches the span's first frame.
	info.length = std::max( info.length, read->frame );
	info.span = read;
	return true;
}

} // namespace

#ifndef FELBROOK_BUILD_ID
// The build can define the id itself; this stands in when it does not.
#define FELBROOK_BUILD_ID "unknown"
#endif

const char *BuildId() {
	return FELBROOK_BUILD_ID;
}

// Drops a last line that has no line end: "a\nb" gives "a\n", and text without any line end gives
// an empty string.
std::string CompleteLines( const std::string &text ) {
	const size_t end = text.rfind( '\n' );
	return end == std::string::npos ? std::string() : text.substr( 0, end + 1 );
}

// Keeps a text of many lines on one note line. The backslash is doubled so that UnescapeNote can
// tell it from an escape; a tab becomes \x09, and bytes from 0x80 up pass unchanged, which keeps
// UTF-8 whole.
std::string EscapeNote( const std::string &text ) {
	std::string out;
	out.reserve( text.size() + text.size() / 8 );
	for ( const char c : text ) {
		// Where char is signed, bytes from 0x80 up are negative and would count as control
		// characters below.
		const unsigned char u = static_cast<unsigned char>( c );
		if ( c == '\\' ) {
			out += "\\\\";
		} else if ( c == '\n' ) {
			out += "\\n";
		} else if ( u < 0x20 || u == 0x7f ) {
			char buf[8];
			std::snprintf( buf, sizeof( buf ), "\\x%02x", u );
			out += buf;
		} else {
			out += c;
		}
	}
	return out;
}

// Undoes EscapeNote. A lone backslash at the end, an unknown letter or \x without two hex digits
// fails, with `text` holding what was decoded so far.
bool UnescapeNote( const std::string &note, std::string &text ) {
	text.clear();
	for ( size_t i = 0; i < note.size(); ++i ) {
		if ( note[i] != '\\' ) {
			text += note[i];
			continue;
		}
		if ( i + 1 >= note.size() ) {
			return false;
		}
		const char k = note[++i];
		if ( k == '\\' ) {
			text += '\\';
		} else if ( k == 'n' ) {
			text += '\n';
		} else if ( k == 'x' && i + 2 < note.size() && std::isxdigit( static_cast<unsigned char>( note[i + 1] ) ) && std::isxdigit( static_cast<unsigned char>( note[i + 2] ) ) ) {
			text += static_cast<char>( std::strtol( note.substr( i + 1, 2 ).c_str(), nullptr, 16 ) );
			// Stops on the second digit; the loop's own step moves past it.
			i += 2;
		} else {
			return false;
		}
	}
	return true;
}

// Notes may come in any order and unknown keys are skipped, but the five header notes must all be
// there. On failure `info` may be partly filled, so use it only when this returns true.
bool ReadRunInfo( const eng::ReplayParseResult &record, RunInfo &info, std::string &why ) {
	info = RunInfo();
	bool format = false, build = false, language = false, clock = false, settings = false;
	bool span = false, spanScene = false;
	// Filled apart from `info`, which receives it only once ReadSpanEnd has accepted the whole
	// span.
	auto spanRead = std::make_shared<RunSpan>();
	for ( const eng::ReplayNote &n : record.notes ) {
		long v = 0;
		const std::string at = " (line " + std::to_string( n.line ) + ")";
		if ( IsSpanNote( n ) ) {
			std::string bad;
			if ( ( n.key == "span" && span ) || ( n.key == "span-scene" && spanScene ) ) {
				why = "a span given twice" + at;
				return false;
			}
			if ( !ReadSpanNote( n, *spanRead, bad ) ) {
				why = bad + at;
				return false;
			}
			span = span || n.key == "span";
			spanScene = spanScene || n.key == "span-scene";
		} else if ( n.key == "felbrook-run" ) {
			if ( !ReadLong( n.value, v ) || v != kRunFormat ) {
				why = "a record of format " + n.value + ", not " + std::to_string( kRunFormat ) + at;
				return false;
			}
			format = true;
		} else if ( n.key == "build" ) {
			info.start.build = n.value;
			build = true;
		} else if ( n.key == "language" ) {
			if ( !ReadLong( n.value, v ) || v < 0 || v > 99 ) {
				why = "a bad language" + at;
				return false;
			}
			info.start.language = static_cast<int>( v );
			language = true;
		} else if ( n.key == "clock" ) {
			if ( !ReadLong( n.value, v ) || !InRange( v, kMaxRecordClock ) ) {
				why = "a bad start clock" + at;
				return false;
			}
			info.start.clock = v;
			clock = true;
		} else if ( n.key == "settings" ) {
			if ( !UnescapeNote( n.value, info.start.settings ) ) {
				why = "a bad settings text" + at;
				return false;
			}
			settings = true;
		} else if ( n.key == "at" ) {
			if ( !ReadMark( n.value, info ) ) {
				why = "a bad save mark" + at;
				return false;
			}
		} else if ( n.key == "end" ) {
			info.ended = true;
			// "quit 900": the frames run when it ended.
			const size_t space = n.value.find( ' ' );
			// "too-long" has no space, so such an end marks the run as ended without giving a
			// length.
			if ( space != std::string::npos && ReadLong( n.value.substr( space + 1 ), v ) && v >= 0 ) {
				if ( v > eng::kMaxReplayFrame ) {
					why = "a bad end" + at;
					return false;
				}
				info.length = std::max( info.length, v );
			}
		}
		// The length is the furthest frame known: a mark at 240 followed by "quit 900" gives 900.
		info.length = std::max( info.length, info.frame );
	}
	if ( !format || !build || !language || !clock || !settings ) {
		why = "not a run's record (its header is incomplete)";
		return false;
	}
	return ReadSpanEnd( record, span, spanScene, spanRead, info, why );
}

// One line a row, each cell as colour.state; empty when no game board is running. StateHash reads
// this text, so a change of layout changes the hashes and earlier marks no longer match.
std::string BoardText() {
	const AllScene *scene = dynamic_cast<const AllScene *>( eng::Director::Get()->GetRunningScene() );
	const GameMode *game = scene != nullptr ? scene->GetGameMode() : nullptr;
	const PazzleTip *board =
		game != nullptr && game->GetPazzleMain() != nullptr ? game->GetPazzleMain()->GetPazzleTip() : nullptr;
	std::string text;
	for ( int y = 0; board != nullptr && y < cwPAZZLE_TIP_Y_NUM; ++y ) {
		for ( int x = 0; x < cwPAZZLE_TIP_X_NUM; ++x ) {
			text += std::to_string( board->GetCellColor( x, y ) ) + "." + std::to_string( board->GetTipState( x, y ) ) + ( x + 1 < cwPAZZLE_TIP_X_NUM ? " " : "\n" );
		}
	}
	return text;
}

uint64_t StateHash( long frame ) {
	// FNV-1a over the dump's values and the board: any difference shows.
	const std::string text = eng::StateDump::ToJson( frame ) + BoardText();
	uint64_t h = 1469598103934665603ULL;
	for ( const char c : text ) {
		// Without the cast a negative char would be sign-extended and flip the upper bits, giving
		// other hashes where char is unsigned.
		h ^= static_cast<unsigned char>( c );
		h *= 1099511628211ULL;
	}
	return h;
}

RunRecorder::RunRecorder( RunStore &store, size_t maxBytes ) : m_store( store ), m_maxBytes( maxBytes ) {}

// Writes the five notes that ReadRunInfo demands. They wait in m_text until the next write to the
// store.
void RunRecorder::Begin( const RunStart &start ) {
	Add( "#! felbrook-run " + std::to_string( kRunFormat ) );
	Add( "#! build " + start.build );
	Add( "#! language " + std::to_string( start.language ) );
	Add( "#! clock " + std::to_string( start.clock ) );
	Add( "#! settings " + EscapeNote( start.settings ) );
}

void RunRecorder::Resume( const std::string &text ) {
	// Kept again whole, once: a save cut short in its last line is gone.
	m_text = text;
	std::string error;
	if ( !m_store.Replace( m_text, error ) ) {
		std::fprintf( stderr, "felbrook: could not keep this run's record: %s; it is no longer kept\n",
			eng::Printable( error ).c_str() );
		m_stopped = true;
	}
	// Set after a failure too: the recorder is stopped then, and Flush finds nothing left to
	// append.
	m_saved = m_text.size();
}

void RunRecorder::Input( const eng::ReplayEvent &e ) {
	Add( eng::ReplayLine( e ) );
}

void RunRecorder::Save( long frame, long wallSeconds, bool atTitle, uint64_t stateHash ) {
	char hash[24];
	// Padded with zeros to 16 digits, since ReadMark refuses any other length.
	std::snprintf( hash, sizeof( hash ), "%016" PRIx64, stateHash );
	Add( "#! at " + std::to_string( frame ) + " " + std::to_string( wallSeconds ) + ( atTitle ? " title " : " play " ) + hash );
	Flush();
}

void RunRecorder::End( long frame ) {
	Add( "#! end quit " + std::to_string( frame ) );
	Flush();
	// Set last, because Add drops every line once the recorder is stopped.
	m_stopped = true;
}

void RunRecorder::BeginSpan( const RunStart &start, const std::string &notes ) {
	m_text.clear();
	m_saved = 0;
	// Must come before Begin, or Add would drop the header. It also lets a record that stopped
	// because it was full start again.
	m_stopped = false;
	Begin( start );
	// Added as they are, so the notes must bring their own line ends.
	m_text += notes;
	std::string error;
	if ( !m_store.Replace( m_text, error ) ) {
		// The store keeps the record it had; this one is tried again a span later.
		Failed( error );
		m_stopped = true;
	} else if ( m_failing ) {
		m_failing = false;
		std::fprintf( stderr, "felbrook: this run's record is kept again\n" );
	}
	// Counts as saved even when Replace failed: the store then still holds the old record, and no
	// piece of this one may be appended to it.
	m_saved = m_text.size();
}

void RunRecorder::Add( const std::string &line ) {
	if ( m_stopped ) {
		return;
	}
	// The 64 spare bytes cover the line end and the 16-byte closing note. With a limit of 1000 and
	// 900 bytes held, a line of 36 fits and one of 37 ends the record.
	if ( m_text.size() + line.size() + 64 > m_maxBytes ) {
		// Too long to be read back: it says so and records no more.
		m_text += "#! end too-long\n";
		Flush();
		std::fprintf( stderr, "felbrook: this run's record is full (%zu bytes); it is no longer kept\n", m_maxBytes );
		m_stopped = true;
		return;
	}
	m_text += line;
	m_text += '\n';
}

// m_saved moves only when the append worked. With 500 of 620 bytes saved, a failed append of 120
// is followed at 700 bytes by one of 200, so a failed Append must keep nothing of its piece.
void RunRecorder::Flush() {
	if ( m_saved >= m_text.size() ) {
		return;
	}
	std::string error;
	if ( !m_store.Append( m_text.substr( m_saved ), error ) ) {
		Failed( error );
		return;
	}
	m_saved = m_text.size();
	if ( m_failing ) {
		m_failing = false;
		std::fprintf( stderr, "felbrook: this run's record is kept again\n" );
	}
}

void RunRecorder::Failed( const std::string &error ) {
	// Once, not at every save: the store keeps the record to its last good
	// save, and what came since is handed again at the next one.
	if ( !m_failing ) {
		std::fprintf( stderr, "felbrook: could not keep this run's record: %s; it is kept to its last save until it can be written again\n",
			eng::Printable( error ).c_str() );
	}
	// Stays set until a write works again; Flush or BeginSpan then clears it and says so.
	m_failing = true;
}

} // namespace plat
