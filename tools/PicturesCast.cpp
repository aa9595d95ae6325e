// The prince with his poses, the queen with her three eye states, and her
// speech balloons.

#include "Characters.h"
#include "Manifest.h"
#include "UiArt.h"

namespace art {

namespace {

// The prince stands in a 120 x 150 picture with his feet near the bottom; the
// shadow picture has the same frame, so that both sprites share one position.
const double kPrinceFeet = 143.0;
// Counted up from the feet, 128 reaches y 15; the tucked pose, drawn 6 higher, reaches y 9.
const double kPrinceHeight = 128.0;

// The rows of kPoses fill this struct by position, so a new field goes at the end or every row
// must change. Both strings are bare pointers to literals, which keeps a copied pose valid inside
// a draw closure.
struct PrincePose {
	const char *number;
	const char *role;
	Eyes eyes;
	Mouth mouth;
	double armLeft, armRight, lean, squash;
	// Also lifts the figure off the foot line in DrawPrince.
	bool tucked;
	Extra extra;
	double look;
};

// The number names the file, not the row's place: the last row has index 8 but gives
// ouji00_09.png.
const PrincePose kPoses[] = {
	{ "00", "standing", Eyes::Open, Mouth::Smile, 18, 18, 0, 1.0, false, Extra::None, 0 },
	{ "01", "level up: both arms up", Eyes::Happy, Mouth::Open, 165, 165, 0, 1.0, false, Extra::Sparkle, 0 },
	{ "02", "after the clear jump: a victory wave", Eyes::Happy, Mouth::Grin, 30, 150, 0, 0.96, false, Extra::Note, 0 },
	{ "03", "clear jump and entrance: airborne", Eyes::Wide, Mouth::Open, 130, 130, 0, 1.0, true, Extra::None, 0 },
	{ "04", "looking around", Eyes::Side, Mouth::Flat, 20, 120, 0, 1.0, false, Extra::None, 1 },
	{ "05", "startled by a tap", Eyes::Wide, Mouth::O, 75, 75, -6, 1.0, false, Extra::Exclaim, 0 },
	{ "06", "time up: dizzy and slumped", Eyes::Dizzy, Mouth::Frown, 8, 8, 8, 0.94, false, Extra::Tear, 0 },
	{ "07", "miss: squeezed eyes and a sweat drop", Eyes::Droop, Mouth::Frown, 35, 35, 0, 0.97, false, Extra::Sweat, 0 },
	{ "09", "dozing", Eyes::Sleepy, Mouth::Flat, 10, 10, 10, 0.97, false, Extra::Snore, 0 },
};

// Fields left unset keep the defaults of Figure. The fur and outfit colours are repeated for the
// prince in PicturesScreens.cpp, so a change here must be made there too.
void DrawPrince( cairo_t *cr, const PrincePose &pose ) {
	Figure f;
	f.face.fur = Hex( 0xe9e4ee );
	f.face.eyes = pose.eyes;
	f.face.mouth = pose.mouth;
	f.face.look = pose.look;
	f.gear = Gear::Prince;
	f.outfit = Hex( 0x4f7fd8 );
	f.armLeft = pose.armLeft;
	f.armRight = pose.armRight;
	f.lean = pose.lean;
	f.squash = pose.squash;
	f.tucked = pose.tucked;
	f.extra = pose.extra;
	// The feet go to 137 while the shadow picture stays centred at y 142, so the tucked pose reads
	// as airborne.
	const double lift = pose.tucked ? 6.0 : 0.0;
	DrawFigure( cr, 60, kPrinceFeet - lift, kPrinceHeight, f );
}

struct Line {
	const char *number;
	const char *japanese;
	const char *english;
	const char *role;
};

// "queenshout" balloons: the start call and the time-up lines.
const Line kShout[] = {
	{ "00", "さあ、はじめるわよ！", "Let's begin!", "the call at the start of a game" },
	{ "01", "あら、時間切れね", "Oh, time's up!", "the first time-up line" },
	{ "02", "またあそびましょ", "Play again soon!", "a time-up line" },
	{ "03", "おしかったわね", "So close, dear!", "a time-up line" },
	{ "04", "つぎは勝てるわ", "You'll win next!", "a time-up line" },
};

// "queenshaut" balloons: the clear lines and the post offer (03).
const Line kShaut[] = {
	{ "01", "よくできました！", "Well done!", "the first clear line" },
	{ "02", "すてきよ！", "Splendid!", "a clear line" },
	{ "03", "タップでツイート！", "Tap to tweet!", "the post offer: a tap on it posts the result" },
	{ "04", "そのちょうしよ！", "Keep it up!", "a clear line" },
	{ "05", "あなたが一番よ！", "You're the best!", "the first line after the last level" },
};

} // namespace

// Nothing is drawn here: each row holds a closure that runs after this function returns, so the
// closures copy what they use.
void AddCastPictures( std::vector<Picture> &list ) {
	for ( const PrincePose &pose : kPoses ) {
		list.push_back( { std::string( "textures/ouji/ouji00_" ) + pose.number + ".png", 120, 150, false,
			std::string( "the prince at scale 1 at (70, 500), left of the quota panel: " ) + pose.role,
			[pose]( cairo_t *cr, Lang ) { DrawPrince( cr, pose ); } } );
	}
	list.push_back( { "textures/ouji/ouji_shadow_00.png", 120, 150, false,
		"the prince's shadow at opacity 100, in the same frame as the prince so the two share a position",
		[]( cairo_t *cr, Lang ) {
			Ellipse( cr, 60, kPrinceFeet - 1, 34, 7 );
			SetColour( cr, Hex( 0x000000 ) );
			cairo_fill( cr );
		} } );
	// The index ties three things together: queen00 is closed, queen01 half closed, queen02 open.
	const Eyes eyes[] = { Eyes::Closed, Eyes::Half, Eyes::Open };
	for ( int i = 0; i < 3; i++ ) {
		const Eyes e = eyes[i];
		static const char *const roles[] = { "eyes closed", "eyes half closed", "eyes open" };
		list.push_back( { "textures/queen/queen0" + std::to_string( i ) + ".png", 160, 200, false,
			std::string( "the queen at 0.7 centred at (300, 30): only the upper part shows above the bottom edge, so the "
						 "face sits in the upper half; " )
				+ roles[i],
			[e]( cairo_t *cr, Lang ) { DrawQueen( cr, 160, 200, e ); } } );
	}
	// Captures the list by reference, which holds because it is called only inside this function;
	// the drawing closure within it outlives the call and so copies the line and the accent.
	const auto balloon = [&list]( const std::string &kind, const Line &line, unsigned accent ) {
		list.push_back( { "textures/queen/" + kind + line.number + ".png", 184, 72, true,
			std::string( "balloon at scale 1, anchor (1.2, -0.5): left of and above the queen's face, over x 79 to 263 and y 66 to 138; " ) + line.role,
			[line, accent]( cairo_t *cr, Lang lang ) {
				DrawBalloon( cr, 184, 72, Say( lang, line.japanese, line.english ), Hex( accent ) );
			} } );
	};
	for ( const Line &line : kShout ) {
		balloon( "queenshout", line, 0x8a5ae8 );
	}
	for ( const Line &line : kShaut ) {
		// Wrapped in std::string to compare characters, since two plain pointers would compare
		// addresses. Only the post offer gets the blue accent.
		balloon( "queenshaut", line, std::string( line.number ) == "03" ? 0x3aa8f0 : 0xff5aa8 );
	}
}

std::string EnglishTwin( const std::string &path ) {
	static const std::string root = "textures/";
	return root + "english/" + path.substr( root.size() );
}

std::vector<Picture> AllPictures() {
	std::vector<Picture> list;
	AddBoardPictures( list );
	AddTextPictures( list );
	AddScreenPictures( list );
	AddCastPictures( list );
	return list;
}

} // namespace art
