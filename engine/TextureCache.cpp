#include "engine/TextureCache.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace eng {

void TextureCache::SetAssetRoot( const std::string &root ) {
	m_root = root;
	m_textures.clear();
	m_pages.clear();
	m_missing.clear();
}

bool TextureCache::LoadAtlasFile( const std::string &path ) {
	std::ifstream index( m_root + "/" + path );
	if ( !index ) {
		return false;
	}
	std::ostringstream text;
	text << index.rdbuf();
	if ( !LoadAtlasIndex( text.str() ) ) {
		std::fprintf( stderr, "felbrook: ignoring the malformed atlas index %s/%s\n", m_root.c_str(), path.c_str() );
		return false;
	}
	return true;
}

bool TextureCache::LoadAtlasIndex( const std::string &text ) {
	std::vector<TexturePage> pages;
	std::map<std::string, Texture> textures;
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
			if ( !( words >> p.file >> p.width >> p.height ) || p.width <= 0 || p.height <= 0 ) {
				return false;
			}
			p.file = m_root + "/" + p.file;
			pages.push_back( p );
		} else if ( kind == "pic" ) {
			Texture t;
			int page = -1;
			if ( !( words >> t.path >> page >> t.x >> t.y >> t.width >> t.height ) ) {
				return false;
			}
			if ( page < 0 || page >= static_cast<int>( pages.size() ) || t.x < 0 || t.y < 0 || t.width <= 0 ||
				 t.height <= 0 || t.x + t.width > pages[static_cast<size_t>( page )].width ||
				 t.y + t.height > pages[static_cast<size_t>( page )].height ) {
				return false;
			}
			t.page = firstPage + page;
			textures[t.path] = t;
		} else {
			return false;
		}
	}
	m_pages.insert( m_pages.end(), pages.begin(), pages.end() );
	for ( const auto &entry : textures ) {
		m_textures[entry.first] = entry.second;
	}
	return true;
}

bool TextureCache::ReadPngSize( const std::string &file, int &width, int &height ) {
	FILE *f = std::fopen( file.c_str(), "rb" );
	if ( f == nullptr ) {
		return false;
	}
	unsigned char header[24];
	const size_t got = std::fread( header, 1, sizeof( header ), f );
	std::fclose( f );
	static const unsigned char kSignature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
	if ( got != sizeof( header ) || std::memcmp( header, kSignature, 8 ) != 0 || std::memcmp( header + 12, "IHDR", 4 ) != 0 ) {
		return false;
	}
	auto be32 = []( const unsigned char *p ) {
		return ( static_cast<unsigned>( p[0] ) << 24 ) | ( static_cast<unsigned>( p[1] ) << 16 ) |
			   ( static_cast<unsigned>( p[2] ) << 8 ) | static_cast<unsigned>( p[3] );
	};
	const unsigned w = be32( header + 16 );
	const unsigned h = be32( header + 20 );
	if ( w == 0 || h == 0 || w > 16384 || h > 16384 ) {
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
		m_missing.insert( path );
		std::fprintf( stderr, "felbrook: missing picture \"%s\" (looked in %s)\n", path.c_str(), m_root.c_str() );
	}
	return &m_textures.emplace( path, t ).first->second;
}

const TexturePage *TextureCache::GetPage( int page ) const {
	if ( page < 0 || page >= static_cast<int>( m_pages.size() ) ) {
		return nullptr;
	}
	return &m_pages[static_cast<size_t>( page )];
}

} // namespace eng
