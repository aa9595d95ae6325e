#include "SoundFile.h"
#include "Synth.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace snd {

namespace {

bool EndsWith( const std::string &s, const std::string &tail ) {
	return s.size() >= tail.size() && s.compare( s.size() - tail.size(), tail.size(), tail ) == 0;
}

// The CRC of an Ogg page: polynomial 0x04c11db7, no reflection, zero start.
uint32_t OggCrc( const unsigned char *data, size_t n ) {
	uint32_t crc = 0;
	for ( size_t i = 0; i < n; ++i ) {
		crc ^= static_cast<uint32_t>( data[i] ) << 24;
		for ( int bit = 0; bit < 8; ++bit ) {
			crc = ( crc & 0x80000000u ) ? ( crc << 1 ) ^ 0x04c11db7u : crc << 1;
		}
	}
	return crc;
}

// libsndfile gives every Ogg stream a serial number drawn from the clock, so
// two runs would write different bytes. Every page gets one fixed serial
// instead (each file holds one stream) and its checksum again.
bool FixOggSerial( const std::string &file, std::string &error ) {
	std::vector<unsigned char> b;
	{
		std::ifstream in( file, std::ios::binary );
		b.assign( std::istreambuf_iterator<char>( in ), {} );
	}
	size_t at = 0;
	while ( at < b.size() ) {
		if ( b.size() - at < 27 || b[at] != 'O' || b[at + 1] != 'g' || b[at + 2] != 'g' || b[at + 3] != 'S' ) {
			error = file + ": not a sequence of Ogg pages";
			return false;
		}
		const size_t segments = b[at + 26];
		if ( b.size() - at < 27 + segments ) {
			error = file + ": Ogg page header cut short";
			return false;
		}
		size_t length = 27 + segments;
		for ( size_t s = 0; s < segments; ++s ) {
			length += b[at + 27 + s];
		}
		if ( b.size() - at < length ) {
			error = file + ": Ogg page cut short";
			return false;
		}
		const uint32_t serial = 0x46454c42u; // "FELB"
		for ( int i = 0; i < 4; ++i ) {
			b[at + 14 + i] = static_cast<unsigned char>( serial >> ( 8 * i ) );
			b[at + 22 + i] = 0;
		}
		const uint32_t crc = OggCrc( &b[at], length );
		for ( int i = 0; i < 4; ++i ) {
			b[at + 22 + i] = static_cast<unsigned char>( crc >> ( 8 * i ) );
		}
		at += length;
	}
	std::ofstream out( file, std::ios::binary | std::ios::trunc );
	out.write( reinterpret_cast<const char *>( b.data() ), static_cast<std::streamsize>( b.size() ) );
	if ( !out ) {
		error = file + ": cannot rewrite";
		return false;
	}
	return true;
}

} // namespace

bool WriteSoundFile( const std::string &file, const Audio &audio, std::string &error ) {
	const bool ogg = EndsWith( file, ".ogg" );
	if ( !ogg && !EndsWith( file, ".wav" ) ) {
		error = file + ": neither .wav nor .ogg";
		return false;
	}
	SF_INFO info = {};
	info.samplerate = kRate;
	info.channels = audio.channels;
	info.format = ogg ? ( SF_FORMAT_OGG | SF_FORMAT_VORBIS ) : ( SF_FORMAT_WAV | SF_FORMAT_PCM_16 );
	SNDFILE *out = sf_open( file.c_str(), SFM_WRITE, &info );
	if ( !out ) {
		error = file + ": cannot write: " + sf_strerror( nullptr );
		return false;
	}
	if ( ogg ) {
		double quality = kMusicQuality;
		sf_command( out, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof( quality ) );
	}
	// In blocks: the Vorbis encoder takes stack space in proportion to what
	// it is handed at once, and a whole minute of music overflows a thread's.
	const sf_count_t frames = static_cast<sf_count_t>( audio.samples.size() / audio.channels );
	const sf_count_t kBlock = 4096;
	sf_count_t done = 0;
	while ( done < frames ) {
		const sf_count_t n = std::min( kBlock, frames - done );
		const sf_count_t wrote = sf_writef_float( out, audio.samples.data() + done * audio.channels, n );
		done += wrote;
		if ( wrote != n ) {
			break;
		}
	}
	sf_close( out );
	if ( done != frames ) {
		error = file + ": short write";
		return false;
	}
	return !ogg || FixOggSerial( file, error );
}

} // namespace snd
