// The drawing path from sprites to pixels: placement, y-up design space,
// flips, tints, opacity and batching by page.

#include "EngineFixture.h"

#include "engine/RenderList.h"
#include "engine/Sprite.h"
#include "platform/headless/Screenshot.h"
#include "platform/sdl/SdlQuadRenderer.h"
#include "support/StubPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace eng;

namespace {

// A 4 x 2 picture: left half red, right half blue.
void WriteTestPicture( const std::string &file ) {
	// RGBA32 names a byte order rather than a bit order, so the same four channel bytes come out
	// on little-endian and big-endian machines, and SDL_MapRGBA packs each colour to match.
	SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat( 0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32 );
	for ( int y = 0; y < 2; ++y ) {
		for ( int x = 0; x < 4; ++x ) {
			const Uint32 c = x < 2 ? SDL_MapRGBA( s->format, 255, 0, 0, 255 ) : SDL_MapRGBA( s->format, 0, 0, 255, 255 );
			// The pitch is a row's length in bytes and may include padding, so it is divided by
			// the 4 bytes of a pixel instead of using the width to step down a row.
			static_cast<Uint32 *>( s->pixels )[y * ( s->pitch / 4 ) + x] = c;
		}
	}
	IMG_SavePNG( s, file.c_str() );
	SDL_FreeSurface( s );
}

struct Rgb {
	int r, g, b;
};

// Reads one pixel with y counted upwards, as the design space does, while SDL stores the top row
// first: in a 640-high image, yFromBottom 100 is row 539. The picture is first converted to a
// known 32-bit layout, since a loaded PNG may have another. The caller keeps `img`, and both
// coordinates must lie inside it. Alpha is dropped.
Rgb PixelAt( SDL_Surface *img, int x, int yFromBottom ) {
	SDL_Surface *rgba = SDL_ConvertSurfaceFormat( img, SDL_PIXELFORMAT_RGBA32, 0 );
	const int y = rgba->h - 1 - yFromBottom;
	const Uint32 p = static_cast<Uint32 *>( rgba->pixels )[y * ( rgba->pitch / 4 ) + x];
	Uint8 r, g, b, a;
	SDL_GetRGBA( p, rgba->format, &r, &g, &b, &a );
	SDL_FreeSurface( rgba );
	return Rgb{ r, g, b };
}

class Screenshot : public EngineTest {
protected:
	void SetUp() override {
		// The base runs first because the director used at the end of this method is inherited
		// from it.
		EngineTest::SetUp();
		// mkdtemp writes the unique name over the X's in place, so this has to be a writable array
		// and not a pointer to a literal.
		char tmpl[] = "/tmp/felbrook-shot-XXXXXX";
		m_dir = mkdtemp( tmpl );
		mkdir( ( m_dir + "/textures" ).c_str(), 0755 );
		WriteTestPicture( m_dir + "/textures/halves.png" );
		m_director->GetTextureCache().SetAssetRoot( m_dir );
	}
	void TearDown() override {
		EngineTest::TearDown();
		std::system( ( "rm -rf " + m_dir ).c_str() );
	}
	// Draws the scene as it stands now, writes it to a PNG and loads it back, so a test sees the
	// pixels that reached the file. Each call overwrites the same shot.png. The caller owns the
	// returned surface and must free it. IMG_Load gives null on failure, which is why callers
	// assert before reading pixels.
	SDL_Surface *Shoot() {
		RenderList list;
		m_director->BuildRenderList( list );
		const std::string file = m_dir + "/shot.png";
		EXPECT_TRUE( plat::SaveScreenshot( list, file ) );
		return IMG_Load( file.c_str() );
	}
	std::string m_dir;
};

} // namespace

TEST_F( Screenshot, SpritesLandWhereTheyArePlaced ) {
	Sprite *s = Sprite::Create( "textures/halves.png" );
	EXPECT_EQ( s->GetContentSize(), Size( 4.0f, 2.0f ) );
	s->SetPosition( 180.0f, 100.0f );
	s->SetScale( 10.0f ); // 40 x 20 design units around (180, 100)
	m_scene->AddChild( s );
	SDL_Surface *img = Shoot();
	ASSERT_NE( img, nullptr );
	// The shot has one pixel per design unit, so the sample points below can be given in design
	// units.
	EXPECT_EQ( img->w, 360 );
	EXPECT_EQ( img->h, 640 );
	// The sprite spans x 160 to 200 and y 90 to 110, with the colours meeting at 180. Sampling at
	// 165 and 195 stays clear of both the seam and the outer edges, where neighbouring colours
	// could mix.
	const Rgb left = PixelAt( img, 165, 100 );
	const Rgb right = PixelAt( img, 195, 100 );
	const Rgb outside = PixelAt( img, 180, 300 );
	EXPECT_GT( left.r, 200 );
	EXPECT_LT( left.b, 50 );
	EXPECT_GT( right.b, 200 );
	EXPECT_LT( right.r, 50 );
	EXPECT_EQ( outside.r + outside.g + outside.b, 0 );
	SDL_FreeSurface( img );

	// Flipped, the halves swap; tinted and half transparent, they darken.
	s->SetFlipX( true );
	// The tint does the darkening here, as opacity 255 is fully opaque: 255 * 128 / 255 is 128,
	// and the checks below accept 101 to 159 to leave room for rounding.
	s->SetColor( Color3( 128, 128, 128 ) );
	s->SetOpacity( 255 );
	img = Shoot();
	ASSERT_NE( img, nullptr );
	// The same point was red before the flip, so blue here shows that the halves changed sides and
	// the sprite stayed in place.
	const Rgb flippedLeft = PixelAt( img, 165, 100 );
	EXPECT_GT( flippedLeft.b, 100 );
	EXPECT_LT( flippedLeft.b, 160 );
	EXPECT_LT( flippedLeft.r, 50 );
	SDL_FreeSurface( img );
}

TEST_F( Screenshot, MissingPicturesDrawNothingAndAreReportedOnce ) {
	Sprite *a = Sprite::Create( "textures/nothing.png" );
	Sprite *b = Sprite::Create( "textures/nothing.png" );
	m_scene->AddChild( a );
	m_scene->AddChild( b );
	EXPECT_EQ( a->GetContentSize(), Size( 0.0f, 0.0f ) );
	// Both sprites asked for the same path, and the second request adds no second entry.
	EXPECT_EQ( m_director->GetTextureCache().MissingPaths().size(), 1u );
	RenderList list;
	m_director->BuildRenderList( list );
	EXPECT_EQ( list.QuadCount(), 0u );
}

// A picture file far larger than any the game ships is not decoded: it is
// named once and draws nothing, and the others still draw. (Sparse, so it
// costs no disk.)
TEST_F( Screenshot, APictureFileOverItsCapIsNotDecodedAndDrawsNothing ) {
	// Its name carries a terminal's title sequence, which the message escapes.
	const std::string name = "textures/huge\x1b]0;PWNED\x07.png";
	const std::string huge = m_dir + "/" + name;
	std::filesystem::copy_file( m_dir + "/textures/halves.png", huge );
	ASSERT_EQ( truncate( huge.c_str(), static_cast<off_t>( TextureCache::kMaxPictureBytes ) + 1 ), 0 );
	Sprite *big = Sprite::Create( name );
	big->SetPosition( 180.0f, 100.0f );
	big->SetScale( 10.0f );
	m_scene->AddChild( big );
	Sprite *other = Sprite::Create( "textures/halves.png" );
	other->SetPosition( 180.0f, 400.0f );
	other->SetScale( 10.0f );
	m_scene->AddChild( other );
	testing::internal::CaptureStderr();
	SDL_Surface *img = Shoot();
	const std::string err = testing::internal::GetCapturedStderr();
	ASSERT_NE( img, nullptr );
	const Rgb missing = PixelAt( img, 165, 100 );
	EXPECT_EQ( missing.r + missing.g + missing.b, 0 );
	EXPECT_GT( PixelAt( img, 165, 400 ).r, 200 );
	SDL_FreeSurface( img );
	EXPECT_EQ( std::count( err.begin(), err.end(), '\n' ), 1 ) << err;
	EXPECT_NE( err.find( "huge\\x1B]0;PWNED\\x07.png: it is larger than" ), std::string::npos ) << err;
	EXPECT_EQ( err.find( '\x1b' ), std::string::npos ) << "no raw control byte";
}

TEST_F( Screenshot, OneDrawCallPerRunOfAPage ) {
	for ( int i = 0; i < 5; ++i ) {
		m_scene->AddChild( Sprite::Create( "textures/halves.png" ) );
	}
	RenderList list;
	m_director->BuildRenderList( list );
	EXPECT_EQ( list.QuadCount(), 5u );
	EXPECT_EQ( list.DrawCalls(), 1 );
	// A draw call is a run of neighbouring quads on one page. The solid quad has a page of its own
	// and ends the first run, and the copied sprite quad after it cannot rejoin that run: five
	// sprites, one solid, one sprite make three calls.
	list.AddSolid( 0, 0, 1, 1, 0, 0, 0, 255 );
	list.Add( list.Quads().front() );
	EXPECT_EQ( list.DrawCalls(), 3 );
}

TEST( Viewport, ShowAllLetterboxesAndMapsPixelsToDesignUnits ) {
	Director director;
	director.SetDesignResolution( 360.0f, 640.0f, ResolutionPolicy::ShowAll );
	director.SetFrameSize( 1000, 640 ); // too wide: bars left and right
	// The smaller of the two ratios wins, so that the whole design area fits: 1000 / 360 is about
	// 2.78 and 640 / 640 is 1. The picture is then 360 pixels wide, and the 640 left over are
	// split into two bars of 320.
	EXPECT_FLOAT_EQ( director.GetViewport().scale, 1.0f );
	EXPECT_FLOAT_EQ( director.GetViewport().x, 320.0f );
	EXPECT_EQ( director.GetVisibleSize(), Size( 360.0f, 640.0f ) );
	// Pixels count down from the top and design units count up from the bottom, so the first pixel
	// right of the left bar at the top maps to (0, 640).
	const Vec2 topLeft = director.PixelToDesign( 320.0f, 0.0f );
	EXPECT_FLOAT_EQ( topLeft.x, 0.0f );
	EXPECT_FLOAT_EQ( topLeft.y, 640.0f );
	director.SetFrameSize( 720, 2560 ); // too tall: bars above and below
	// Here the width decides: 720 / 360 is 2 against 2560 / 640, which is 4. The picture is 1280
	// pixels high, leaving bars of (2560 - 1280) / 2 = 640.
	EXPECT_FLOAT_EQ( director.GetViewport().scale, 2.0f );
	EXPECT_FLOAT_EQ( director.GetViewport().y, 640.0f );
	const Vec2 centre = director.PixelToDesign( 360.0f, 1280.0f );
	EXPECT_FLOAT_EQ( centre.x, 180.0f );
	EXPECT_FLOAT_EQ( centre.y, 320.0f );
}

// A phone's status bar, notch and home indicator: the design area fits the
// frame less its insets, touching the insets' edges, never under them.
TEST( Viewport, TheDesignAreaKeepsOutOfTheFramesInsets ) {
	struct Case {
		const char *what;
		int width, height;
		FrameInsets insets;
		float left, top, right, bottom; // the design area's edges in pixels
	};
	const float tall = 647.0f / 640.0f, wide = 369.0f / 640.0f;
	const Case cases[] = {
		{ "a 375 x 667 phone under a 20 pixel status bar", 375, 667, { 0, 20, 0, 0 }, ( 375.0f - 360.0f * tall ) / 2, 20.0f,
			( 375.0f + 360.0f * tall ) / 2, 667.0f },
		{ "landscape with a notch each side and a 21 pixel home indicator", 844, 390, { 47, 0, 47, 21 },
			( 844.0f - 360.0f * wide ) / 2, 0.0f, ( 844.0f + 360.0f * wide ) / 2, 369.0f },
		{ "an inset on one side only moves the area off it", 720, 1280, { 0, 0, 0, 40 }, 360.0f - 180.0f * 1240.0f / 640.0f,
			0.0f, 360.0f + 180.0f * 1240.0f / 640.0f, 1240.0f },
		{ "insets that leave no frame are ignored", 360, 640, { 0, 400, 0, 400 }, 0.0f, 0.0f, 360.0f, 640.0f },
		{ "negative insets are ignored", 360, 640, { -10, -10, 0, 0 }, 0.0f, 0.0f, 360.0f, 640.0f },
	};
	for ( const Case &c : cases ) {
		SCOPED_TRACE( c.what );
		Director director;
		director.SetDesignResolution( 360.0f, 640.0f, ResolutionPolicy::ShowAll );
		director.SetFrameSize( c.width, c.height, c.insets );
		const Viewport &vp = director.GetViewport();
		EXPECT_NEAR( vp.x, c.left, 1e-3f );
		EXPECT_NEAR( vp.y, c.top, 1e-3f );
		EXPECT_NEAR( vp.x + 360.0f * vp.scale, c.right, 1e-3f );
		EXPECT_NEAR( vp.y + 640.0f * vp.scale, c.bottom, 1e-3f );
		// The design area's top-left corner is the inset's edge.
		const Vec2 corner = director.PixelToDesign( c.left, c.top );
		EXPECT_NEAR( corner.x, 0.0f, 1e-3f );
		EXPECT_NEAR( corner.y, 640.0f, 1e-3f );
		// A new design size keeps the insets.
		director.SetDesignResolution( 360.0f, 640.0f, ResolutionPolicy::ShowAll );
		EXPECT_NEAR( director.GetViewport().y, c.top, 1e-3f );
	}
}

TEST( TextureAtlas, PicturesShareAPageAndDrawInOneCall ) {
	Director director;
	TextureCache &cache = director.GetTextureCache();
	// A page line gives a file and its size in pixels. A pic line gives a path, the number of its
	// page, then x, y, width and height on that page, optionally followed by a density and the
	// word opaque.
	ASSERT_TRUE( cache.LoadAtlasIndex( "# packed pictures\n"
									   "page atlas/page0.png 256 256\n"
									   "pic textures/a.png 0 0 0 128 128 opaque\n"
									   "pic textures/b.png 0 128 0 64 32\n" ) );
	const Texture *a = cache.Get( "textures/a.png" );
	const Texture *b = cache.Get( "textures/b.png" );
	EXPECT_EQ( a->page, b->page );
	EXPECT_EQ( b->x, 128 );
	EXPECT_EQ( b->width, 64 );
	EXPECT_TRUE( a->opaque );
	EXPECT_FALSE( b->opaque );
	Scene *scene = new Scene();
	scene->Init();
	scene->AddChild( Sprite::Create( "textures/a.png" ) );
	scene->AddChild( Sprite::Create( "textures/b.png" ) );
	scene->AddChild( Sprite::Create( "textures/a.png" ) );
	director.RunWithScene( scene );
	RenderList list;
	director.BuildRenderList( list );
	EXPECT_EQ( list.QuadCount(), 3u );
	// Drawn in the order a, b, a, the sprites would need three calls if each picture had its own
	// page.
	EXPECT_EQ( list.DrawCalls(), 1 );
	// b's texture coordinates cover its own rectangle of the page.
	const Quad &qb = list.Quads()[1];
	// b starts at pixel 128 of 256 and is 64 wide, so u runs from 0.5 to 192 / 256 = 0.75. Corners
	// 0 and 1 are the bottom ones and 2 is the top left. As v counts down from the page's top, the
	// top corner has 0 and the bottom one 32 / 256 = 0.125.
	EXPECT_FLOAT_EQ( qb.v[0].u, 0.5f );
	EXPECT_FLOAT_EQ( qb.v[1].u, 0.75f );
	EXPECT_FLOAT_EQ( qb.v[2].v, 0.0f );
	EXPECT_FLOAT_EQ( qb.v[0].v, 0.125f );
}

// One picture packed at 1 and at 3 pixels per design unit: the sprite's size,
// its quad's corners and the part of the picture it shows (a frame of a
// sheet) are the same; only the page's pixels it samples differ.
TEST( TextureAtlas, ADenserDrawingKeepsTheDesignSizeAndShowsTheSameRectangle ) {
	struct Case {
		const char *index;
		float u0, u1, vTop, vBottom; // the sheet's second frame, on its page
	};
	// The second frame begins 20 units into the sheet, which itself begins at pixel 8. At density
	// 1 that is pixels 28 to 48. At density 3 it is 8 + 60 = 68 to 8 + 120 = 128, and the 20 units
	// of height become 60 pixels, 16 to 76.
	const Case cases[] = {
		{ "page p.png 256 256\npic textures/sheet.png 0 8 16 40 20\n", 28.0f / 256, 48.0f / 256, 16.0f / 256, 36.0f / 256 },
		{ "page p.png 256 256\npic textures/sheet.png 0 8 16 120 60 3\n", 68.0f / 256, 128.0f / 256, 16.0f / 256, 76.0f / 256 },
	};
	for ( const Case &c : cases ) {
		SCOPED_TRACE( c.index );
		Director director;
		ASSERT_TRUE( director.GetTextureCache().LoadAtlasIndex( c.index ) );
		const Texture *t = director.GetTextureCache().Get( "textures/sheet.png" );
		EXPECT_EQ( t->width, 40 );
		EXPECT_EQ( t->height, 20 );
		Scene *scene = new Scene();
		scene->Init();
		Sprite *whole = Sprite::Create( "textures/sheet.png" );
		// The frame's rectangle is in design units, which lets the same call serve both densities.
		Sprite *frame = Sprite::Create( "textures/sheet.png", Rect( 20.0f, 0.0f, 20.0f, 20.0f ) );
		whole->SetPosition( 100.0f, 100.0f );
		frame->SetPosition( 100.0f, 100.0f );
		scene->AddChild( whole );
		scene->AddChild( frame );
		director.RunWithScene( scene );
		EXPECT_EQ( whole->GetContentSize(), Size( 40.0f, 20.0f ) );
		EXPECT_EQ( whole->BoundingBox().size, Size( 40.0f, 20.0f ) );
		RenderList list;
		director.BuildRenderList( list );
		ASSERT_EQ( list.QuadCount(), 2u );
		// Quads follow the order in which the children were added, so the second one is the frame.
		// It is 20 units wide and centred on x 100, hence 90 to 110.
		const Quad &q = list.Quads()[1];
		EXPECT_FLOAT_EQ( q.v[0].x, 90.0f );
		EXPECT_FLOAT_EQ( q.v[3].x, 110.0f );
		EXPECT_FLOAT_EQ( q.v[0].u, c.u0 );
		EXPECT_FLOAT_EQ( q.v[1].u, c.u1 );
		EXPECT_FLOAT_EQ( q.v[2].v, c.vTop );
		EXPECT_FLOAT_EQ( q.v[0].v, c.vBottom );
	}
}

TEST( TextureAtlas, AScreenTakesTheLowestDensityAtOrAboveItsPixelsPerUnit ) {
	// Densities run from 1 to 3. A hair above a density still takes it (1.005 gives 1), while 1.2
	// moves up to 2. Beyond 3 the highest is kept, and a value that is not a number falls back to
	// 1.
	const struct {
		float perUnit;
		int density;
	} cases[] = { { 0.5f, 1 }, { 1.0f, 1 }, { 1.005f, 1 }, { 1.2f, 2 }, { 2.0f, 2 }, { 2.6f, 3 },
		{ 1080.0f / 360.0f, 3 }, { 3.25f, 3 }, { 8.0f, 3 }, { std::nanf( "" ), 1 } };
	for ( const auto &c : cases ) {
		EXPECT_EQ( TextureCache::DensityFor( c.perUnit ), c.density ) << c.perUnit;
	}
}

TEST( TextureAtlas, MalformedIndexIsRejectedWhole ) {
	Director director;
	TextureCache &cache = director.GetTextureCache();
	// Among these, 60 + 8 = 68 runs past a 64-pixel page, and 730 + 2147483000 exceeds 2147483647,
	// so a signed 32-bit sum would turn negative and seem to fit. At density 3, a height of 9 is 3
	// units but a width of 10 is no whole number.
	for ( const char *bad : { "page x.png 0 10\n", "pic textures/a.png 0 0 0 8 8\n",
			  "page p.png 64 64\npic textures/a.png 0 60 0 8 8\n", "page p.png 64 64\nsprite a\n",
			  // x + width wraps round in 32 bits
			  "page p.png 1024 1024\npic textures/bg/stagebg.png 0 730 2147483000 480 1000\n",
			  "page p.png 1024 1024\npic textures/a.png 0 2147483647 0 2147483647 8\n",
			  "page atlas/en-0.png 2147483647 2147483647\npic textures/a.png 0 0 0 8 8\n",
			  "page p.png 4097 16\n", "page p.png 64 64\npic textures/a.png 0 0 0 8 2147483648\n",
			  "page p.png 64 64\npic textures/a.png 0 0 0 8 8 shiny\n", "page p.png 64 64\npic textures/a.png 0 0 0 8 8 opaque 1\n",
			  // a density the tool never draws, and pixels that are no whole number of units
			  "page p.png 64 64\npic textures/a.png 0 0 0 8 8 4\n", "page p.png 64 64\npic textures/a.png 0 0 0 8 8 0\n",
			  "page p.png 64 64\npic textures/a.png 0 0 0 10 9 3\n", "page p.png 64 64\npic textures/a.png 0 0 0 8 8 3 opaque x\n" } ) {
		SCOPED_TRACE( bad );
		EXPECT_FALSE( cache.LoadAtlasIndex( bad ) );
	}
	// Several of the texts open with a well-formed page line, so a count of zero shows that a
	// later bad line also discards the pages read before it.
	EXPECT_EQ( cache.PageCount(), 0u );
	EXPECT_FALSE( cache.LoadAtlasFile( "atlas/no-such-index.txt" ) );
}

TEST( TextureAtlas, APageMustBeTheSizeOfItsPicture ) {
	const std::filesystem::path root = std::filesystem::path( FELBROOK_BINARY_DIR ) / "atlas_size_test";
	WriteStubPicture( root / "atlas/p.png", 256, 128 );
	Director director;
	TextureCache &cache = director.GetTextureCache();
	cache.SetAssetRoot( root.string() );
	// Texture coordinates are pixels divided by the page's size, so a wrong size would make every
	// picture on the page sample the wrong place.
	EXPECT_FALSE( cache.LoadAtlasIndex( "page atlas/p.png 2048 2048\npic textures/a.png 0 0 0 8 8\n" ) );
	// The same cache takes a correct index after a refused one. The picture ends exactly on the
	// page's edges, 248 + 8 = 256 and 120 + 8 = 128, which is allowed.
	EXPECT_TRUE( cache.LoadAtlasIndex( "page atlas/p.png 256 128\npic textures/a.png 0 248 120 8 8\n" ) );
	EXPECT_EQ( cache.Get( "textures/a.png" )->x, 248 );
}

TEST( TextureAtlas, PicturesLargerThanAnyPageAreRefusedFromTheirHeader ) {
	const std::filesystem::path root = std::filesystem::path( FELBROOK_BINARY_DIR ) / "picture_cap_test";
	// At four bytes a pixel, this picture would take 1 GiB once decoded.
	WriteStubPicture( root / "textures/huge.png", 16384, 16384 );
	// One side over the limit is enough, however few pixels the picture has. The next one, exactly
	// at the limit on both sides, is accepted.
	WriteStubPicture( root / "textures/wide.png", TextureCache::kMaxPictureSide + 1, 4 );
	WriteStubPicture( root / "textures/largest.png", TextureCache::kMaxPictureSide, TextureCache::kMaxPictureSide );
	Director director;
	TextureCache &cache = director.GetTextureCache();
	cache.SetAssetRoot( root.string() );
	testing::internal::CaptureStderr();
	EXPECT_FALSE( cache.Get( "textures/huge.png" )->IsValid() );
	EXPECT_FALSE( cache.Get( "textures/wide.png" )->IsValid() );
	EXPECT_NE( testing::internal::GetCapturedStderr().find( "huge.png" ), std::string::npos );
	EXPECT_TRUE( cache.Get( "textures/largest.png" )->IsValid() );
	// Only the accepted picture has a page; the refused ones leave none behind.
	EXPECT_EQ( cache.PageCount(), 1u );
}

// A picture path that is a FIFO or a folder is a missing picture, found
// without waiting for a writer that never comes.
TEST( TextureAtlas, PicturesThatAreNoRegularFileAreMissing ) {
	const std::filesystem::path root = std::filesystem::path( FELBROOK_BINARY_DIR ) / "picture_kind_test";
	// mkfifo fails if the path already exists, so whatever an interrupted run left behind has to
	// go first.
	std::filesystem::remove_all( root );
	std::filesystem::create_directories( root / "textures/folder.png" );
	ASSERT_EQ( mkfifo( ( root / "textures/fifo.png" ).c_str(), 0600 ), 0 );
	Director director;
	TextureCache &cache = director.GetTextureCache();
	cache.SetAssetRoot( root.string() );
	testing::internal::CaptureStderr();
	EXPECT_FALSE( cache.Get( "textures/fifo.png" )->IsValid() );
	EXPECT_FALSE( cache.Get( "textures/folder.png" )->IsValid() );
	testing::internal::GetCapturedStderr();
	EXPECT_EQ( cache.MissingPaths().size(), 2u );
	std::filesystem::remove_all( root );
}

// A quad joins an earlier run of its page only past what cannot reach its
// pixels: the list picture, green, picture apart, green apart, picture over
// the first green draws in three calls, and the last picture stays on top.
TEST_F( Screenshot, AQuadJoinsAnEarlierRunOfItsPageOnlyPastWhatMissesIt ) {
	Sprite *s = Sprite::Create( "textures/halves.png" );
	s->SetPosition( 100.0f, 100.0f );
	s->SetScale( 10.0f ); // x 80 to 120, y 90 to 110
	m_scene->AddChild( s );
	RenderList list;
	m_director->BuildRenderList( list );
	ASSERT_EQ( list.QuadCount(), 1u );
	const Quad picture = list.Quads().front();
	auto moved = [&picture]( float dy ) {
		Quad q = picture;
		for ( Vertex &v : q.v ) {
			v.y += dy;
		}
		return q;
	};
	list.AddSolid( 60.0f, 80.0f, 80.0f, 40.0f, 0, 255, 0, 255 ); // over the picture
	list.Add( moved( 300.0f ) ); // misses the green
	list.AddSolid( 60.0f, 240.0f, 80.0f, 20.0f, 0, 255, 0, 255 ); // misses both pictures
	list.Add( picture ); // over the first green
	ASSERT_EQ( list.DrawCalls(), 5 );

	SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat( 0, 360, 640, 32, SDL_PIXELFORMAT_RGBA32 );
	SDL_Renderer *renderer = SDL_CreateSoftwareRenderer( surface );
	ASSERT_NE( renderer, nullptr );
	{
		plat::SdlQuadRenderer quads( renderer, m_director->GetTextureCache() );
		quads.SetViewport( 0.0f, 0.0f, 1.0f, 640.0f );
		quads.Present( list );
		EXPECT_EQ( quads.LastDrawCalls(), 3 );
		EXPECT_EQ( quads.FailedDrawCalls(), 0 );
	}
	SDL_RenderPresent( renderer );
	SDL_DestroyRenderer( renderer );
	for ( const int y : { 100, 400 } ) {
		const Rgb p = PixelAt( surface, 90, y );
		EXPECT_GT( p.r, 200 ) << "the picture at y " << y;
		EXPECT_LT( p.g, 50 ) << "the picture at y " << y;
	}
	EXPECT_GT( PixelAt( surface, 130, 100 ).g, 200 ) << "the first green beside the picture";
	EXPECT_GT( PixelAt( surface, 90, 250 ).g, 200 ) << "the second green";
	SDL_FreeSurface( surface );
}

TEST_F( Screenshot, CoversScaledFarPastTheScreenAreCutToIt ) {
	// A cover picture scaled by the visible size in points spans hundreds of
	// thousands of pixels; it must still draw, and only where the screen is.
	Sprite *cover = Sprite::Create( "textures/halves.png" );
	cover->SetPosition( 180.0f, 320.0f );
	// The 4 x 2 picture becomes 28800 x 25600 units. Half its shorter side is 12800, far more than
	// the 367 units from the screen's centre to a corner, so the cover reaches past every edge at
	// any angle.
	cover->SetScale( 360.0f * 20.0f, 640.0f * 20.0f );
	cover->SetRotation( 30.0f );
	m_scene->AddChild( cover );
	SDL_Surface *img = Shoot();
	ASSERT_NE( img, nullptr );
	int lit = 0;
	for ( int y = 0; y < 640; y += 40 ) {
		for ( int x = 0; x < 360; x += 40 ) {
			const Rgb p = PixelAt( img, x, y );
			// Either colour counts, since the seam between the halves runs through the middle of
			// the screen.
			lit += ( p.r > 200 || p.b > 200 ) ? 1 : 0;
		}
	}
	EXPECT_EQ( lit, 9 * 16 ); // every sampled pixel is covered
	SDL_FreeSurface( img );
}
