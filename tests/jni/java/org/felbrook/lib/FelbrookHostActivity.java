// Stands in for the host activity: records the page calls and their texts.
package org.felbrook.lib;

public class FelbrookHostActivity {
	private static final StringBuilder calls = new StringBuilder();
	private static String lastText = null;

	public static void twitterPost(String text) { record("twitterPost", text); }
	public static void launchUrl(String url) { record("launchUrl", url); }
	// Same name as a string method but another argument: never to be called with a string.
	public static void takesNumber(int n) { calls.append("takesNumber " + n + "\n"); }
	public static void fails() {
		calls.append("fails\n");
		throw new IllegalStateException("thrown by the host");
	}

	private static void record(String method, String text) {
		lastText = text;
		calls.append(method).append(' ').append(text == null ? "<null>" : text.length() + " chars").append('\n');
	}

	public static String drain() {
		String s = calls.toString();
		calls.setLength(0);
		return s;
	}

	public static String lastText() { return lastText; }
}
