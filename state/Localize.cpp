/*
 * Keeps the device's language code and rewrites texture paths by it. Without an application object
 * the code is 0, which counts as not Japanese.
 */
#include "state/Localize.h"

#include "engine/Application.h"
#include "engine/StateDump.h"

int Localize::sm_Lang = 0;

void Localize::LocalizeSetting() {
	const eng::Application *app = eng::Application::Get();
	sm_Lang = app != nullptr ? app->GetCurrentLanguage() : 0;
}

std::string Localize::Path( const std::string &texturePath ) {
	static const std::string kRoot = "textures/";
	// Paths outside "textures/" pass through unchanged, as do ones shorter than the prefix.
	if ( IsJapanese() || texturePath.compare( 0, kRoot.size(), kRoot ) != 0 ) {
		return texturePath;
	}
	return kRoot + "english/" + texturePath.substr( kRoot.size() );
}

void Localize::RegisterDump() {
	eng::StateDump::RegisterInt( "Localize::sm_Lang", &sm_Lang );
}
