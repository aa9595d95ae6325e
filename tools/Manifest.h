#pragma once
// The one list of everything the game loads: each picture with its pixel size,
// the reason for that size and its drawing, and each sound with its synthesis.
// The sizes follow from how the game places and scales each picture, so that
// the laid-out screens look right; the notes say how.

#include "Paint.h"

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace art {

struct Picture {
	std::string path; // the Japanese (or only) file, "textures/..."
	int width = 0;
	int height = 0;
	bool twin = false; // also drawn in English under "textures/english/..."
	std::string note; // how the size follows from the picture's use
	std::function<void( cairo_t *, Lang )> draw;
};

// "textures/x.png" -> "textures/english/x.png".
std::string EnglishTwin( const std::string &path );

void AddBoardPictures( std::vector<Picture> &list ); // tips, board, frames, meters, effects, digits
void AddTextPictures( std::vector<Picture> &list ); // announcements, captions, the information window
void AddScreenPictures( std::vector<Picture> &list ); // buttons, menus, logos, backgrounds, staff roll, gallery
void AddCastPictures( std::vector<Picture> &list ); // the prince, the queen and her balloons
std::vector<Picture> AllPictures();

} // namespace art

namespace snd {

struct Audio {
	int channels = 1;
	std::vector<float> samples; // interleaved, 44.1 kHz
};

struct Sound {
	std::string path; // "sound/bgm/....ogg" (Ogg Vorbis) or "sound/se/....wav" (PCM)
	bool loop = false; // music that the game loops: rendered to wrap without a seam
	std::string note;
	std::function<Audio()> render;
};

std::vector<Sound> AllSounds();

} // namespace snd
