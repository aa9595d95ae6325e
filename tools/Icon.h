#pragma once
// The application icon for desktop menus: four tips of the board, in vector
// form, so one drawing gives every pixel size and the scalable SVG.

#include <cairo.h>

#include <string>
#include <vector>

namespace art {

// The pixel sizes desktops ask for, from menus (16) to launchers (512).
const std::vector<int> &IconSizes();

// Draws the icon into a square of `size` x `size` units at the origin.
void DrawAppIcon( cairo_t *cr, double size );

// Writes DIR/hicolor/NxN/apps/NAME.png for every size and
// DIR/hicolor/scalable/apps/NAME.svg; false with `error` set on failure.
bool WriteIcons( const std::string &dir, const std::string &name, std::string &error );

// The icons a web app's manifest names for phones: DIR/icon-180.png (the
// home screen of one phone make), icon-192.png and icon-512.png, and
// icon-maskable-512.png, the icon inside the safe circle of a full square that
// a launcher may cut to its own shape.
// It writes the launch images of a home-screen start there too.
bool WriteWebIcons( const std::string &dir, std::string &error );

// The launch images a home-screen start on a phone shows, one per screen
// size (the page names each with its screen's media query).
struct LaunchImage {
	const char *file;
	int width, height; // device pixels, portrait
};
const std::vector<LaunchImage> &LaunchImages();

} // namespace art
