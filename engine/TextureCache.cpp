/*
 * Turns picture paths into rectangles on numbered pages, reading index text and PNG headers but
 * never pixels. SetAssetRoot comes first, since it empties the cache; index loading then fills the
 * picture map and page list, and Get answers from that map, giving an unlisted file a page of its
 * own. Between root changes the page list only grows at its end, so a page number held by a
 * picture keeps its meaning.
 */
#include "engine/TextureCache.h"

#include "engine/FileRead.h"
#include "engine/Printable.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace eng {

namespace {

bool FitsPicture( long long width, long long height ) {
	return width > 0 && height > 0 && width <= TextureCache::kMaxPictureSide && height <= TextureCache::kMaxPictureSide;
}

// In wide arithmetic: x + width must not wrap round to pass the test.
bool InsidePage( long long x, long long y, long long width, long long height, const TexturePage &page ) {
	// Touching the edge is allowed: on a page 2048 wide, x 2000 with width 48 fits and width 49
	// does not.
	return x >= 0 && y >= 0 && width > 0 && height > 0 && x + width <= page.width && y + height <= page.height;
}

} // namespace

// Page file names have the old root built in, so everything goes. Pointers from Get and GetPage
// dangle after this, and page numbers start again at 0.
void TextureCache::SetAssetRoot( const std::string &root ) {
	m_root = root;
	m_textures.clear();
	m_pages.clear();
	m_missing.clear();
}

std::string TextureCache::AtlasIndexPath( const std::string &language, int density ) {
	std::string path = "atlas/index-";
	path += language;
	if ( density > 1 ) {
		path += '@';
		// Makes one digit only, so it holds for densities up to 9.
		path += static_cast<char>( '0' + density );
	}
	path += ".txt";
	return path;
}

int TextureCache::DensityFor( float pixelsPerUnit ) {
	// A hair over a whole number is that number: 1080 pixels over 360 units
	// may come out as 3.0000002.
	const float kSlack = 0.01f;
	for ( int d = 1; d < kMaxDensity; ++d ) {
		// 2.005 gives 2 and 2.5 gives 3. The negated test sends NaN to 1.
		if ( !( pixelsPerUnit > static_cast<float>( d ) + kSlack ) ) {
			return d;
		}
	}
	return kMaxDensity;
}

bool TextureCache::LoadAtlasFile( const std::string &path ) {
	// An index lists a few hundred pictures in about 12 KB; five times that
	// is far past any the game ships.
	const size_t kMaxIndexBytes = 64 * 1024;
	const std::string file = m_root + "/" + path;
	std::string text;
	int error = 0;
	if ( !ReadSmallFile( file, kMaxIndexBytes, text, error ) ) {
		if ( error != ENOENT ) {
			std::fprintf( stderr, "felbrook: ignoring the atlas index %s: %s\n", Printable( file ).c_str(),
				ReadErrorText( error, kMaxIndexBytes ).c_str() );
		}
		return false;
	}
	if ( !LoadAtlasIndex( text ) ) {
		std::fprintf( stderr, "felbrook: ignoring the malformed atlas index %s\n", Printable( file ).c_str() );
		return false;
	}
	return true;
}

namespace {

// The optional last words of a "pic" line: its density, then "opaque".
bool ReadPictureTail( std::istringstream &words, Texture &t ) {
	std::string word, rest;
	if ( !( words >> word ) ) {
		return true;
	}
	// A digit out of range, such as "4", is not taken as a density; it then fails the "opaque"
	// test and the line is refused.
	if ( word.size() == 1 && word[0] >= '1' && word[0] <= '0' + TextureCache::kMaxDensity ) {
		t.density = word[0] - '0';
		if ( !( words >> word ) ) {
			return true;
		}
	}
	t.opaque = word == "opaque";
	return t.opaque && !( words >> rest );
}

} // namespace

bool TextureCache::LoadAtlasIndex( const std::string &text ) {
	// Everything is gathered in locals, so a refusal at any line leaves the members untouched.
	std::vector<TexturePage> pages;
	std::map<std::string, Texture> textures;
	// An index counts its pages from 0. With 5 pages already held, its page 1 becomes page 6.
	const int firstPage = static_cast<int>( m_pages.size() );
	std::istringstream in( text );
	std::string line;
	while ( std::getline( in, line ) ) {
		std::istringstream words( line );
		std::string kind;
		if ( !( words >> kind ) || kind[0] == '#' ) {
			continue;
		}
		if ( kind == "page" ) {
			TexturePage p;
			if ( !( words >> p.file >> p.width >> p.height ) || !FitsPicture( p.width, p.height ) ) {
				return false;
			}
			p.file = m_root + "/" + p.file;
			// A page must be the picture it names, or every rectangle on it is wrong.
			int fileWidth = 0, fileHeight = 0;
			// Sizes are compared only when the header can be read; otherwise the declared size
			// stands.
			if ( ReadPngSize( p.file, fileWidth, fileHeight ) && ( fileWidth != p.width || fileHeight != p.height ) ) {
				return false;
			}
			pages.push_back( p );
		} else if ( kind == "pic" ) {
			Texture t;
			int page = -1;
			if ( !( words >> t.path >> page >> t.x >> t.y >> t.width >> t.height ) ) {
				return false;
			}
			// Only pages declared so far count, so a "page" line must precede its pictures.
			if ( page < 0 || page >= static_cast<int>( pages.size() ) || !InsidePage( t.x, t.y, t.width, t.height, pages[static_cast<size_t>( page )] ) ) {
				return false;
			}
			if ( !ReadPictureTail( words, t ) || t.width % t.density != 0 || t.height % t.density != 0 ) {
				return false;
			}
			// The page test above needed page pixels; from here the size is in design units, while
			// x and y stay in pixels. 96 x 60 at density 3 becomes 32 x 20.
			t.width /= t.density;
			t.height /= t.density;
			t.page = firstPage + page;
			// A path listed twice keeps its last place.
			textures[t.path] = t;
		} else {
			return false;
		}
	}
	m_pages.insert( m_pages.end(), pages.begin(), pages.end() );
	for ( const auto &entry : textures ) {
		// Assigning in place keeps pointers already handed out by Get valid; they see the new
		// rectangle.
		m_textures[entry.first] = entry.second;
	}
	return true;
}

bool TextureCache::ReadPngSize( const std::string &file, int &width, int &height ) {
	// Only a regular file: a FIFO in the assets folder would hang the start.
	const size_t kHeaderBytes = 24;
	std::string bytes;
	int error = 0;
	if ( !ReadFileStart( file, kHeaderBytes, bytes, error ) || bytes.size() != kHeaderBytes ) {
		return false;
	}
	const unsigned char *header = reinterpret_cast<const unsigned char *>( bytes.data() );
	static const unsigned char kSignature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
	if ( std::memcmp( header, kSignature, 8 ) != 0 || std::memcmp( header + 12, "IHDR", 4 ) != 0 ) {
		return false;
	}
	auto be32 = []( const unsigned char *p ) {
		// Widened to unsigned before shifting, as a top byte of 0x80 or more would overflow an
		// int.
		return ( static_cast<unsigned>( p[0] ) << 24 ) | ( static_cast<unsigned>( p[1] ) << 16 ) | ( static_cast<unsigned>( p[2] ) << 8 ) | static_cast<unsigned>( p[3] );
	};
	const unsigned w = be32( header + 16 );
	const unsigned h = be32( header + 20 );
	if ( !FitsPicture( w, h ) ) {
		return false;
	}
	width = static_cast<int>( w );
	height = static_cast<int>( h );
	return true;
}

const Texture *TextureCache::Get( const std::string &path ) {
	auto it = m_textures.find( path );
	if ( it != m_textures.end() ) {
		return &it->second;
	}
	Texture t;
	t.path = path;
	const std::string file = m_root + "/" + path;
	int w = 0, h = 0;
	if ( !path.empty() && ReadPngSize( file, w, h ) ) {
		t.page = static_cast<int>( m_pages.size() );
		t.width = w;
		t.height = h;
		m_pages.push_back( TexturePage{ file, w, h } );
	} else {
		// The entry is still stored below, with page -1, so later calls neither read the disk nor
		// report again.
		m_missing.insert( path );
		std::fprintf( stderr, "felbrook: missing picture \"%s\" (looked in %s)\n", Printable( path ).c_str(),
			Printable( m_root ).c_str() );
	}
	// Map nodes do not move, so this pointer outlives later insertions.
	return &m_textures.emplace( path, t ).first->second;
}

const TexturePage *TextureCache::GetPage( int page ) const {
	if ( page < 0 || page >= static_cast<int>( m_pages.size() ) ) {
		return nullptr;
	}
	// Points into a vector: a later Get or index load may move it, so keep the page number
	// instead.
	return &m_pages[static_cast<size_t>( page )];
}

} // namespace eng
