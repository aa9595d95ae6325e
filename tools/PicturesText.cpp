// Announcement letters, screen captions and the information window.

#include "Manifest.h"
#include "UiArt.h"

#include <cmath>

namespace art {

namespace {

// The true in the entry marks a picture that depends on the language; the wordless window frame is
// pushed directly with false instead. The callback is only stored here and runs later, so whatever
// it captures must still be valid after this call returns.
void AddWords( std::vector<Picture> &list, const std::string &path, int w, int h, const std::string &note,
	std::function<void( cairo_t *, Lang )> draw ) {
	list.push_back( { path, w, h, true, note, std::move( draw ) } );
}

// A big announcement in both languages.
void AddBanner( std::vector<Picture> &list, const std::string &path, int w, int h, const char *japanese,
	const char *english, unsigned top, unsigned bottom, const std::string &note ) {
	// Captures by value, since the parameters are gone when the callback runs. For the two texts
	// only the pointers are copied, so callers must pass string literals or other text that lives
	// as long as the list.
	AddWords( list, path, w, h, note, [=]( cairo_t *cr, Lang lang ) {
		DrawBanner( cr, w, h, Say( lang, japanese, english ), Hex( top ), Hex( bottom ) );
	} );
}

// A starburst behind the second look of the let's-go call, so the call
// visibly changes when it pops.
void Burst( cairo_t *cr, double w, double h ) {
	// The star is laid out as a unit shape and stretched to the picture, 117 x 33 for the 240 x 72
	// call, which leaves three pixels at the edges for the outline. The path survives
	// cairo_restore, so the scale is undone before stroking; otherwise the line would be stretched
	// too, far thicker sideways than upright.
	cairo_save( cr );
	cairo_translate( cr, w / 2, h / 2 );
	cairo_scale( cr, w / 2 - 3, h / 2 - 3 );
	Star( cr, 0, 0, 1.0, 0.72, 14 );
	cairo_restore( cr );
	StrokeRound( cr, 4, Hex( 0xe86a1a ) );
	// Filled after the stroke, so the fill covers the inner half of the outline and only the outer
	// half shows.
	FillVertical( cr, 0, h, Hex( 0xfff6a0 ), Hex( 0xffc83a ) );
	// Drops any path still set, so the banner drawn next doesn't pick up the star.
	cairo_new_path( cr );
}

// One frame of the board-wide clear sheet: the words with a shine sweeping
// across them, so that the eight frames shimmer when played in turn.
void ClearAllFrame( cairo_t *cr, double x, double y, int frame, Lang lang ) {
	// The clip is set in sheet coordinates before the origin moves to the frame's corner. It keeps
	// the shine and the letters' edges out of the neighbouring frames, and the restore at the end
	// lifts it again.
	cairo_save( cr );
	cairo_rectangle( cr, x, y, 160, 48 );
	cairo_clip( cr );
	cairo_translate( cr, x, y );
	// Four colour pairs serve eight frames: frames 0 and 4 share a pair and differ only in where
	// the shine stands.
	const unsigned tops[] = { 0xfffbd0, 0xffe8f4, 0xe8fbff, 0xf0ffe0 };
	const unsigned bottoms[] = { 0xff9a2a, 0xff4aa0, 0x3aa8ff, 0x4cc85a };
	DrawBanner( cr, 160, 48, Say( lang, "ぜんけし！", "CLEAR ALL!" ), Hex( tops[frame % 4] ), Hex( bottoms[frame % 4] ) );
	// The shine, a slanted white band.
	const double sx = -40 + frame * 30.0;
	// ATOP paints only where something is already drawn, so the shine lies on the letters and
	// leaves the transparent ground empty. This is why the banner has to come first.
	cairo_set_operator( cr, CAIRO_OPERATOR_ATOP );
	// The band is 16 wide and leans 18 to the right at the top. It moves 30 per frame: in frame 0
	// it spans -40 to -6 and in frame 7 it starts at 170, both outside the 160 wide cell, so the
	// sweep enters and leaves cleanly when the frames repeat.
	cairo_move_to( cr, sx, 48 );
	cairo_line_to( cr, sx + 18, 0 );
	cairo_line_to( cr, sx + 34, 0 );
	cairo_line_to( cr, sx + 16, 48 );
	cairo_close_path( cr );
	SetColour( cr, Hex( 0xffffff ), 0.75 );
	cairo_fill( cr );
	cairo_restore( cr );
}

} // namespace

// Appends the entries without drawing anything. The coordinates inside each callback belong to the
// width and height given in the same entry, and the notes record the scale and anchor the picture
// is shown with, so changing one of these means working out the others again.
void AddTextPictures( std::vector<Picture> &list ) {
	const std::string announce = "announcement at design scale 1 in the middle of the board";
	AddWords( list, "textures/text/stagetext.png", 180, 44,
		"stage word, used at three scales beside digits that stand to its right: at 1 in the stage title (tens "
		"digit from 60 right of its centre), at 0.5 at the bottom left (tens digit from 16 right) and at 0.6 as a "
		"results caption. The bottom use is the tightest, so the words end 32 pixels right of the picture's "
		"centre and run leftwards from there: clear of the digits in all three uses, and still large",
		[]( cairo_t *cr, Lang lang ) {
			TextStyle style;
			style.top = Hex( 0xfffbe0 );
			style.bottom = Hex( 0xffc23a );
			style.outline = kRim;
			style.outlineWidth = 2.6;
			style.rim = Hex( 0xffffff );
			style.rimWidth = 2.0;
			style.shadowDrop = 1.5;
			// x 122 is the picture's centre, 90, plus 32, and the last argument, 1.0, makes that
			// the right edge of the words. At scale 0.5 the 32 become 16, exactly where the tens
			// digit begins, so the words can't move further right. A width of 120 leaves two
			// pixels at the left.
			DrawText( cr, Say( lang, "ステージ", "STAGE" ), 122, 22, 120, 42, style, 1.0 );
		} );
	AddBanner( list, "textures/text/endlesstext.png", 200, 48, "フリーモード", "FREE MODE", 0xe8fff0, 0x3cc878,
		"free-mode stage title at scale 1, shown without digits" );
	AddBanner( list, "textures/text/Letsgo.png", 240, 72, "レッツゴー！", "Let's go!", 0xeaf6ff, 0x4a9cff,
		announce + "; grows to 2 and 1.4" );
	// Has the words and size of the first look, so that swapping the two doesn't make the call
	// jump.
	AddWords( list, "textures/text/Letsgo02.png", 240, 72, "the second look of the let's-go call, same size",
		[]( cairo_t *cr, Lang lang ) {
			// The burst goes first because the banner has to be painted over it.
			Burst( cr, 240, 72 );
			DrawBanner( cr, 240, 72, Say( lang, "レッツゴー！", "Let's go!" ), Hex( 0xfffbd0 ), Hex( 0xff4a2a ), 0.8 );
		} );
	AddBanner( list, "textures/text/stageclear.png", 240, 64, "ステージクリア！", "STAGE CLEAR", 0xfffbd0, 0xffa424,
		announce + "; also the prince's small note at 0.5" );
	AddBanner( list, "textures/text/GameClear.png", 280, 72, "ゲームクリア！", "GAME CLEAR", 0xfffbd0, 0xff7a2a,
		"checkpoint clear, flipping in at scale 1" );
	AddBanner( list, "textures/text/GameClear_02.png", 280, 72, "コンプリート！", "COMPLETE!", 0xfff0fb, 0xe84aa8,
		"the clear of the twelfth stage, at scale 1" );
	AddBanner( list, "textures/text/AllClear.png", 300, 80, "マスタークリア！", "MASTER CLEAR!", 0xf4fbff, 0x8a5ae8,
		"the clear beyond the last free-mode level, at scale 1" );
	AddBanner( list, "textures/text/TimeUp.png", 240, 64, "タイムアップ", "TIME UP", 0xf0f4ff, 0x5a78d8,
		"time-up text falling to the middle, at scale 1" );
	AddBanner( list, "textures/text/Miss.png", 160, 64, "ミス！", "MISS", 0xfff0f0, 0xe8404a,
		"miss text falling and tilting, at scale 1" );
	AddBanner( list, "textures/text/NoneBanish.png", 300, 56, "もう消せないよ！", "NO MORE MOVES", 0xf8f0ff, 0x9a5ae0,
		"the reshuffle notice at scale 1, as wide as the board" );
	AddBanner( list, "textures/text/Shuffle.png", 240, 56, "シャッフル！", "SHUFFLE!", 0xf0fff8, 0x28b8a0,
		"spins once at scale 1 to 1.2" );
	// The left edge lies 0.4 * 128 * 0.7, about 36 units, left of the anchor, so a wider picture
	// would reach towards the digits. The callback ignores the language: the word is the same in
	// both.
	AddWords( list, "textures/text/combo.png", 128, 48,
		"at 0.7 with anchor x 0.4: 128 wide keeps its left edge (144) right of the combo digits",
		[]( cairo_t *cr, Lang ) {
			// Light, since the combo tint colours it.
			DrawBanner( cr, 128, 48, "COMBO", Hex( 0xffffff ), Hex( 0xdedede ) );
		} );
	AddWords( list, "textures/text/alltipbanishtext.png", 320, 240,
		"sheet of eight 160 x 48 frames in two columns of five rows (frames 0-4 left, 5-7 right), shown at scale 1",
		[]( cairo_t *cr, Lang lang ) {
			for ( int f = 0; f < 8; f++ ) {
				// f / 5 is an integer division and gives the column, f % 5 the row: frame 6 lands
				// at (160, 48). The last two cells of the right column stay empty.
				ClearAllFrame( cr, 160.0 * ( f / 5 ), 48.0 * ( f % 5 ), f, lang );
			}
		} );

	// Results captions, at 0.6. The three box captions stand at x 105, 215 and
	// 325 over boxes centred 37 units further left, so their ink is drawn left
	// of the picture's centre: at 0.6 it lands in the middle of its box.
	AddWords( list, "textures/text/pointtext.png", 150, 40, "results score caption at 0.6, left of the score digits",
		[]( cairo_t *cr, Lang lang ) {
			DrawCaption( cr, 75, 20, 146, 34, Say( lang, "とくてん", "SCORE" ), Hex( 0xffd23a ) );
		} );
	const struct {
		const char *file;
		const char *japanese;
		const char *english;
		unsigned colour;
	} boxes[] = {
		{ "combotext", "最大れんさ", "MAX CHAIN", 0xff9a5a },
		{ "linktext", "最大くっつき", "BIG BUNCH", 0x7ad0ff },
		{ "banishalltext", "ぜんけし", "CLEAR ALL", 0xff8ad0 },
	};
	// Each callback copies its row, because the table is a local that is gone by the time the
	// picture is drawn. The same holds for the other tables below.
	for ( const auto &b : boxes ) {
		AddWords( list, std::string( "textures/text/" ) + b.file + ".png", 256, 40,
			"results box caption at 0.6, placed 37 units right of its box's centre; its ink is drawn 62 pixels "
			"left of the picture's centre so that it sits centred over the box",
			[b]( cairo_t *cr, Lang lang ) {
				// The centre of the 256 wide picture is 128, and 128 - 62 = 66. At 0.6 the 62
				// pixels become 37.2 units, which cancels the offset of 37. A width of 126 keeps
				// the words between 3 and 129.
				DrawCaption( cr, 66, 20, 126, 32, Say( lang, b.japanese, b.english ), Hex( b.colour ) );
			} );
	}

	// The quota panel.
	AddWords( list, "textures/text/normatext.png", 120, 40,
		"at 0.6 with its right edge at x 255, right of the connection digit (which ends at 183)",
		[]( cairo_t *cr, Lang lang ) {
			// At 0.6 the picture is 72 units wide, so with its right edge at 255 it begins at 183,
			// just where the digit ends. The words are therefore set flush left, from x 2.
			DrawCaption( cr, 2, 20, 116, 30, Say( lang, "こ つなげて消す", "IN A GROUP" ), Hex( 0xfff4d0 ), 0.0 );
		} );
	AddWords( list, "textures/text/norma00.png", 368, 272,
		"the quota table's backdrop at 0.5 (184 x 136), centred on the panel: a cell behind each colour's icon "
		"and count, and the heading in the free upper right",
		[]( cairo_t *cr, Lang lang ) {
			// Cells in the design layout of the panel, converted to this picture:
			// x = (design x - 163) * 2, y = (534.8 - design y) * 2.
			for ( int col = 0; col < 3; col++ ) {
				for ( int row = 0; row < 3; row++ ) {
					if ( col == 2 && row == 2 ) {
						continue; // eight colours fill eight of the nine cells
					}
					// The first column starts at (166 - 163) * 2 = 6 and the third at 235.2.
					const double x0 = ( 166 + col * 57.3 - 163 ) * 2;
					// Design y grows upwards and picture y downwards, hence the subtraction from
					// the top edge, 534.8. Row 0 starts at 106.6 and row 2 at 189.
					const double yTop = ( 534.8 - ( 481.5 - row * 20.6 ) ) * 2;
					cairo_new_path( cr );
					// Cells are 114.6 x 41.2 apart and drawn 108.6 x 37.2, which leaves gaps of 6
					// and 4 pixels between them.
					RoundedRect( cr, x0 + 2, yTop + 2, 57.3 * 2 - 6, 20.6 * 2 - 4, 12 );
					SetColour( cr, Hex( 0xffffff ), 0.13 );
					// Keeps the path, so the same outline can be stroked below.
					cairo_fill_preserve( cr );
					cairo_set_line_width( cr, 2 );
					SetColour( cr, Hex( 0xffffff ), 0.25 );
					cairo_stroke( cr );
				}
			}
			// The heading takes up rows 10 to 66 and so stays above the first cells, which start
			// at 106.6.
			DrawCaption( cr, 272, 38, 150, 56, Say( lang, "ノルマ", "QUOTA" ), Hex( 0xffd23a ) );
		} );

	// The information window: frame, questions, caution, captions and answers.
	// The frame has no words: one picture for both languages.
	list.push_back( { "textures/info/infoWindow.png", 340, 240, false,
		"window frame at 0.8 x 1 (272 x 240 units): holds the question, captions, digits and the buttons at y 214",
		[]( cairo_t *cr, Lang ) {
			// Four pixels stay free on each side of the panel; the dashed line below runs 12
			// further in.
			DrawPanel( cr, 4, 4, 332, 232, 26, kPanel );
			cairo_new_path( cr );
			RoundedRect( cr, 16, 16, 308, 208, 18 );
			cairo_set_line_width( cr, 2 );
			SetColour( cr, Hex( 0xe8b878 ) );
			static const double dash[] = { 6, 5 };
			cairo_set_dash( cr, dash, 2, 0 );
			cairo_stroke( cr );
			// The dash pattern is part of the cairo state and would otherwise carry over to later
			// strokes on this context.
			cairo_set_dash( cr, nullptr, 0, 0 );
		} } );
	const struct {
		const char *file;
		const char *japanese;
		const char *english;
		bool centred;
	} questions[] = {
		{ "infoText00", "ここまでをセーブしますか？", "Save your progress?", false },
		{ "infoText01", "セーブしたゲームをつづけますか？", "Continue your saved game?", false },
		{ "infoText02", "ゲームをおわりますか？", "Quit the game?", true },
	};
	for ( const auto &q : questions ) {
		AddWords( list, std::string( "textures/info/" ) + q.file + ".png", 320, 160,
			q.centred ? "question at 0.8, anchored at 0.45 and alone in the window: words in the middle"
					  : "question at 0.8, anchored at 0.3 over the captions: one line in the top 34 rows, which land "
						"above the stage caption (from y 382)",
			[q]( cairo_t *cr, Lang lang ) {
				TextStyle style;
				style.top = Hex( 0x6b3f24 );
				style.bottom = Hex( 0x4a2a16 );
				style.outline = Hex( 0xffffff );
				style.outlineWidth = 2;
				// 80 is the middle of the 160 rows. For the other questions a height of 30 around
				// 17 covers rows 2 to 32, inside the 34 that are free above the captions.
				const double cy = q.centred ? 80 : 17;
				const double h = q.centred ? 60 : 30;
				DrawText( cr, Say( lang, q.japanese, q.english ), 160, cy, 300, h, style );
			} );
	}
	AddWords( list, "textures/info/caution.png", 320, 48,
		"caution at 0.8 anchored at 1.3: words in the lower half, between the captions and the buttons",
		[]( cairo_t *cr, Lang lang ) {
			// A height of 22 around 34 puts the words in rows 23 to 45 of 48.
			DrawCaption( cr, 160, 34, 300, 22, Say( lang, "※つづけるとセーブは消えます", "Continuing clears this save" ),
				Hex( 0xff7a5a ) );
		} );
	const struct {
		const char *file;
		const char *japanese;
		const char *english;
	} captions[] = {
		{ "clearstagetext", "ステージ", "STAGE" },
		{ "clearscoretext", "スコア", "SCORE" },
		{ "difficulttext", "むずかしさ", "DIFFICULTY" },
	};
	for ( const auto &c : captions ) {
		AddWords( list, std::string( "textures/info/" ) + c.file + ".png", 256, 32,
			"window caption at 0.8 anchored at x 0.6: words right-aligned in the left half, ending left of the digits",
			[c]( cairo_t *cr, Lang lang ) {
				// The words end at x 126. The anchor, 0.6 * 256, is at 153.6, so at 0.8 they stop
				// about 22 units left of the point where the picture is placed.
				DrawCaption( cr, 126, 16, 120, 26, Say( lang, c.japanese, c.english ), Hex( 0xffb23a ), 1.0 );
			} );
	}
	const struct {
		const char *file;
		const char *japanese;
		const char *english;
		unsigned colour;
	} levels[] = {
		{ "easytext", "やさしい", "EASY", 0x4cc85a },
		{ "hardtext", "むずかしい", "HARD", 0xf0524f },
	};
	for ( const auto &l : levels ) {
		AddWords( list, std::string( "textures/info/" ) + l.file + ".png", 256, 32,
			"difficulty value at 0.8 anchored at x 0.45: words right of the caption, over the digit column",
			[l]( cairo_t *cr, Lang lang ) {
				// The words are centred at 180 and the anchor is at 115.2, so at 0.8 their middle
				// lies about 52 units right of the point where the picture is placed.
				DrawCaption( cr, 180, 16, 130, 26, Say( lang, l.japanese, l.english ), Hex( l.colour ) );
			} );
	}
	// Both buttons need the same size to line up side by side; colour and word alone tell them
	// apart.
	AddWords( list, "textures/button/menu_yes.png", 100, 44, "window button at 0.8 (80 x 35), side by side under the text",
		[]( cairo_t *cr, Lang lang ) { DrawButton( cr, 100, 44, Hex( 0x4cc85a ), Say( lang, "はい", "YES" ) ); } );
	AddWords( list, "textures/button/menu_no.png", 100, 44, "window button at 0.8 (80 x 35), side by side under the text",
		[]( cairo_t *cr, Lang lang ) { DrawButton( cr, 100, 44, Hex( 0xf0607a ), Say( lang, "いいえ", "NO" ) ); } );
}

} // namespace art
