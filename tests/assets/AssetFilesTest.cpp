// The generated assets: every picture and sound the game asks for exists in
// the build's asset folder with the size the manifest gives it, in both
// languages, and every sound is 44.1 kHz with headroom (effects PCM WAV,
// music Ogg Vorbis); looped music, as decoded, joins without a click; and the
// generator gives the same bytes on every run.

#include "engine/TextureCache.h"
#include "platform/common/SoundFiles.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// These roots are compiled in by the build, so the tests find the assets whatever directory they
// are started from.
const fs::path kAssets = FELBROOK_BUILD_ASSETS;
const fs::path kSource = FELBROOK_SOURCE_DIR;
const fs::path kBinary = FELBROOK_BINARY_DIR;

// Every sound of the numbered sound table.
const char *const kGameSounds[] = {
	"sound/bgm/bgm_gameover.wav",
	"sound/bgm/bgm_puzzle.wav",
	"sound/bgm/bgm_staffroll.wav",
	"sound/bgm/bgm_stageclear.wav",
	"sound/bgm/bgm_title.wav",
	"sound/bgm/jingle_clear.wav",
	"sound/bgm/jingle_over.wav",
	"sound/se/blocset.wav",
	"sound/se/bound.wav",
	"sound/se/cancel.wav",
	"sound/se/chenge.wav",
	"sound/se/combo00.wav",
	"sound/se/combo01.wav",
	"sound/se/combo02.wav",
	"sound/se/combo03.wav",
	"sound/se/fall.wav",
	"sound/se/firestart.wav",
	"sound/se/good.wav",
	"sound/se/heart.wav",
	"sound/se/hearttyu.wav",
	"sound/se/kingtyu.wav",
	"sound/se/kiranse.wav",
	"sound/se/kote.wav",
	"sound/se/levelup.wav",
	"sound/se/logose.wav",
	"sound/se/miss.wav",
	"sound/se/nonebanish.wav",
	"sound/se/onejump.wav",
	"sound/se/pon.wav",
	"sound/se/poui.wav",
	"sound/se/push.wav",
	"sound/se/ringtyu.wav",
	"sound/se/select.wav",
	"sound/se/shout00.wav",
	"sound/se/shout01.wav",
	"sound/se/shout02.wav",
	"sound/se/shuffle.wav",
	"sound/se/sprash.wav",
	"sound/se/sprash00.wav",
	"sound/se/sprash01.wav",
	"sound/se/sprash02.wav",
	"sound/se/sprash03.wav",
	"sound/se/sprash04.wav",
	"sound/se/tuchi.wav",
	"sound/se/twojump.wav",
};

// The music the game loops.
const char *const kLoopedMusic[] = {
	"sound/bgm/bgm_puzzle.wav",
	"sound/bgm/bgm_gameover.wav",
	"sound/bgm/bgm_stageclear.wav",
	"sound/bgm/bgm_title.wav",
};

// Numbered series the code builds with a format, and the numbers it uses.
struct Series {
	// Passed to snprintf with a single int, so it must hold exactly one integer conversion.
	const char *format;
	std::vector<int> numbers;
};
// Must stay above kSeries, which copies it: objects in one source file are initialised in the
// order they are defined, and a later kDigits would be copied before it was built.
const std::vector<int> kDigits = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 };
const Series kSeries[] = {
	{ "textures/suji/bigsuji%02d.png", kDigits },
	{ "textures/suji/wl%d.png", kDigits },
	{ "textures/suji/ss%d.png", kDigits },
	{ "textures/suji/greysuji%02d.png", kDigits },
	{ "textures/staffroll/staff%02d.png", { 0, 1, 2, 3, 4, 5, 6 } },
	{ "textures/english/staffroll/staff%02d.png", { 0, 1, 2, 3, 4, 5, 6 } },
	{ "textures/staffroll/stafftitle%02d.png", { 0, 1, 2, 3 } },
	{ "textures/english/staffroll/stafftitle%02d.png", { 0, 1, 2, 3 } },
	{ "textures/queen/queenshout%02d.png", { 0, 1, 2, 3, 4 } },
	{ "textures/english/queen/queenshout%02d.png", { 0, 1, 2, 3, 4 } },
	{ "textures/queen/queenshaut%02d.png", { 1, 2, 3, 4, 5 } },
	{ "textures/english/queen/queenshaut%02d.png", { 1, 2, 3, 4, 5 } },
	{ "textures/info/infoText%02d.png", { 0, 1, 2 } },
	{ "textures/english/info/infoText%02d.png", { 0, 1, 2 } },
	{ "textures/frame/sen_bar%02d.png", { 0, 1, 2, 3, 4, 5, 6, 7 } },
	{ "textures/ouji/ouji00_%02d.png", { 0, 1, 2, 3, 4, 5, 6, 7, 9 } },
};

// Pictures with words: the language switch loads their twins under
// "textures/english/" in every language but Japanese.
bool HasWords( const std::string &path ) {
	// This test has to come before the prefix loop, because "textures/info/" below would match the
	// window as well.
	if ( path == "textures/info/infoWindow.png" ) {
		return false; // the window's frame, one picture for both languages
	}
	// These are prefixes, not whole names. "textures/queen/queensh" takes in both the queenshaut
	// and queenshout pictures but leaves out queen00.png, and "textures/button/menu_" covers the
	// whole menu set.
	static const char *const withWords[] = { "textures/text/", "textures/info/", "textures/staffroll/",
		"textures/button/menu_", "textures/button/easybutton", "textures/button/hardbutton",
		"textures/button/sunabottonnext", "textures/option/menu_cancel", "textures/option/menu_settei",
		"textures/option/menu_option", "textures/ui/", "textures/queen/queensh", "textures/logo/titlelogo",
		"textures/bg/modeground" };
	for ( const char *prefix : withWords ) {
		// Searching backwards from position 0 can only match at the start, so this is a
		// starts-with test that does not scan the rest of the path.
		if ( path.rfind( prefix, 0 ) == 0 ) {
			return true;
		}
	}
	return false;
}

// Drops the nine characters of "textures/" and puts the English folder in front:
// "textures/info/caution.png" becomes "textures/english/info/caution.png". The path must begin
// with "textures/", and one that is already English must not be passed, or the folder would appear
// twice.
std::string EnglishTwin( const std::string &path ) { return "textures/english/" + path.substr( 9 ); }

// A picture's width and height in pixels, with the equality that lets EXPECT_EQ compare a file
// with its manifest entry.
struct Size {
	int width = 0, height = 0;
	bool operator==( const Size &o ) const { return width == o.width && height == o.height; }
};

// Reads path, width and height separated by white space and stops at the first entry that does not
// parse, so a path cannot contain a space. A missing file gives an empty map, which the fixture's
// SetUp turns into a failure. If a path is listed twice, the last size wins.
std::map<std::string, Size> ReadManifest() {
	std::map<std::string, Size> out;
	std::ifstream in( kAssets / "manifest.txt" );
	std::string path;
	Size s;
	while ( in >> path >> s.width >> s.height ) {
		out[path] = s;
	}
	return out;
}

// What the sound tests need from one line of the generator's list: whether the piece loops, and
// its length in frames, where a frame is one sample for every channel.
struct ListedSound {
	std::string kind; // "loop" or "once"
	long frames = 0;
};

// The generator's sound list by file path ("sound/bgm/bgm_title.ogg").
std::map<std::string, ListedSound> ReadSoundList() {
	// Works line by line, so a line with too few fields is skipped without upsetting the ones
	// after it. The channel count is read only to get to the fields behind it.
	std::map<std::string, ListedSound> out;
	std::ifstream in( kAssets / "sounds.txt" );
	std::string line;
	while ( std::getline( in, line ) ) {
		std::istringstream fields( line );
		std::string path, kind;
		int channels = 0;
		long frames = 0;
		if ( fields >> path >> channels >> frames >> kind ) {
			out[path] = { kind, frames };
		}
	}
	return out;
}

// A file that cannot be opened gives an empty vector, the same as an empty file. Callers therefore
// have to check the size before they index or compare.
std::vector<unsigned char> ReadBytes( const fs::path &file ) {
	std::ifstream in( file, std::ios::binary );
	return std::vector<unsigned char>( std::istreambuf_iterator<char>( in ), {} );
}

// The size in a PNG's header, read as the texture cache reads it; false if
// the file is missing or not a PNG.
bool PngSize( const fs::path &file, Size &size ) {
	return eng::TextureCache::ReadPngSize( file.string(), size.width, size.height );
}

// The common result of both sound readers, so that the checks on rate, channels and peak do not
// care how a file was stored.
struct Wav {
	int format = 0, channels = 0, rate = 0, bits = 0;
	std::vector<int16_t> samples; // interleaved
};

// The byte order of RIFF, lowest byte first; as with BigEndian, the caller guarantees that four
// bytes are there.
uint32_t Little32( const std::vector<unsigned char> &b, size_t at ) {
	return uint32_t( b[at] ) | ( uint32_t( b[at + 1] ) << 8 ) | ( uint32_t( b[at + 2] ) << 16 ) | ( uint32_t( b[at + 3] ) << 24 );
}

// Reads a RIFF WAVE file's format and 16-bit samples; the reason on failure.
std::string ReadWav( const fs::path &file, Wav &wav ) {
	const std::vector<unsigned char> b = ReadBytes( file );
	// The four bytes between the two tags hold the RIFF size, which is not looked at; the chunk
	// loop relies on the real file size instead.
	if ( b.size() < 12 || std::string( b.begin(), b.begin() + 4 ) != "RIFF" || std::string( b.begin() + 8, b.begin() + 12 ) != "WAVE" ) {
		return "not a RIFF WAVE file";
	}
	bool haveFormat = false;
	// Chunks begin after the 12-byte file header, and each has a 4-byte name and a 4-byte length.
	// The condition guarantees those 8 bytes before they are read.
	for ( size_t at = 12; at + 8 <= b.size(); ) {
		const std::string id( b.begin() + at, b.begin() + at + 4 );
		const size_t length = Little32( b, at + 4 );
		const size_t body = at + 8;
		// Everything below indexes inside the chunk's body, so a length that reaches beyond the
		// file has to be refused here.
		if ( body + length > b.size() ) {
			return "chunk " + id + " runs past the end";
		}
		// The fields used lie in the first 16 bytes: format at 0, channels at 2, rate at 4 and
		// bits at 14. Longer format chunks are accepted and their extra bytes ignored.
		if ( id == "fmt " && length >= 16 ) {
			wav.format = b[body] | ( b[body + 1] << 8 );
			wav.channels = b[body + 2] | ( b[body + 3] << 8 );
			wav.rate = static_cast<int>( Little32( b, body + 4 ) );
			wav.bits = b[body + 14] | ( b[body + 15] << 8 );
			haveFormat = true;
		} else if ( id == "data" ) {
			// The samples can only be interpreted once the format is known, so a data chunk that
			// comes first is an error and not something to return to later.
			if ( !haveFormat || wav.bits != 16 ) {
				return "data before a 16-bit format chunk";
			}
			wav.samples.resize( length / 2 );
			for ( size_t i = 0; i < wav.samples.size(); i++ ) {
				// The two bytes are joined as an int from 0 to 65535, and the cast restores the
				// sign: FF FF is 65535 and becomes -1.
				wav.samples[i] = static_cast<int16_t>( b[body + 2 * i] | ( b[body + 2 * i + 1] << 8 ) );
			}
			// The first data chunk ends the read with an empty reason, which means success; chunks
			// behind it are not examined.
			return "";
		}
		// RIFF pads chunks of odd length to an even offset. A body at 20 with length 5 is followed
		// by the next chunk at 26, not 25, and without the extra byte the next name would be read
		// one byte off.
		at = body + length + ( length & 1 );
	}
	return "no data chunk";
}

// Decodes an Ogg Vorbis file to 16-bit samples through libsndfile; the
// reason on failure. `format` stays 0: it is a WAV field.
std::string ReadOgg( const fs::path &file, Wav &wav ) {
	// libsndfile wants the format field at zero when it opens a file for reading, so the structure
	// is cleared first.
	SF_INFO info = {};
	SNDFILE *in = sf_open( file.c_str(), SFM_READ, &info );
	if ( in == nullptr ) {
		// There is no handle to ask after a failed open; with a null one the library reports its
		// most recent error.
		return std::string( "cannot decode: " ) + sf_strerror( nullptr );
	}
	const int expected = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
	// The masks keep the container and codec and drop the byte-order bits, which do not matter
	// here.
	if ( ( info.format & ( SF_FORMAT_TYPEMASK | SF_FORMAT_SUBMASK ) ) != expected ) {
		// The handle belongs to this function, so each way out after a successful open has to
		// close it.
		sf_close( in );
		return "not Ogg Vorbis";
	}
	wav.channels = info.channels;
	wav.rate = info.samplerate;
	wav.bits = 16;
	// A frame holds one sample per channel, so 1000 stereo frames need room for 2000 samples. The
	// buffer must have its full size before the decoder writes into it.
	wav.samples.resize( static_cast<size_t>( info.frames * info.channels ) );
	const sf_count_t read = sf_readf_short( in, wav.samples.data(), info.frames );
	sf_close( in );
	// Fewer frames than the header promised would leave zeros at the end of the buffer, which
	// could pass for silence, so that counts as a failure.
	return read == info.frames ? "" : "decoded short";
}

// Music is compressed, effects are not: the reader follows the file's name.
std::string ReadSound( const fs::path &file, Wav &wav ) {
	// The extension comparison is case-sensitive, and any name other than ".ogg" goes to the WAV
	// reader, which rejects what is not RIFF.
	return file.extension() == ".ogg" ? ReadOgg( file, wav ) : ReadWav( file, wav );
}

// The asset paths written as string literals in the game's sources.
struct CodePaths {
	std::set<std::string> plain; // loaded as they stand
	std::set<std::string> localized; // passed through the language switch
	std::set<std::string> formats; // numbered series such as "%02d"
};

// The source text with its comments blanked out, string literals kept.
std::string WithoutComments( const std::string &text ) {
	std::string out;
	out.reserve( text.size() );
	for ( size_t i = 0; i < text.size(); i++ ) {
		if ( text[i] == '"' || text[i] == '\'' ) {
			const char quote = text[i];
			out += text[i];
			// A line end also stops the copy, so an unmatched quote, such as an apostrophe used as
			// a digit separator, spoils at most the rest of its line.
			for ( i++; i < text.size() && text[i] != quote && text[i] != '\n'; i++ ) {
				out += text[i];
				// An escaped character is copied together with its backslash; otherwise the quote
				// in \" would end the literal too early.
				if ( text[i] == '\\' && i + 1 < text.size() ) {
					out += text[++i];
				}
			}
			if ( i < text.size() ) {
				out += text[i];
			}
		} else if ( text.compare( i, 2, "//" ) == 0 ) {
			// The loop stops on the line end, which the outer loop then steps over, so a newline
			// is added back by hand to keep the lines apart.
			while ( i < text.size() && text[i] != '\n' ) {
				i++;
			}
			out += '\n';
		} else if ( text.compare( i, 2, "/*" ) == 0 ) {
			const size_t end = text.find( "*/", i + 2 );
			// end + 1 is the closing slash, and the outer loop moves past it. A comment that is
			// never closed swallows the rest of the text. The space added below keeps the words on
			// either side from running together.
			i = end == std::string::npos ? text.size() : end + 1;
			out += ' ';
		} else {
			out += text[i];
		}
	}
	return out;
}

CodePaths ScanGameSources() {
	static const char *const folders[] = { "app", "state", "ui", "board", "game", "characters", "screens", "audio", "host" };
	const std::regex literal( R"re("((?:textures|sound)/[^"]*)")re" );
	const std::regex localized( R"re(Localize::Path\s*\(\s*"(textures/[^"]*)")re" );
	// hud::TextPicture( "text/X.png" ) is the language switch of "textures/text/X.png".
	const std::regex textPicture( R"re(TextPicture\s*\(\s*"([^"]*\.png)")re" );
	CodePaths out;
	for ( const char *folder : folders ) {
		const fs::path dir = kSource / folder;
		if ( !fs::is_directory( dir ) ) {
			continue;
		}
		for ( const fs::directory_entry &e : fs::recursive_directory_iterator( dir ) ) {
			const std::string ext = e.path().extension().string();
			if ( !e.is_regular_file() || ( ext != ".cpp" && ext != ".h" ) ) {
				continue;
			}
			std::ifstream in( e.path() );
			const std::string text = WithoutComments( std::string( ( std::istreambuf_iterator<char>( in ) ), {} ) );
			std::set<std::string> switched;
			for ( auto it = std::sregex_iterator( text.begin(), text.end(), localized ); it != std::sregex_iterator(); ++it ) {
				switched.insert( ( *it )[1] );
			}
			for ( auto it = std::sregex_iterator( text.begin(), text.end(), textPicture ); it != std::sregex_iterator(); ++it ) {
				out.localized.insert( "textures/" + std::string( ( *it )[1] ) );
			}
			for ( auto it = std::sregex_iterator( text.begin(), text.end(), literal ); it != std::sregex_iterator(); ++it ) {
				const std::string path = ( *it )[1];
				const std::string ext2 = fs::path( path ).extension().string();
				if ( ext2 != ".png" && ext2 != ".wav" ) {
					continue; // a folder prefix such as "textures/english/"
				}
				if ( path.find( '%' ) != std::string::npos ) {
					out.formats.insert( path );
				} else if ( switched.count( path ) ) {
					out.localized.insert( path );
				} else {
					out.plain.insert( path );
				}
			}
		}
	}
	return out;
}

// "textures/suji/wl%d.png" -> a pattern matching "textures/suji/wl7.png".
std::regex FormatPattern( const std::string &format ) {
	// Replaces the conversion by "one or more digits" and escapes the rest: "bigsuji%02d.png"
	// becomes "bigsuji[0-9]+\.png". The width is not enforced, so bigsuji7.png would match too.
	std::string pattern;
	for ( size_t i = 0; i < format.size(); i++ ) {
		if ( format[i] == '%' ) {
			size_t j = i + 1;
			// Steps over a width such as the "02" of "%02d" and leaves j on the conversion letter.
			while ( j < format.size() && std::isdigit( static_cast<unsigned char>( format[j] ) ) ) {
				j++;
			}
			pattern += "[0-9]+";
			i = j; // skip the conversion letter
		} else if ( std::string( ".()[]{}+*?^$|\\" ).find( format[i] ) != std::string::npos ) {
			// Without the backslash the dot before "png" would match any character.
			pattern += std::string( "\\" ) + format[i];
		} else {
			pattern += format[i];
		}
	}
	return std::regex( pattern );
}

std::string Formatted( const std::string &format, int n ) {
	char text[256];
	// Turns "textures/suji/wl%d.png" and 7 into "textures/suji/wl7.png". A result longer than 255
	// characters would be cut off, not written past the buffer.
	std::snprintf( text, sizeof( text ), format.c_str(), n );
	return text;
}

// Holds the manifest for the picture tests. The sound, atlas and generator tests use plain TEST
// cases and read what they need themselves.
class AssetFiles : public ::testing::Test {
protected:
	void SetUp() override {
		m_manifest = ReadManifest();
		// A fatal failure here keeps the test body from running. With an empty manifest the loops
		// over it would have nothing to check and would pass.
		ASSERT_FALSE( m_manifest.empty() ) << "no manifest in " << kAssets << "; build the assets target first";
	}

	// The picture is listed in the manifest and the file has the listed size.
	void ExpectPicture( const std::string &path, const std::string &why ) const {
		// Problems are recorded without ending the test, so one run names every wrong picture; the
		// two returns only skip the comparisons that would make no sense.
		const auto it = m_manifest.find( path );
		if ( it == m_manifest.end() ) {
			ADD_FAILURE() << path << " (" << why << ") is not in the manifest";
			return;
		}
		Size actual;
		if ( !PngSize( kAssets / path, actual ) ) {
			ADD_FAILURE() << path << " (" << why << ") is missing or not a PNG";
			return;
		}
		// The sizes are written out in the message because Size has no print operator of its own.
		EXPECT_EQ( actual, it->second ) << path << " is " << actual.width << "x" << actual.height << ", the manifest says "
										<< it->second.width << "x" << it->second.height;
	}

	std::map<std::string, Size> m_manifest;
};

TEST_F( AssetFiles, EveryManifestPictureIsWrittenWithItsSize ) {
	for ( const auto &[path, size] : m_manifest ) {
		ExpectPicture( path, "manifest" );
		// Matching sizes are not enough: a manifest entry and a file that both say 0 would agree
		// with each other.
		EXPECT_GT( size.width, 0 ) << path;
		EXPECT_GT( size.height, 0 ) << path;
	}
	Size sheet;
	EXPECT_TRUE( PngSize( kBinary / "assets-sheet.png", sheet ) ) << "the contact sheet is missing";
}

// Every number of every series the code builds with a format.
TEST_F( AssetFiles, EveryPictureOfANumberedSeriesExists ) {
	for ( const Series &s : kSeries ) {
		for ( const int n : s.numbers ) {
			ExpectPicture( Formatted( s.format, n ), s.format );
		}
	}
}

TEST_F( AssetFiles, EveryPathInTheGameCodeIsGenerated ) {
	const CodePaths code = ScanGameSources();
	const std::map<std::string, ListedSound> sounds = ReadSoundList();
	for ( const std::string &path : code.plain ) {
		if ( path.rfind( "sound/", 0 ) == 0 ) {
			// The code names sounds by their ".wav" paths, while music is stored as ".ogg"; the
			// game's own mapping gives the name to look for.
			const std::string file = plat::SoundFile( path );
			EXPECT_TRUE( sounds.count( file ) && fs::is_regular_file( kAssets / file ) ) << path << " is named in the code";
		} else {
			ExpectPicture( path, "named in the code" );
		}
	}
	for ( const std::string &path : code.localized ) {
		ExpectPicture( path, "named in the code" );
		// A path that already points into the English folder has no further twin.
		if ( path.rfind( "textures/english/", 0 ) != 0 ) {
			ExpectPicture( EnglishTwin( path ), "the language switch's twin of " + path );
		}
	}
	for ( const std::string &format : code.formats ) {
		const std::regex pattern = FormatPattern( format );
		int matches = 0;
		for ( const auto &[path, size] : m_manifest ) {
			matches += std::regex_match( path, pattern ) ? 1 : 0;
		}
		// This is the weak check that works for any format; one picture is enough to pass. The
		// loop below asks for every number when the series is in the table, so a missing wl7.png
		// is caught there and not here.
		EXPECT_GT( matches, 0 ) << "no picture of the series " << format << " named in the code";
		for ( const Series &s : kSeries ) {
			// One side is a std::string, so this compares the text and not the addresses.
			if ( format == s.format ) {
				for ( const int n : s.numbers ) {
					ExpectPicture( Formatted( format, n ), format );
					if ( HasWords( Formatted( format, n ) ) ) {
						ExpectPicture( EnglishTwin( Formatted( format, n ) ), "the language switch's twin in " + format );
					}
				}
			}
		}
	}
}

// The pictures packed for one language, from its atlas index.
std::set<std::string> AtlasPictures( const std::string &lang ) {
	std::ifstream in( kAssets / ( "atlas/index-" + lang + ".txt" ) );
	std::set<std::string> out;
	std::string kind, path;
	for ( std::string line; std::getline( in, line ); ) {
		std::istringstream words( line );
		// The index also has lines of other kinds, such as pages, and only "pic" lines name a
		// picture. The stream test comes first, so a blank line cannot reuse the previous line's
		// words.
		if ( words >> kind >> path && kind == "pic" ) {
			out.insert( path );
		}
	}
	return out;
}

// Each language's atlas holds every picture that language's game draws, so
// no picture is loaded loose (a page of its own costs a draw call, and the
// web page ships only the atlas).
TEST( AssetAtlas, EachLanguageHoldsEveryPictureItsGameLoads ) {
	const std::set<std::string> ja = AtlasPictures( "ja" );
	const std::set<std::string> en = AtlasPictures( "en" );
	// A missing index reads as an empty set. Stopping here gives one clear message instead of a
	// failure for each picture.
	ASSERT_FALSE( ja.empty() ) << "no Japanese atlas index in " << kAssets;
	ASSERT_FALSE( en.empty() ) << "no English atlas index in " << kAssets;
	const CodePaths code = ScanGameSources();
	// Starts with the switched pictures and adds the plain ones without the sounds. Numbered
	// series are left out, since a format is not a path that an atlas could hold.
	std::set<std::string> pictures = code.localized;
	for ( const std::string &path : code.plain ) {
		if ( path.rfind( "textures/", 0 ) == 0 ) {
			pictures.insert( path );
		}
	}
	// A table's path may still pass through the language switch later, so
	// English may hold the twin instead.
	for ( const std::string &path : pictures ) {
		EXPECT_TRUE( ja.count( path ) ) << path << " is not in the Japanese atlas";
		EXPECT_TRUE( en.count( path ) || en.count( EnglishTwin( path ) ) ) << path << " is not in the English atlas";
	}
	// Twinned pictures that the game shows from the Japanese folder in English too.
	for ( const char *path : { "textures/text/sunatext.png", "textures/staffroll/staff05.png" } ) {
		EXPECT_TRUE( en.count( path ) ) << path << " is shown in English but not in the English atlas";
	}
	for ( const std::string &path : ja ) {
		// The search gives 0 when the path starts with the prefix and npos when it does not, so
		// anything but 0 is right here.
		EXPECT_NE( path.rfind( "textures/english/", 0 ), 0u ) << path << " is English but in the Japanese atlas";
	}
}

// Every picture is drawn at 2 and 3 pixels per design unit as well, exactly
// that many times its one-unit size; each language's denser atlas holds the
// same pictures as its one-unit one, each at a density of 1 to 3 whose pixels
// come to the picture's design size.
TEST_F( AssetFiles, EveryPictureHasItsDesignSizeAtEveryDensity ) {
	// Holds one folder per density, each with the manifest's own paths below it, such as
	// "2/textures/fade/fade.png".
	const fs::path dense = kBinary / "pictures-dense";
	for ( const auto &[path, size] : m_manifest ) {
		for ( const int d : { 2, 3 } ) {
			Size drawn;
			ASSERT_TRUE( PngSize( dense / std::to_string( d ) / path, drawn ) ) << path << " at " << d;
			// The factor must be exact: a 120 by 30 picture has to be 360 by 90 at density 3, with
			// no rounding allowed.
			EXPECT_EQ( drawn, ( Size{ size.width * d, size.height * d } ) ) << path << " at " << d;
		}
	}
	for ( const std::string lang : { "ja", "en" } ) {
		const std::set<std::string> plain = AtlasPictures( lang );
		for ( const int top : { 2, 3 } ) {
			const std::string set = lang + "@" + std::to_string( top );
			std::ifstream in( kAssets / ( "atlas/index-" + set + ".txt" ) );
			ASSERT_TRUE( in ) << set;
			std::set<std::string> packed;
			for ( std::string line; std::getline( in, line ); ) {
				std::istringstream words( line );
				std::string kind, path;
				int page = 0, x = 0, y = 0, w = 0, h = 0, d = 0;
				// Other kinds of line have different fields, so they have to be passed over before
				// the six numbers are demanded below.
				if ( !( words >> kind >> path ) || kind != "pic" ) {
					continue;
				}
				ASSERT_TRUE( words >> page >> x >> y >> w >> h >> d ) << line;
				// A picture may be packed less densely than its set allows, so in an "@3" set a
				// density of 1, 2 or 3 is accepted.
				EXPECT_TRUE( d >= 1 && d <= top ) << line;
				// Looking up a path that is not in the manifest adds an entry of 0 by 0, so a
				// packed picture of real size fails the comparison instead of being skipped.
				EXPECT_EQ( ( Size{ w, h } ), ( Size{ m_manifest[path].width * d, m_manifest[path].height * d } ) ) << line;
				packed.insert( path );
			}
			// Equality works both ways: it catches a picture left out of the denser atlas as well
			// as one that was added.
			EXPECT_EQ( packed, plain ) << set;
		}
	}
}

// A phone holds one set of pages in its GPU: at 4 bytes a pixel, each set
// (a language at a density) stays within 128 MB; the sharper sets are WebP.
TEST( AssetAtlas, EachSetOfPagesFitsTheTextureBudget ) {
	for ( const std::string set : { "ja", "en", "ja@2", "en@2", "ja@3", "en@3" } ) {
		std::ifstream in( kAssets / ( "atlas/index-" + set + ".txt" ) );
		ASSERT_TRUE( in ) << set;
		// Counts the pages as unpacked pixels, not as file sizes. One page of 4096 by 4096 takes
		// 67,108,864 bytes and fits the limit below; two take 134,217,728 and do not.
		long long bytes = 0;
		int pages = 0;
		for ( std::string line; std::getline( in, line ); ) {
			std::istringstream words( line );
			std::string kind, file;
			long long w = 0, h = 0;
			if ( words >> kind >> file >> w >> h && kind == "page" ) {
				bytes += w * h * 4;
				++pages;
				EXPECT_TRUE( fs::is_regular_file( kAssets / file ) ) << file;
				// An "@" in the set's name marks the denser pages, which must be WebP; the
				// one-unit sets must be PNG.
				EXPECT_EQ( fs::path( file ).extension(), set.find( '@' ) == std::string::npos ? ".png" : ".webp" ) << file;
			}
		}
		// A missing or empty page list would add up to 0 bytes and pass the budget, so at least
		// one page is required.
		EXPECT_GT( pages, 0 ) << set;
		EXPECT_LE( bytes, 128ll * 1000 * 1000 ) << set << ": " << pages << " pages";
	}
}

std::string ReadText( const fs::path &file ) {
	std::ifstream in( file, std::ios::binary );
	return std::string( std::istreambuf_iterator<char>( in ), std::istreambuf_iterator<char>() );
}

// One packing of an atlas index: its pages' sizes, and each picture as
// "path width height density".
struct Packing {
	std::vector<std::pair<int, int>> pages;
	std::multiset<std::string> pictures;
};

Packing ReadPacking( const fs::path &index ) {
	std::ifstream in( index );
	Packing p;
	for ( std::string line; std::getline( in, line ); ) {
		std::istringstream words( line );
		std::string kind, name;
		int page = 0, x = 0, y = 0, w = 0, h = 0, d = 1;
		if ( !( words >> kind >> name ) ) {
			continue;
		}
		if ( kind == "page" && words >> w >> h ) {
			p.pages.emplace_back( w, h );
		} else if ( kind == "pic" && words >> page >> x >> y >> w >> h >> d ) {
			p.pictures.insert( name + " " + std::to_string( w ) + " " + std::to_string( h ) + " " + std::to_string( d ) );
		}
	}
	return p;
}

// The desktop's denser sets hold the web's pictures at the web's densities,
// on fewer pages sized for a GPU (none over 4096 pixels a side); its
// one-unit set, which the headless shots draw from, is the web's itself.
TEST( AssetAtlas, TheDesktopPacksTheWebsPicturesOnFewerLargerPages ) {
	const fs::path web = kAssets.parent_path() / "web-assets";
	for ( const std::string set : { "ja@2", "en@2", "ja@3", "en@3" } ) {
		const Packing desktop = ReadPacking( kAssets / ( "atlas/index-" + set + ".txt" ) );
		const Packing phone = ReadPacking( web / ( "atlas/index-" + set + ".txt" ) );
		ASSERT_FALSE( phone.pictures.empty() ) << set << ": no web set in " << web;
		EXPECT_EQ( desktop.pictures, phone.pictures ) << set;
		EXPECT_LT( desktop.pages.size(), phone.pages.size() ) << set;
		for ( const auto &[w, h] : desktop.pages ) {
			EXPECT_LE( std::max( w, h ), 4096 ) << set << ": a page of " << w << " x " << h;
		}
	}
	for ( const std::string lang : { "ja", "en" } ) {
		EXPECT_EQ( ReadText( kAssets / ( "atlas/index-" + lang + ".txt" ) ), ReadText( web / ( "atlas/index-" + lang + ".txt" ) ) )
			<< lang;
	}
}

// A full disk must stop the build, not leave an empty index behind a
// reported success: the short index of no pictures is written to /dev/full.
TEST( AssetAtlas, AnIndexThatCannotBeWrittenFailsThePacker ) {
	const fs::path tool = kBinary / "felbrook_atlas";
	ASSERT_TRUE( fs::is_regular_file( tool ) ) << tool;
	// The process number keeps test runs at the same time out of each other's folders; the removal
	// that follows clears what an earlier process with the same number may have left.
	const fs::path root = fs::temp_directory_path() / ( "felbrook-atlas-" + std::to_string( ::getpid() ) );
	fs::remove_all( root );
	fs::create_directories( root / "atlas" );
	// The only entry is a sound, so there is no picture to pack. The temporary stream closes at
	// the end of this statement, which puts the line on disk before the tool starts.
	std::ofstream( root / "manifest.txt" ) << "sound/se/none.wav 1 1\n";
	// The quotes keep a path with spaces together as one argument in the shell.
	const std::string command =
		std::string( "\"" ).append( tool.string() ).append( "\" \"" ).append( root.string() ).append( "\" > /dev/null 2>&1" );
	// This first run is the control: it shows that the tool accepts this input, so the failure
	// expected below can only come from the index.
	EXPECT_EQ( std::system( command.c_str() ), 0 ) << "an empty atlas is no failure";
	// The first run has written this file, and a link cannot be created over an existing name.
	fs::remove( root / "atlas" / "index-ja.txt" );
	// On Linux, each write to /dev/full fails with "no space left", so the link stands in for a
	// full disk. Opening it works, which means the tool has to notice the failed write.
	fs::create_symlink( "/dev/full", root / "atlas" / "index-ja.txt" );
	EXPECT_NE( std::system( command.c_str() ), 0 ) << command;
	fs::remove_all( root );
}

// The web's MP3 copies of the music: one that cannot be written whole fails
// the tool instead of leaving a broken file behind a success.
TEST( AssetSounds, AnMp3CopyThatCannotBeWrittenFailsTheTool ) {
	const fs::path tool = kBinary / "felbrook_assets";
	ASSERT_TRUE( fs::is_regular_file( tool ) ) << tool;
	const fs::path music = kAssets / "sound" / "bgm" / "jingle_over.ogg";
	ASSERT_TRUE( fs::is_regular_file( music ) ) << music;
	const fs::path root = fs::temp_directory_path() / ( "felbrook-mp3-" + std::to_string( ::getpid() ) );
	fs::remove_all( root );
	fs::create_directories( root / "in" );
	fs::create_directories( root / "out" );
	// A single short piece is enough, and it leaves one output whose name is known in advance.
	fs::copy_file( music, root / "in" / "jingle_over.ogg" );
	const std::string command = std::string( "\"" )
									.append( tool.string() )
									.append( "\" --mp3 \"" )
									.append( ( root / "in" ).string() )
									.append( "\" \"" )
									.append( ( root / "out" ).string() )
									.append( "\" > /dev/null 2>&1" );
	EXPECT_EQ( std::system( command.c_str() ), 0 ) << command;
	// Shows that the good run really wrote a copy, so the tool cannot pass by skipping the file.
	EXPECT_GT( fs::file_size( root / "out" / "jingle_over.mp3" ), 0u );
	fs::remove( root / "out" / "jingle_over.mp3" );
	// As in the packer test, the plain file makes way for a link on which every write fails.
	fs::create_symlink( "/dev/full", root / "out" / "jingle_over.mp3" );
	EXPECT_NE( std::system( command.c_str() ), 0 ) << command;
	fs::remove_all( root );
}

TEST( AssetSounds, EverySoundIs44kHzWithHeadroomMusicCompressedEffectsPcm ) {
	const std::map<std::string, ListedSound> listed = ReadSoundList();
	ASSERT_FALSE( listed.empty() ) << "no sound list in " << kAssets;
	// Joins the game's table, the generator's list and the paths in the code. The set checks a
	// sound once even if all three name it, and one named in a single place is still covered.
	std::set<std::string> paths;
	for ( const char *path : kGameSounds ) {
		paths.insert( plat::SoundFile( path ) );
	}
	for ( const auto &[path, sound] : listed ) {
		paths.insert( path );
	}
	for ( const std::string &path : ScanGameSources().plain ) {
		if ( path.rfind( "sound/", 0 ) == 0 ) {
			paths.insert( plat::SoundFile( path ) );
		}
	}
	// One decibel below full scale is a factor of about 0.891, which makes the limit 29204 after
	// the cast.
	const int limit = static_cast<int>( 32768.0 * std::pow( 10.0, -1.0 / 20.0 ) ); // -1 dBFS
	for ( const std::string &path : paths ) {
		const bool music = path.rfind( "sound/bgm/", 0 ) == 0;
		EXPECT_EQ( fs::path( path ).extension(), music ? ".ogg" : ".wav" ) << path;
		Wav wav;
		const std::string problem = ReadSound( kAssets / path, wav );
		if ( !problem.empty() ) {
			ADD_FAILURE() << path << ": " << problem;
			// The fields of an unread sound are defaults or half filled, so the checks below would
			// only repeat the same problem.
			continue;
		}
		if ( !music ) {
			// Only the WAV reader sets this field, where 1 means PCM; for music it stays 0.
			EXPECT_EQ( wav.format, 1 ) << path << " is not PCM";
		}
		if ( listed.count( path ) ) {
			// Compression keeps the length, so a loop keeps its period.
			EXPECT_EQ( static_cast<long>( wav.samples.size() / std::max( wav.channels, 1 ) ), listed.at( path ).frames ) << path;
		}
		EXPECT_EQ( wav.rate, 44100 ) << path;
		EXPECT_TRUE( wav.channels == 1 || wav.channels == 2 ) << path;
		EXPECT_GT( wav.samples.size(), 441u ) << path << " is shorter than 10 ms";
		int peak = 0;
		for ( const int16_t s : wav.samples ) {
			// Widening to int lets the lowest sample, -32768, have the absolute value 32768, which
			// does not fit 16 bits.
			peak = std::max( peak, std::abs( static_cast<int>( s ) ) );
		}
		EXPECT_LT( peak, limit ) << path << " peaks above -1 dBFS";
		// An eighth of the limit is 3650, so a file that decodes properly but holds almost nothing
		// fails.
		EXPECT_GT( peak, limit / 8 ) << path << " is nearly silent";
		// The index below subtracts the channel count from an unsigned size, which would wrap
		// round to a huge number if there were fewer samples than channels.
		if ( wav.channels > 0 && wav.samples.size() >= static_cast<size_t>( wav.channels ) ) {
			// Effects and pieces played once start and end at silence, so they do not click.
			for ( int c = 0; c < wav.channels; c++ ) {
				// The looped list uses the code's ".wav" names, so each is mapped to its stored
				// file before it is compared.
				const bool looped = std::find_if( std::begin( kLoopedMusic ), std::end( kLoopedMusic ), [&path]( const char *game ) {
					return plat::SoundFile( game ) == path;
				} ) != std::end( kLoopedMusic );
				if ( !looped ) {
					// Reads the last frame, one sample per channel: with 1000 stereo samples these
					// are numbers 998 and 999. Looped music is left out because it has to run on
					// into its own start.
					EXPECT_LT( std::abs( wav.samples[wav.samples.size() - wav.channels + c] ), 64 ) << path << " ends on a step";
				}
			}
		}
	}
}

TEST( AssetSounds, LoopedMusicJoinsWithoutAClick ) {
	const std::map<std::string, ListedSound> listed = ReadSoundList();
	for ( const char *game : kLoopedMusic ) {
		// The join as the player hears it: the compressed file, decoded.
		const std::string path = plat::SoundFile( game );
		// Must be fatal, because the at() on the next line throws for a path that is not listed.
		ASSERT_TRUE( listed.count( path ) ) << path;
		EXPECT_EQ( listed.at( path ).kind, "loop" ) << path;
		Wav wav;
		ASSERT_EQ( ReadSound( kAssets / path, wav ), "" ) << path;
		const size_t ch = static_cast<size_t>( wav.channels );
		const size_t frames = wav.samples.size() / ch;
		// More than one second of sound is needed for the tail of 2205 frames and the ranking of
		// steps below to mean anything.
		ASSERT_GT( frames, 44100u ) << path;
		for ( size_t c = 0; c < ch; c++ ) {
			// The step from the last sample to the first, when the loop wraps,
			// is no bigger than the music's own steps from sample to sample.
			std::vector<int> steps;
			double energy = 0, tail = 0;
			for ( size_t i = 1; i < frames; i++ ) {
				// Samples of the channels alternate, so neighbours in one channel lie ch apart: in
				// stereo, frame 3 of channel 1 is sample 3 * 2 + 1 = 7.
				steps.push_back( std::abs( wav.samples[i * ch + c] - wav.samples[( i - 1 ) * ch + c] ) );
			}
			for ( size_t i = 0; i < frames; i++ ) {
				const double v = wav.samples[i * ch + c];
				energy += v * v;
				// Selects the last 2205 frames, which is 50 ms at 44.1 kHz. Adding on the left
				// avoids an unsigned subtraction.
				if ( i + 2205 >= frames ) {
					tail += v * v;
				}
			}
			std::sort( steps.begin(), steps.end() );
			// Takes the step at 99.9 percent of the sorted list rather than the largest, so a few
			// sharp attacks in the music do not raise the bar. With 99,999 steps this is index
			// 99,899, and 99 steps rank above it.
			const int typical = steps[steps.size() * 999 / 1000];
			const int wrap = std::abs( wav.samples[c] - wav.samples[( frames - 1 ) * ch + c] );
			EXPECT_LE( wrap, typical ) << path << " channel " << c << " jumps by " << wrap << " where it wraps";
			// And it does not fade out to silence before the repeat (a gap is heard too).
			const double meanPower = energy / frames;
			// Compares mean power, so the factor 0.01 means that the last 50 ms must be louder
			// than a tenth of the piece's average amplitude.
			EXPECT_GT( tail / 2205, 0.01 * meanPower ) << path << " fades out before it loops";
		}
	}
}

TEST( AssetGenerator, GivesTheSameBytesOnEveryRun ) {
	const fs::path tool = kBinary / "felbrook_assets";
	ASSERT_TRUE( fs::is_regular_file( tool ) ) << tool;
	const fs::path again = fs::temp_directory_path() / ( "felbrook-assets-" + std::to_string( ::getpid() ) );
	fs::remove_all( again );
	// Only standard output is discarded, so the generator's error messages still show in the test
	// log.
	const std::string command = std::string( "\"" ).append( tool.string() ) + "\" \"" + ( again / "assets" ).string() + "\" \"" + ( again / "sheet.png" ).string() + "\" > /dev/null";
	ASSERT_EQ( std::system( command.c_str() ), 0 ) << command;
	// Everything the generator writes: its two lists and every file they name
	// (other build steps may add their own files beside them).
	std::vector<std::string> files = { "manifest.txt", "sounds.txt" };
	// The names come from the built lists. Since the lists are compared too, a second run that
	// named more or fewer files would also be noticed.
	for ( const auto &[path, size] : ReadManifest() ) {
		files.push_back( path );
	}
	for ( const auto &[path, sound] : ReadSoundList() ) {
		files.push_back( path );
	}
	for ( const std::string &file : files ) {
		const std::vector<unsigned char> built = ReadBytes( kAssets / file );
		// Two files that are both missing would read as empty and compare equal, so the built one
		// must have content.
		EXPECT_FALSE( built.empty() ) << file;
		// The comparison is made inside EXPECT_TRUE so that a difference prints the file's name
		// and not the bytes of both files.
		EXPECT_TRUE( built == ReadBytes( again / "assets" / file ) ) << file << " differs between runs";
	}
	EXPECT_TRUE( ReadBytes( kBinary / "assets-sheet.png" ) == ReadBytes( again / "sheet.png" ) ) << "the contact sheet differs";
	fs::remove_all( again );
}

} // namespace
