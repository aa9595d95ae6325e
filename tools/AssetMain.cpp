// felbrook_assets OUTPUT_DIR SHEET_PNG [DENSE_DIR]
// felbrook_assets --icons ICON_DIR NAME
// felbrook_assets --web-icons DIR
// felbrook_assets --mp3 OGG_DIR MP3_DIR
//
// Draws every picture and synthesises every sound of the manifest into
// OUTPUT_DIR (textures/..., textures/english/..., sound/bgm/..., sound/se/...),
// writes OUTPUT_DIR/manifest.txt ("path width height" per picture) and
// OUTPUT_DIR/sounds.txt ("path channels frames loop" per sound), and a labelled
// contact sheet of all pictures to SHEET_PNG. The output is the same, byte for
// byte, on every run. With DENSE_DIR it also draws every picture at 2 and 3
// pixels per design unit from the same shapes, as DENSE_DIR/2/textures/... and
// DENSE_DIR/3/textures/...: the atlas packs them for sharp screens; the files
// of OUTPUT_DIR keep one pixel per unit. With --icons it draws only the application icon, as
// ICON_DIR/hicolor/NxN/apps/NAME.png at every size and as a scalable SVG.

#include "ContactSheet.h"
#include "Icon.h"
#include "Manifest.h"
#include "SoundFile.h"
#include "Synth.h"
#include "WebMusic.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

namespace {

struct PictureJob {
	const art::Picture *picture;
	std::string path;
	art::Lang lang;
	int density = 1; // pixels per design unit
	std::filesystem::path root; // the folder the file goes under
	cairo_surface_t *surface = nullptr;
	std::string error;
};

struct SoundJob {
	const snd::Sound *sound;
	int channels = 0;
	size_t frames = 0;
	std::string error;
};

bool MakeParent( const std::filesystem::path &file, std::string &error ) {
	std::error_code ec;
	std::filesystem::create_directories( file.parent_path(), ec );
	if ( ec ) {
		error = "cannot create " + file.parent_path().string() + ": " + ec.message();
		return false;
	}
	return true;
}

// Draws the picture at its job's density (its shapes scaled, so the design
// is the same at every density) and writes it. Only the one-unit drawing is
// kept for the contact sheet.
void RunPicture( PictureJob &job ) {
	const art::Picture &p = *job.picture;
	const int d = job.density;
	cairo_surface_t *surface = cairo_image_surface_create( CAIRO_FORMAT_ARGB32, p.width * d, p.height * d );
	cairo_t *cr = cairo_create( surface );
	cairo_scale( cr, d, d );
	p.draw( cr, job.lang );
	const cairo_status_t drawn = cairo_status( cr );
	cairo_destroy( cr );
	if ( drawn != CAIRO_STATUS_SUCCESS ) {
		job.error = job.path + ": drawing failed: " + cairo_status_to_string( drawn );
		cairo_surface_destroy( surface );
		return;
	}
	cairo_surface_flush( surface );
	const std::filesystem::path file = job.root / job.path;
	if ( !MakeParent( file, job.error ) ) {
		cairo_surface_destroy( surface );
		return;
	}
	const cairo_status_t written = cairo_surface_write_to_png( surface, file.c_str() );
	if ( written != CAIRO_STATUS_SUCCESS ) {
		job.error = file.string() + ": cannot write: " + cairo_status_to_string( written );
		cairo_surface_destroy( surface );
		return;
	}
	if ( d == 1 ) {
		job.surface = surface;
	} else {
		cairo_surface_destroy( surface );
	}
}

void RunSound( SoundJob &job, const std::filesystem::path &root ) {
	const snd::Audio audio = job.sound->render();
	const std::filesystem::path file = root / job.sound->path;
	if ( !MakeParent( file, job.error ) ) {
		return;
	}
	if ( !snd::WriteSoundFile( file.string(), audio, job.error ) ) {
		return;
	}
	job.channels = audio.channels;
	job.frames = audio.samples.size() / static_cast<size_t>( audio.channels );
}

// Runs n jobs on a few threads; each job writes only its own slot.
void RunAll( size_t n, const std::function<void( size_t )> &run ) {
	std::atomic<size_t> next{ 0 };
	const unsigned threads = std::max( 1u, std::min( 6u, std::thread::hardware_concurrency() ) );
	std::vector<std::thread> pool;
	for ( unsigned t = 0; t < threads; t++ ) {
		pool.emplace_back( [&]() {
			for ( size_t i = next++; i < n; i = next++ ) {
				run( i );
			}
		} );
	}
	for ( std::thread &t : pool ) {
		t.join();
	}
}

} // namespace

int main( int argc, char **argv ) {
	if ( argc == 4 && std::string( argv[1] ) == "--icons" ) {
		std::string error;
		if ( !art::WriteIcons( argv[2], argv[3], error ) ) {
			std::fprintf( stderr, "felbrook_assets: %s\n", error.c_str() );
			return 1;
		}
		return 0;
	}
	if ( argc == 4 && std::string( argv[1] ) == "--mp3" ) {
		std::string error;
		if ( !snd::WriteMp3Copies( argv[2], argv[3], error ) ) {
			std::fprintf( stderr, "felbrook_assets: %s\n", error.c_str() );
			return 1;
		}
		return 0;
	}
	if ( argc == 3 && std::string( argv[1] ) == "--web-icons" ) {
		std::string error;
		if ( !art::WriteWebIcons( argv[2], error ) ) {
			std::fprintf( stderr, "felbrook_assets: %s\n", error.c_str() );
			return 1;
		}
		return 0;
	}
	if ( argc != 3 && argc != 4 ) {
		std::fprintf( stderr, "usage: %s OUTPUT_DIR SHEET_PNG [DENSE_DIR]\n       %s --icons ICON_DIR NAME\n       %s --web-icons DIR\n"
							  "       %s --mp3 OGG_DIR MP3_DIR\n",
			argv[0], argv[0], argv[0], argv[0] );
		return 2;
	}
	const auto started = std::chrono::steady_clock::now();
	const std::filesystem::path root = argv[1];
	const std::filesystem::path dense = argc == 4 ? std::filesystem::path( argv[3] ) : std::filesystem::path();
	// The folders are ours alone: files an earlier version wrote (the music
	// as WAV) must not linger there and be installed with the game.
	std::vector<std::filesystem::path> ours = { root / "textures", root / "sound" };
	if ( !dense.empty() ) {
		ours.push_back( dense );
	}
	for ( const std::filesystem::path &folder : ours ) {
		std::error_code ec;
		std::filesystem::remove_all( folder, ec );
		if ( ec ) {
			std::fprintf( stderr, "felbrook_assets: cannot clear %s: %s\n", folder.c_str(), ec.message().c_str() );
			return 1;
		}
	}
	std::string fontMessage;
	if ( !art::ChooseFont( fontMessage ) ) {
		std::fprintf( stderr, "felbrook_assets: %s\n", fontMessage.c_str() );
		return 1;
	}

	const std::vector<art::Picture> pictures = art::AllPictures();
	const std::vector<snd::Sound> sounds = snd::AllSounds();
	std::vector<PictureJob> pictureJobs;
	std::set<std::string> seen;
	for ( const art::Picture &p : pictures ) {
		pictureJobs.push_back( { &p, p.path, art::Lang::Japanese, 1, root, nullptr, {} } );
		if ( p.twin ) {
			pictureJobs.push_back( { &p, art::EnglishTwin( p.path ), art::Lang::English, 1, root, nullptr, {} } );
		}
	}
	// The sharper drawings come after the one-unit ones, which the manifest
	// and the contact sheet list.
	const size_t plainJobs = pictureJobs.size();
	for ( const int d : { 2, 3 } ) {
		for ( size_t i = 0; i < plainJobs && !dense.empty(); ++i ) {
			PictureJob job = pictureJobs[i];
			job.density = d;
			job.root = dense / std::to_string( d );
			pictureJobs.push_back( job );
		}
	}
	std::vector<SoundJob> soundJobs;
	for ( const snd::Sound &s : sounds ) {
		soundJobs.push_back( { &s, 0, 0, {} } );
	}
	for ( size_t i = 0; i < plainJobs; ++i ) {
		const PictureJob &j = pictureJobs[i];
		if ( !seen.insert( j.path ).second ) {
			std::fprintf( stderr, "felbrook_assets: %s is listed twice\n", j.path.c_str() );
			return 1;
		}
	}
	for ( const snd::Sound &s : sounds ) {
		if ( !seen.insert( s.path ).second ) {
			std::fprintf( stderr, "felbrook_assets: %s is listed twice\n", s.path.c_str() );
			return 1;
		}
	}

	// Sounds first in the queue: the long music renders overlap the pictures.
	const size_t total = soundJobs.size() + pictureJobs.size();
	RunAll( total, [&]( size_t i ) {
		if ( i < soundJobs.size() ) {
			RunSound( soundJobs[i], root );
		} else {
			RunPicture( pictureJobs[i - soundJobs.size()] );
		}
	} );

	int failures = 0;
	for ( const PictureJob &j : pictureJobs ) {
		if ( !j.error.empty() ) {
			std::fprintf( stderr, "felbrook_assets: %s\n", j.error.c_str() );
			failures++;
		}
	}
	for ( const SoundJob &j : soundJobs ) {
		if ( !j.error.empty() ) {
			std::fprintf( stderr, "felbrook_assets: %s\n", j.error.c_str() );
			failures++;
		}
	}
	if ( failures == 0 ) {
		std::ofstream manifest( root / "manifest.txt", std::ios::trunc );
		for ( size_t i = 0; i < plainJobs; ++i ) {
			const PictureJob &j = pictureJobs[i];
			manifest << j.path << ' ' << j.picture->width << ' ' << j.picture->height << '\n';
		}
		std::ofstream list( root / "sounds.txt", std::ios::trunc );
		for ( const SoundJob &j : soundJobs ) {
			list << j.sound->path << ' ' << j.channels << ' ' << j.frames << ' ' << ( j.sound->loop ? "loop" : "once" ) << '\n';
		}
		if ( !manifest || !list ) {
			std::fprintf( stderr, "felbrook_assets: cannot write the manifest in %s\n", root.c_str() );
			failures++;
		}
		std::vector<art::SheetEntry> entries;
		for ( size_t i = 0; i < plainJobs; ++i ) {
			entries.push_back( { pictureJobs[i].path, pictureJobs[i].surface } );
		}
		std::string sheetError;
		if ( !art::WriteContactSheet( entries, argv[2], sheetError ) ) {
			std::fprintf( stderr, "felbrook_assets: %s\n", sheetError.c_str() );
			failures++;
		}
	}
	for ( PictureJob &j : pictureJobs ) {
		if ( j.surface ) {
			cairo_surface_destroy( j.surface );
		}
	}
	const double seconds = std::chrono::duration<double>( std::chrono::steady_clock::now() - started ).count();
	std::printf( "felbrook_assets: %zu pictures (%zu drawings) and %zu sounds in %.2f s (font: %s)\n", plainJobs,
		pictureJobs.size(), soundJobs.size(), seconds, art::FontFamily().c_str() );
	return failures == 0 ? 0 : 1;
}
