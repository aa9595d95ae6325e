// Every member of the blackboard as text and back, for a run's record that
// takes the run up again where it stood. A value read back is checked
// against the range the game can hold it in, so a damaged record cannot
// put a divisor of 0 or an index off its table into play.

#include "state/GameData.h"

#include "engine/Printable.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Picks the type that a row's untyped pointer is cast back to, in ValuesText as well as in
// ReadValueText.
enum class Kind { Int,
	Bool,
	Float,
	Text };

// One row of the table. The pointer leads to the static member itself, so writing through it
// changes the blackboard. It carries no type, so kind must match the member's real one or the
// casts go wrong.
struct Member {
	const char *name;
	Kind kind;
	void *value;
	// Both bounds are inclusive. Rows of the other kinds leave them at 0, and nothing reads them
	// there.
	long low = 0; // the range of an Int
	long high = 0;
};

// Counters and states the game only compares and steps: far from overflowing.
const long kCount = 1000000000;
// Upper bounds for sm_TipConnectNum and sm_TipColorNum in the table below.
const int kBoardCells = 36;
const int kTipPictures = 9;

// Takes the text only if strtol uses it up to the end: "12x" stops at the x and is refused. The
// range is checked while the number is still a long, before the cast to int could cut it. On
// failure out keeps its old value.
bool ReadInt( const std::string &text, long low, long high, int &out ) {
	if ( text.empty() || text[0] == '+' ) {
		return false;
	}
	// strtol sets errno on overflow but never clears it, so an old error would make a good number
	// look bad.
	errno = 0;
	char *end = nullptr;
	const long v = std::strtol( text.c_str(), &end, 10 );
	if ( errno != 0 || *end != '\0' || v < low || v > high ) {
		return false;
	}
	out = static_cast<int>( v );
	return true;
}

// Works like ReadInt. strtof also accepts "nan", which passes both range comparisons because each
// is false for it, hence the separate finite test.
bool ReadFloat( const std::string &text, float &out ) {
	if ( text.empty() ) {
		return false;
	}
	errno = 0;
	char *end = nullptr;
	const float v = std::strtof( text.c_str(), &end );
	// Only the volumes are floats: 0 to 1.
	if ( errno != 0 || *end != '\0' || !std::isfinite( v ) || v < 0.0f || v > 1.0f ) {
		return false;
	}
	out = v;
	return true;
}

// A text as hex digits, so that any byte stays on one line.
std::string Hex( const std::string &text ) {
	static const char digits[] = "0123456789abcdef";
	std::string out;
	for ( const char c : text ) {
		// A plain char may be negative, and the shift would then give a negative index. As
		// unsigned, the byte 0xE3 splits into 14 and 3 and becomes "e3".
		const unsigned char u = static_cast<unsigned char>( c );
		out += digits[u >> 4];
		out += digits[u & 15];
	}
	return out;
}

// The reverse of Hex, plus the "-" that ValuesText writes for an empty text. Hex never produces a
// "-", so the two cannot be confused.
bool ReadHex( const std::string &hex, std::string &out ) {
	if ( hex == "-" ) {
		out.clear();
		return true;
	}
	// With an even length and only these digits let through, each pair in the loop below is a
	// valid byte and strtol needs no check there.
	if ( hex.size() % 2 != 0 || hex.find_first_not_of( "0123456789abcdef" ) != std::string::npos ) {
		return false;
	}
	out.clear();
	for ( size_t i = 0; i < hex.size(); i += 2 ) {
		out += static_cast<char>( std::strtol( hex.substr( i, 2 ).c_str(), nullptr, 16 ) );
	}
	return true;
}

} // namespace

// The members' table, which sees them all.
class GameDataValues {
public:
	// Builds the table anew on each call. The rows are copies, but their pointers still reach the
	// one set of static members.
	static std::vector<Member> Members();
	static int *ColourCounts( bool banished ) { return banished ? GameData::sm_TipBanishNum : GameData::sm_TipNormaNum; }
};

// The members in a fixed order; the per-colour entries are named "name.colour".
#define FELBROOK_INT( m, low, high ) \
	Member { #m, Kind::Int, &GameData::m, low, high }
// The name is made from the member's own identifier, so the text name and the pointer cannot drift
// apart.
#define FELBROOK_BOOL( m ) \
	Member { #m, Kind::Bool, &GameData::m }
std::vector<Member> GameDataValues::Members() {
	// The row order is the order ValuesText puts out. A new member needs a row here to be written
	// and read back.
	std::vector<Member> m = {
		FELBROOK_INT( sm_Time, -kCount, kCount ),
		FELBROOK_INT( sm_Score, 0, GameData::kMaxScore ),
		FELBROOK_INT( sm_TipColorNum, 1, kTipPictures ),
		FELBROOK_INT( sm_PazzleState, -kCount, kCount ),
		FELBROOK_INT( sm_PazzleLevel, -kCount, 99 ),
		FELBROOK_INT( sm_StageDrawState, -kCount, kCount ),
		FELBROOK_INT( sm_StageClear, -kCount, kCount ),
		FELBROOK_INT( sm_StageReset, -kCount, kCount ),
		FELBROOK_INT( sm_Credit, -kCount, kCount ),
		FELBROOK_INT( sm_TipConnectNum, 0, kBoardCells ),
		FELBROOK_INT( sm_MissState, -kCount, kCount ),
		FELBROOK_BOOL( sm_MissControl ),
		FELBROOK_INT( sm_BanishAllNum, 0, kCount ),
		FELBROOK_INT( sm_MaxComboNum, 0, kCount ),
		FELBROOK_INT( sm_MaxConnectNum, 0, kCount ),
		FELBROOK_INT( sm_EarlyBanish, -kCount, kCount ),
		FELBROOK_INT( sm_OjamaMoveFrame, -kCount, kCount ),
		FELBROOK_INT( sm_OjamaChangeFrame, -kCount, kCount ),
		FELBROOK_INT( sm_OjamaStopFrame, -kCount, kCount ),
		FELBROOK_INT( sm_MissControlState, -kCount, kCount ),
		FELBROOK_INT( sm_GameClear, 0, 1 ),
		FELBROOK_BOOL( sm_StartTitle ),
		FELBROOK_BOOL( sm_EndlessModeFlag ),
		FELBROOK_INT( sm_Diffucult, 0, 1 ),
		FELBROOK_INT( sm_InfoTextNumber, 0, 2 ),
		FELBROOK_INT( sm_InfoAnser, 0, 2 ),
		FELBROOK_BOOL( sm_BanishInTime ),
		FELBROOK_INT( sm_QueenState, -kCount, kCount ),
		FELBROOK_INT( sm_StaffTitleSequence, -kCount, kCount ),
		FELBROOK_INT( sm_FallSkipTouchFlag, -kCount, kCount ),
		FELBROOK_INT( sm_BanishEffectNumber, -kCount, kCount ),
		FELBROOK_INT( sm_ComboBanish, -kCount, kCount ),
		FELBROOK_INT( sm_StartGameFlag, 0, 1 ),
		FELBROOK_BOOL( sm_SaveDataHit ),
		FELBROOK_BOOL( sm_SaveDifficult ),
		Member{ "sm_VolumeBGM", Kind::Float, &GameData::sm_VolumeBGM },
		Member{ "sm_VolumeSE", Kind::Float, &GameData::sm_VolumeSE },
		FELBROOK_BOOL( sm_InfowWindowFlag ),
		Member{ "sm_SaveDataSeen", Kind::Text, &GameData::sm_SaveDataSeen },
	};
	return m;
}
#undef FELBROOK_INT
#undef FELBROOK_BOOL

// The table's rows come first, then the two per-colour entries for each colour in turn. Names and
// forms are the ones ReadValueText takes back.
std::vector<std::pair<std::string, std::string>> GameData::ValuesText() {
	std::vector<std::pair<std::string, std::string>> out;
	for ( const Member &m : GameDataValues::Members() ) {
		std::string text;
		if ( m.kind == Kind::Int ) {
			text = std::to_string( *static_cast<const int *>( m.value ) );
		} else if ( m.kind == Kind::Bool ) {
			text = *static_cast<const bool *>( m.value ) ? "true" : "false";
		} else if ( m.kind == Kind::Float ) {
			// Nine digits bring a float back to the same bits.
			char buf[32];
			std::snprintf( buf, sizeof( buf ), "%.9g", static_cast<double>( *static_cast<const float *>( m.value ) ) );
			text = buf;
		} else {
			const std::string &s = *static_cast<const std::string *>( m.value );
			// The "-" keeps an empty text from becoming an empty value.
			text = s.empty() ? "-" : Hex( s );
		}
		out.emplace_back( m.name, text );
	}
	for ( int colour = 0; colour < kColourCount; colour++ ) {
		out.emplace_back( "sm_TipBanishNum." + std::to_string( colour ), std::to_string( sm_TipBanishNum[colour] ) );
		out.emplace_back( "sm_TipNormaNum." + std::to_string( colour ), std::to_string( sm_TipNormaNum[colour] ) );
	}
	return out;
}

// Reads (and with `store`, stores) one member's value.
static bool ReadValueText( const std::string &name, const std::string &text, bool store, std::string &why ) {
	// No name in the table has a dot, so a dot marks a per-colour entry: "sm_TipNormaNum.3" splits
	// into the array's name and colour 3.
	const size_t dot = name.find( '.' );
	if ( dot != std::string::npos ) {
		int colour = 0, v = 0;
		const std::string array = name.substr( 0, dot );
		// The colour is checked before it is used as an index. One past the last, such as
		// "sm_TipBanishNum.8", is reported as an unknown member.
		if ( ( array != "sm_TipBanishNum" && array != "sm_TipNormaNum" ) || !ReadInt( name.substr( dot + 1 ), 0, GameData::kColourCount - 1, colour ) ) {
			why = "no member " + eng::Printable( name );
			return false;
		}
		// 9999 is also where AddTipBanishNum saturates.
		if ( !ReadInt( text, 0, 9999, v ) ) {
			why = eng::Printable( name ) + " = " + eng::Printable( text ) + " is out of its range";
			return false;
		}
		if ( store ) {
			GameDataValues::ColourCounts( array == "sm_TipBanishNum" )[colour] = v;
		}
		return true;
	}
	for ( const Member &m : GameDataValues::Members() ) {
		if ( name != m.name ) {
			continue;
		}
		// The value is parsed into locals first, so a refused text leaves the member as it was.
		int i = 0;
		float f = 0.0f;
		std::string s;
		// For a Bool only the spelling is checked here; the store below compares the text again to
		// get the value.
		const bool ok = m.kind == Kind::Int ? ReadInt( text, m.low, m.high, i )
			: m.kind == Kind::Bool			? text == "true" || text == "false"
			: m.kind == Kind::Float			? ReadFloat( text, f )
											: ReadHex( text, s );
		if ( !ok ) {
			why = eng::Printable( name ) + " = " + eng::Printable( text ) + " is out of its range";
			return false;
		}
		// Without store no branch is taken, and a good value just returns true with why untouched.
		if ( store && m.kind == Kind::Int ) {
			*static_cast<int *>( m.value ) = i;
		} else if ( store && m.kind == Kind::Bool ) {
			*static_cast<bool *>( m.value ) = text == "true";
		} else if ( store && m.kind == Kind::Float ) {
			*static_cast<float *>( m.value ) = f;
		} else if ( store ) {
			*static_cast<std::string *>( m.value ) = s;
		}
		return true;
	}
	why = "no member " + eng::Printable( name );
	return false;
}

// Same checks as SetValueText, so a text accepted here is accepted there too.
bool GameData::CheckValueText( const std::string &name, const std::string &text, std::string &why ) {
	return ReadValueText( name, text, false, why );
}

bool GameData::SetValueText( const std::string &name, const std::string &text, std::string &why ) {
	return ReadValueText( name, text, true, why );
}
