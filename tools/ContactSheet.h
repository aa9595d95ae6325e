#pragma once
// One picture that shows every picture, labelled with its path and size, so
// that a person can look at the whole set at once.

#include <cairo.h>

#include <string>
#include <vector>

namespace art {

struct SheetEntry {
	std::string path;
	cairo_surface_t *surface;
};

bool WriteContactSheet( const std::vector<SheetEntry> &entries, const std::string &file, std::string &error );

} // namespace art
