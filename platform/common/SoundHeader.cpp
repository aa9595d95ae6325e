/*
 * Decides from a sound file's first bytes whether its format, channel count and sample rate are
 * usable. CheckSoundFile reads the head and passes it to CheckSoundHeader, which picks the WAV or
 * Ogg check by the magic bytes. Both end in SaneLayout, so one set of limits covers every format.
 * Nothing is kept between calls, and the reason is written only on failure.
 */
#include "platform/common/SoundHeader.h"

#include "engine/FileRead.h"

#include <cstdint>
#include <cstring>

namespace plat {

namespace {

const uint32_t kMaxChannels = 8;
const uint32_t kMaxRate = 384000;
// The header of every file the game ships lies in its first bytes.
const size_t kHeaderBytes = 4096;

uint32_t Le16( const unsigned char *p ) {
	return static_cast<uint32_t>( p[0] ) | ( static_cast<uint32_t>( p[1] ) << 8 );
}

// Built from bytes, so neither alignment nor the machine's byte order matters: 44 AC 00 00 gives
// 44100.
uint32_t Le32( const unsigned char *p ) {
	return Le16( p ) | ( Le16( p + 2 ) << 16 );
}

bool Fail( std::string &why, const char *reason ) {
	why = reason;
	return false;
}

bool SaneLayout( uint32_t channels, uint32_t rate, std::string &why ) {
	if ( channels == 0 || channels > kMaxChannels ) {
		return Fail( why, "its header gives no usable channel count" );
	}
	if ( rate == 0 || rate > kMaxRate ) {
		return Fail( why, "its header gives no usable sample rate" );
	}
	return true;
}

bool CheckWav( const unsigned char *b, size_t size, std::string &why ) {
	// Chunks follow the 12-byte RIFF header; "fmt " must come before the data.
	size_t at = 12;
	while ( at + 8 <= size ) {
		const uint32_t chunk = Le32( b + at + 4 );
		if ( std::memcmp( b + at, "fmt ", 4 ) == 0 ) {
			// The chunk must claim the 16 bytes read below, and the buffer must really hold them.
			if ( chunk < 16 || at + 8 + 16 > size ) {
				return Fail( why, "its format chunk is cut short" );
			}
			const unsigned char *f = b + at + 8;
			const uint32_t tag = Le16( f ), channels = Le16( f + 2 ), rate = Le32( f + 4 );
			const uint32_t blockAlign = Le16( f + 12 ), bits = Le16( f + 14 );
			if ( tag != 1 && tag != 3 && tag != 0xFFFE ) {
				return Fail( why, "it is not PCM WAV" );
			}
			if ( !SaneLayout( channels, rate, why ) ) {
				return false;
			}
			// One frame must hold one sample per channel: 2 channels of 16 bits need a block of 4
			// bytes.
			if ( ( bits != 8 && bits != 16 && bits != 24 && bits != 32 && bits != 64 ) || blockAlign != channels * bits / 8 ) {
				return Fail( why, "its header gives no usable sample size" );
			}
			return true;
		}
		if ( std::memcmp( b + at, "data", 4 ) == 0 ) {
			break;
		}
		// Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
		at += 8 + static_cast<size_t>( chunk ) + ( chunk & 1 );
	}
	return Fail( why, "it has no format chunk before its samples" );
}

bool CheckOgg( const unsigned char *b, size_t size, std::string &why ) {
	if ( size < 27 || b[4] != 0 ) {
		return Fail( why, "its first Ogg page is cut short" );
	}
	const size_t segments = b[26];
	// The packet starts after the 27-byte page header and its segment table: with one segment, at
	// byte 28.
	const size_t packet = 27 + segments;
	if ( packet + 19 > size ) {
		return Fail( why, "its first Ogg page is cut short" );
	}
	const unsigned char *p = b + packet;
	// The Vorbis header takes 30 bytes, Opus only 19, hence the second size test.
	if ( p[0] == 1 && std::memcmp( p + 1, "vorbis", 6 ) == 0 && packet + 30 <= size ) {
		if ( Le32( p + 7 ) != 0 ) {
			return Fail( why, "it is a Vorbis version the game does not know" );
		}
		return SaneLayout( p[11], Le32( p + 12 ), why );
	}
	if ( std::memcmp( p, "OpusHead", 8 ) == 0 ) {
		// Opus decodes at 48 kHz, so only the channel count can fail here.
		return SaneLayout( p[9], 48000, why );
	}
	return Fail( why, "it is neither Ogg Vorbis nor Ogg Opus" );
}

} // namespace

bool CheckSoundHeader( const unsigned char *bytes, size_t size, std::string &why ) {
	// Sizes are tested first, so a short or empty buffer is never read past its end.
	if ( size >= 12 && std::memcmp( bytes, "RIFF", 4 ) == 0 && std::memcmp( bytes + 8, "WAVE", 4 ) == 0 ) {
		return CheckWav( bytes, size, why );
	}
	if ( size >= 4 && std::memcmp( bytes, "OggS", 4 ) == 0 ) {
		return CheckOgg( bytes, size, why );
	}
	return Fail( why, "it is neither WAV nor Ogg" );
}

bool CheckSoundFile( const std::string &file, size_t maxFileBytes, std::string &why ) {
	std::string head;
	int error = 0;
	if ( !eng::ReadFileHead( file, kHeaderBytes, maxFileBytes, head, error ) ) {
		why = eng::ReadErrorText( error, maxFileBytes );
		return false;
	}
	return CheckSoundHeader( reinterpret_cast<const unsigned char *>( head.data() ), head.size(), why );
}

} // namespace plat
