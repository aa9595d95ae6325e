// One frame of 2,000 sprites with running actions: the logic step and the
// quad list, timed apart.

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/RenderList.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes four plain 64 by 64 pictures, one for each layer of the field, so the benchmark needs no
// game assets. The red part rises by 60 from 0 to 180 to tell them apart. The caller has to remove
// the directory.
std::string MakeAssets() {
	// mkdtemp writes the final name over the X characters, so this must be a writable array.
	char tmpl[] = "/tmp/felbrook-bench-XXXXXX";
	const std::string dir = mkdtemp( tmpl );
	mkdir( ( dir + "/textures" ).c_str(), 0755 );
	for ( int i = 0; i < 4; ++i ) {
		SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat( 0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32 );
		SDL_FillRect( s, nullptr, SDL_MapRGBA( s->format, 60 * i, 200, 100, 255 ) );
		IMG_SavePNG( s, ( dir + "/textures/p" + std::to_string( i ) + ".png" ).c_str() );
		SDL_FreeSurface( s );
	}
	return dir;
}

// 2,000 sprites under a few layers, each running the kinds of actions the
// game uses: a repeating bob, a sequence of fades and a spawn of scale and turn.
struct SpriteField {
	SpriteField() {
		director = std::make_unique<eng::Director>();
		assets = MakeAssets();
		// The sprites below use relative paths, so the root is set before the first one is
		// created.
		director->GetTextureCache().SetAssetRoot( assets );
		eng::Scene *scene = new eng::Scene();
		scene->Init();
		for ( int l = 0; l < 4; ++l ) {
			eng::Layer *layer = new eng::Layer();
			scene->AddChild( layer, l );
			for ( int i = 0; i < 500; ++i ) {
				eng::Sprite *s = eng::Sprite::Create( "textures/p" + std::to_string( l ) + ".png" );
				// Fills rows of 36: sprite 499 lands in column 31 of row 13, at 310, 520.
				s->SetPosition( static_cast<float>( i % 36 ) * 10.0f, static_cast<float>( i / 36 ) * 40.0f );
				s->SetScale( 0.5f );
				// The two moves cancel out, so the sprite bobs for ever without drifting.
				s->RunAction( new eng::RepeatForever( new eng::Sequence( { new eng::EaseOut( new eng::MoveBy( 0.5f, eng::Vec2( 0.0f, 10.0f ) ), 2.0f ),
					new eng::EaseIn( new eng::MoveBy( 0.5f, eng::Vec2( 0.0f, -10.0f ) ), 2.0f ) } ) ) );
				// The two fades add up to 0.8 seconds, the length of the turn and the scale, so
				// all three parts end together.
				s->RunAction( new eng::RepeatForever( new eng::Spawn( { new eng::Sequence( { new eng::FadeTo( 0.4f, 120 ), new eng::FadeTo( 0.4f, 255 ) } ),
					new eng::RotateBy( 0.8f, 90.0f ), new eng::ScaleTo( 0.8f, 0.6f ) } ) ) );
				layer->AddChild( s, i % 3 );
			}
		}
		director->RunWithScene( scene );
	}
	~SpriteField() {
		// The director goes before the files its texture cache was pointed at.
		director.reset();
		std::system( ( "rm -rf '" + assets + "'" ).c_str() );
	}
	std::unique_ptr<eng::Director> director;
	std::string assets;
};

void BM_LogicStep2000Sprites( benchmark::State &state ) {
	// Building the field stays outside the timed loop; each iteration then advances the same field
	// by one frame.
	SpriteField field;
	for ( auto _ : state ) {
		field.director->Step();
	}
}
BENCHMARK( BM_LogicStep2000Sprites )->Unit( benchmark::kMicrosecond );

void BM_QuadList2000Sprites( benchmark::State &state ) {
	SpriteField field;
	// One untimed step runs the actions once; the scene then stands still, so each iteration
	// builds from the same state.
	field.director->Step();
	eng::RenderList list;
	for ( auto _ : state ) {
		field.director->BuildRenderList( list );
		// Keeps the compiler from discarding the result as unused.
		benchmark::DoNotOptimize( list.QuadCount() );
	}
	state.counters["quads"] = static_cast<double>( list.QuadCount() );
	state.counters["draw_calls"] = static_cast<double>( list.DrawCalls() );
}
BENCHMARK( BM_QuadList2000Sprites )->Unit( benchmark::kMicrosecond );

} // namespace
