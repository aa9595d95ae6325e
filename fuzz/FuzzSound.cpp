// The sound header check that runs before the mixer sees a file: any bytes
// are judged without reading past them, and a passed header is sane.
#include "platform/common/SoundHeader.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput( const uint8_t *data, size_t size ) {
	std::string why;
	if ( !plat::CheckSoundHeader( data, size, why ) && why.empty() ) {
		__builtin_trap(); // a refusal always says why
	}
	return 0;
}
