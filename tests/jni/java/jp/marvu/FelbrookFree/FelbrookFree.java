// Stands in for the game's activity: records each ad call it receives.
package jp.marvu.FelbrookFree;

public class FelbrookFree {
	private static final StringBuilder calls = new StringBuilder();

	public static void hideAdView() { calls.append("hideAdView\n"); }
	public static void showAdView() { calls.append("showAdView\n"); }
	public static void loadInterstitial() { calls.append("loadInterstitial\n"); }
	public static void displayInterstitial() { calls.append("displayInterstitial\n"); }

	// Returns the calls so far, one a line, and forgets them.
	public static String drain() {
		String s = calls.toString();
		calls.setLength(0);
		return s;
	}
}
