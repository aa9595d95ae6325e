#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class RenderList;
}

namespace plat {

// Rasterises the list at the design size with SDL's software renderer and
// writes it as a PNG. False if it could not be written whole (a full disk,
// a missing folder); `why` then says what failed.
bool SaveScreenshot( const eng::RenderList &list, const std::string &file, std::string &why );
bool SaveScreenshot( const eng::RenderList &list, const std::string &file );

// The same picture as rows of RGBA bytes, top row first; empty if it could
// not be drawn.
std::vector<uint8_t> ScreenshotPixels( const eng::RenderList &list );

} // namespace plat
