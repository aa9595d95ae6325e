#pragma once
// Pictures by path. A picture's pixel size is read from its file header, so
// layout works without a display; the pixels themselves are the renderer's
// business. Pictures are handed out as (page, rectangle): a file is its own
// page unless an atlas index has packed it with others into a shared page.

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace eng {

struct Texture {
	std::string path; // as asked for, e.g. "textures/tip/nezu_tip00.png"
	int page = -1; // -1: missing, draws nothing
	int x = 0, y = 0; // top-left corner inside the page, in the page's pixels
	// The size in design units, the same at every density: layout, bounding
	// boxes and touch areas never see the density.
	int width = 0, height = 0;
	int density = 1; // page pixels per design unit
	bool opaque = false; // every pixel is fully opaque (known for packed pictures)
	bool IsValid() const { return page >= 0; }
};

struct TexturePage {
	std::string file; // full path of the image file
	int width = 0, height = 0;
};

class TextureCache {
public:
	// The widest and tallest picture or page taken (the largest texture every
	// phone's GPU takes; the game's pages are 2048 wide). A larger header is
	// refused before anything is decoded: a 60-byte file could ask for 1 GB.
	static constexpr int kMaxPictureSide = 4096;
	// The largest picture file decoded, eight times the largest page the
	// game ships (508 KB): a file far past it is no picture of the game.
	static constexpr size_t kMaxPictureBytes = 4 * 1024 * 1024;
	// The densest drawing an index may name: the asset tool draws 1, 2 and 3.
	static constexpr int kMaxDensity = 3;

	void SetAssetRoot( const std::string &root );
	// The index a screen of `density` (1 to kMaxDensity) pixels per design
	// unit loads for a language's pictures ("en" or "ja"):
	// "atlas/index-en.txt" at 1, "atlas/index-en@3.txt" at 3.
	static std::string AtlasIndexPath( const std::string &language, int density );
	// The density to draw a screen of that many pixels per design unit: the
	// lowest at or above it (a picture is shrunk a little rather than
	// stretched), at most kMaxDensity.
	static int DensityFor( float pixelsPerUnit );
	// Reads an atlas index file (a path under the root). A missing file is
	// no error (the pictures keep their own pages); a malformed one is
	// reported and ignored. True when an index was loaded.
	bool LoadAtlasFile( const std::string &path );
	// Atlas index lines: "page FILE WIDTH HEIGHT" declares the next page (FILE
	// relative to the root); "pic PATH PAGE X Y WIDTH HEIGHT [DENSITY]" places
	// a picture of WIDTH x HEIGHT page pixels, drawn at DENSITY (1 to
	// kMaxDensity, 1 when left out) pixels per design unit, on a declared
	// page, followed by the word "opaque" when every pixel of the picture is
	// fully opaque. Returns false (and keeps nothing of it) if the text is
	// malformed, a page is larger than kMaxPictureSide or not the size of its
	// file, a picture does not lie inside its page, or its pixel size is not
	// a whole number of design units.
	bool LoadAtlasIndex( const std::string &text );
	const std::string &GetAssetRoot() const { return m_root; }

	// Never null; a missing picture is reported once on stderr.
	const Texture *Get( const std::string &path );
	const TexturePage *GetPage( int page ) const;
	size_t PageCount() const { return m_pages.size(); }
	// Paths asked for that could not be found.
	const std::set<std::string> &MissingPaths() const { return m_missing; }

	// Reads width and height from a PNG file's header; false if it is not one
	// or it is larger than kMaxPictureSide.
	static bool ReadPngSize( const std::string &file, int &width, int &height );

private:
	std::string m_root = "assets";
	std::map<std::string, Texture> m_textures;
	std::vector<TexturePage> m_pages;
	std::set<std::string> m_missing;
};

} // namespace eng
