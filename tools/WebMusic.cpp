#include "WebMusic.h"

#include <sndfile.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace snd {

namespace {

bool ReadsBackWhole( const std::string &path, sf_count_t frames ) {
	SF_INFO info{};
	SNDFILE *back = sf_open( path.c_str(), SFM_READ, &info );
	if ( back == nullptr ) {
		return false;
	}
	sf_close( back );
	return info.frames >= frames;
}

bool Convert( const std::string &from, const std::string &to, std::string &error ) {
	SF_INFO in{};
	SNDFILE *source = sf_open( from.c_str(), SFM_READ, &in );
	if ( source == nullptr ) {
		error = from + ": " + sf_strerror( nullptr );
		return false;
	}
	SF_INFO out{};
	out.samplerate = in.samplerate;
	out.channels = in.channels;
	out.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
	SNDFILE *target = sf_open( to.c_str(), SFM_WRITE, &out );
	if ( target == nullptr ) {
		error = to + ": " + sf_strerror( nullptr );
		sf_close( source );
		return false;
	}
	// About 128 kbit/s: the level runs from 0 (best) to 1 (smallest).
	double level = 0.5;
	sf_command( target, SFC_SET_COMPRESSION_LEVEL, &level, sizeof( level ) );
	std::vector<float> block( 4096 * static_cast<size_t>( std::max( 1, in.channels ) ) );
	bool ok = true;
	for ( ;; ) {
		const sf_count_t frames = sf_readf_float( source, block.data(), 4096 );
		if ( frames <= 0 ) {
			break;
		}
		if ( sf_writef_float( target, block.data(), frames ) != frames ) {
			error = to + ": " + sf_strerror( target );
			ok = false;
			break;
		}
	}
	// A read that stopped early on a damaged file must not pass as a whole copy.
	if ( ok && sf_error( source ) != SF_ERR_NO_ERROR ) {
		error = from + ": " + sf_strerror( source );
		ok = false;
	}
	sf_close( target );
	sf_close( source );
	// The encoder does not report a write that failed (a full disk), so the
	// copy counts only once it opens again as music at least as long as its
	// source.
	if ( ok && !ReadsBackWhole( to, in.frames ) ) {
		error = to + ": the written copy does not read back whole";
		ok = false;
	}
	return ok;
}

} // namespace

bool WriteMp3Copies( const std::string &inDir, const std::string &outDir, std::string &error ) {
	namespace fs = std::filesystem;
	std::error_code ec;
	fs::create_directories( outDir, ec );
	std::vector<fs::path> oggs;
	for ( const fs::directory_entry &e : fs::directory_iterator( inDir, ec ) ) {
		if ( e.path().extension() == ".ogg" ) {
			oggs.push_back( e.path() );
		}
	}
	if ( ec || oggs.empty() ) {
		error = inDir + ": no Ogg music to copy";
		return false;
	}
	std::sort( oggs.begin(), oggs.end() );
	for ( const fs::path &ogg : oggs ) {
		const fs::path mp3 = fs::path( outDir ) / ogg.stem().concat( ".mp3" );
		if ( !Convert( ogg.string(), mp3.string(), error ) ) {
			return false;
		}
	}
	return true;
}

} // namespace snd
