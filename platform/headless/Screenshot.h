#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class RenderList;
struct ReplayEvent;
} // namespace eng

namespace plat {

// Rasterises the list at the design size with SDL's software renderer and
// writes it as a PNG. False if it could not be written whole (a full disk,
// a missing folder); `why` then says what failed.
bool SaveScreenshot( const eng::RenderList &list, const std::string &file, std::string &why );
bool SaveScreenshot( const eng::RenderList &list, const std::string &file );

// A replay's `shot`: the running scene's frame written to the event's file
// in `folder` (the replay's own, or --shots); a failure is said on stderr
// with the replay line, and gives false.
bool SaveReplayShot( const eng::ReplayEvent &e, const std::string &folder );

// The same picture as rows of RGBA bytes, top row first; empty if it could
// not be drawn.
std::vector<uint8_t> ScreenshotPixels( const eng::RenderList &list );

} // namespace plat
