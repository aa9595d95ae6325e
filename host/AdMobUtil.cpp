#include "host/AdMobUtil.h"

#include "engine/HostBridge.h"

namespace {

// The game's own activity, which carries the ad methods.
const char *const kActivityClass = "jp/marvu/FelbrookFree/FelbrookFree";
const char *const kNoArgumentSignature = "()V";

void CallActivity( const char *method ) {
	eng::Host().CallStaticVoid( kActivityClass, method, kNoArgumentSignature );
}

} // namespace

void AdMobUtil::hideAdView() {
	CallActivity( "hideAdView" );
}

void AdMobUtil::showAdView() {
	CallActivity( "showAdView" );
}

void AdMobUtil::loadInterstitial() {
	CallActivity( "loadInterstitial" );
}

void AdMobUtil::displayInterstitial() {
	CallActivity( "displayInterstitial" );
}
