/*
 * Turns each ad request into a static Java call, by method name, on the game's activity class.
 */
#include "host/AdMobUtil.h"

#include "engine/HostBridge.h"
#include "host/HostActivity.h"

namespace {

// The signature "()V" means no arguments and no result, so the Java method must have exactly that
// form.
void CallActivity( const char *method ) {
	eng::Host().CallStaticVoid( HostActivity::kGameActivityClass, method, "()V" );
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
