// The player's gestures: what the page may do only inside one (open a
// window, the share sheet), and what it offers on a tap otherwise.
"use strict";

window.FelbrookParts = window.FelbrookParts || {};

window.FelbrookParts.input = function ({ say }) {
	// A page may open a window only inside the player's gesture: WebKit allows
	// it in the input handler itself, so the game runs the step of a lifted
	// touch or click there and says so around it.
	let inGesture = false;

	function gesture(on) {
		inGesture = on;
	}

	// Opens the page now when a gesture allows it, else offers it on a notice
	// whose tap opens it. "noopener" would make window.open return null even
	// when it opens, so the new window's opener is cut by hand instead: null
	// then means the browser blocked it, and the notice offers it again.
	function openPage(url, kind = "help") {
		if (!inGesture) {
			say(kind, () => openNow(url, kind));
			return;
		}
		openNow(url, kind);
	}

	function openNow(url, kind) {
		const opened = window.open(url, "_blank");
		if (opened) {
			opened.opener = null;
		} else {
			console.warn(`felbrook: the browser did not open ${url}; offering it on a tap`);
			say(kind, () => openNow(url, kind));
		}
	}

	function share(text, fallbackUrl) {
		if (!inGesture) {
			say("share", () => shareNow(text, fallbackUrl));
			return;
		}
		shareNow(text, fallbackUrl);
	}

	// The share sheet where the browser has one, else the share page.
	function shareNow(text, fallbackUrl) {
		if (!navigator.share) {
			openNow(fallbackUrl, "share");
			return;
		}
		navigator.share({ text }).catch((e) => {
			if (e.name !== "AbortError") {
				console.warn(`felbrook: sharing failed (${e.message}); offering the share page`);
				say("share", () => openNow(fallbackUrl, "share"));
			}
		});
	}

	return { gesture, openPage, share };
};
