#pragma once
// Banner and full-screen ads, shown by the game's own host activity. Every
// call is fire-and-forget; a host without the methods simply ignores them.

class AdMobUtil {
public:
	static void hideAdView();
	static void showAdView();
	static void loadInterstitial();
	static void displayInterstitial();
};
