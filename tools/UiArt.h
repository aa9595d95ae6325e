#pragma once
// The interface look: candy buttons that stand up from the screen, cream
// panels with a brown rim, big outlined announcement letters, digits and the
// queen's speech balloons.

#include "Paint.h"

#include <string>

namespace art {

extern const Rgb kRim; // brown rim of panels and letters
extern const Rgb kPanel; // cream of panels

// A pill button with a darker base below it, so that it reads as pressable.
void DrawButton( cairo_t *cr, double w, double h, const Rgb &base, const std::string &label );
// A round button holding a symbol drawn by the caller afterwards; returns the face radius.
double DrawRoundButton( cairo_t *cr, double w, double h, const Rgb &base );
// A cream panel with a brown rim and a soft inner shade.
void DrawPanel( cairo_t *cr, double x, double y, double w, double h, double radius, const Rgb &fill );

// Announcement letters filling the picture with a white rim, a brown outline
// and a gradient from `top` to `bottom`.
void DrawBanner( cairo_t *cr, double w, double h, const std::string &text, const Rgb &top, const Rgb &bottom,
	double fill = 0.92 );
// A smaller caption, one colour, brown outline.
void DrawCaption( cairo_t *cr, double cx, double cy, double maxW, double maxH, const std::string &text,
	const Rgb &colour, double align = 0.5 );

// One digit (or a comma) centred in the picture, its ink at most glyphW wide.
void DrawDigit( cairo_t *cr, double w, double h, const std::string &glyph, double glyphW, double glyphH,
	const Rgb &top, const Rgb &bottom, const Rgb &outline, double outlineWidth );

// A speech balloon whose tail points down to the right, towards the queen.
void DrawBalloon( cairo_t *cr, double w, double h, const std::string &text, const Rgb &accent );

} // namespace art
