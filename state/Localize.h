#pragma once
// The language switch: pictures with words come from "textures/" for
// Japanese and from their twins under "textures/english/" for every other
// language.

#include <string>

class Localize {
public:
	static constexpr int kJapanese = 8; // the engine's code for Japanese

	// Reads the device language from the application object.
	static void LocalizeSetting();
	static bool IsJapanese() { return sm_Lang == kJapanese; }
	// "textures/x.png" stays as it is in Japanese and becomes
	// "textures/english/x.png" in any other language.
	static std::string Path( const std::string &texturePath );
	static void RegisterDump();

	static int sm_Lang;
};
