// The settings in local storage: reads, saves that make room from what of
// ours may give way, copies, the name a text is set aside under, and other
// tabs' saves. The run record is IndexedDB's (records.js).
"use strict";

window.FelbrookParts = window.FelbrookParts || {};

window.FelbrookParts.storage = function ({ printable }) {
	const SETTINGS_KEY = "felbrook/settings.toml";

	function storageGet(key) {
		try {
			const text = localStorage.getItem(key);
			return text === null ? { status: 0, text: "" } : { status: 1, text };
		} catch (e) {
			return { status: -1, text: String(e.message || e) };
		}
	}

	const isFull = (e) =>
		e && (e.name === "QuotaExceededError" || e.name === "NS_ERROR_DOM_QUOTA_REACHED" || e.code === 22 || e.code === 1014);

	// What of ours in local storage may give way to a save that finds it
	// full, the first to go first: an earlier version's run record (moved
	// out at the start, unless that failed), then the settings texts set
	// aside, oldest first. The settings and the checkpoint never do.
	function givesWay() {
		const keys = Object.keys(localStorage);
		const old = keys.filter((k) => k === "felbrook/run" || k === "felbrook/run-aside" || k.startsWith("felbrook/run/"));
		const aside = keys.filter((k) => k.startsWith(SETTINGS_KEY + ".bad-")).sort();
		return [...old, ...aside];
	}

	// A save that finds local storage full is tried again after each thing
	// of ours that gives way, and each is named; it fails only when nothing
	// of ours is left to give.
	function storageSet(key, text) {
		for (;;) {
			try {
				localStorage.setItem(key, text);
				return "";
			} catch (e) {
				const next = isFull(e) ? givesWay().find((k) => k !== key) : undefined;
				if (next === undefined) {
					return String(e.message || e) || "local storage refused it";
				}
				const size = (localStorage.getItem(next) || "").length;
				localStorage.removeItem(next);
				console.warn(`felbrook: local storage is full: ${printable(next)} (${size} characters) gives way to ${printable(key)}`);
			}
		}
	}

	// A copy made here is the stored text exactly, whatever it holds.
	function storageCopy(from, to) {
		try {
			const text = localStorage.getItem(from);
			if (text === null) {
				return "it is no longer there";
			}
			return storageSet(to, text);
		} catch (e) {
			return String(e.message || e) || "local storage refused it";
		}
	}

	function storageRemove(key) {
		try {
			localStorage.removeItem(key);
		} catch (e) {
			console.error(`felbrook: cannot remove ${key} from local storage: ${e.message}`);
		}
	}

	// Another tab of the game saved: the game takes its values in at once,
	// so that its own next save keeps them.
	function watchOtherTabs() {
		window.addEventListener("storage", (e) => {
			if (e.storageArea === localStorage && (e.key === null || e.key === SETTINGS_KEY)) {
				Module._felbrook_settings_changed();
			}
		});
	}

	// The name a stored text is set aside under, as the game names it:
	// "<key>.bad-<UTC time>", "-2", "-3"... while the name is taken.
	function asideKey() {
		const stamp = new Date().toISOString().replace(/[-:]/g, "").replace("T", "-").slice(0, 15);
		const base = `${SETTINGS_KEY}.bad-${stamp}`;
		let name = base;
		for (let n = 2; localStorage.getItem(name) !== null && n < 1000; n++) {
			name = `${base}-${n}`;
		}
		return name;
	}

	// The stored settings kept aside, not deleted, for a start without them;
	// they are removed only once the copy holds the very same text.
	function setSettingsAside() {
		try {
			if (localStorage.getItem(SETTINGS_KEY) !== null) {
				const aside = asideKey();
				storageCopy(SETTINGS_KEY, aside);
				if (localStorage.getItem(aside) === localStorage.getItem(SETTINGS_KEY)) {
					localStorage.removeItem(SETTINGS_KEY);
					console.warn(`felbrook: the stored settings were set aside as ${aside}`);
				}
			}
		} catch (e) {
			console.error(`felbrook: cannot set the stored settings aside: ${printable(e.message || e)}`);
		}
	}

	return { storageGet, storageSet, storageCopy, storageRemove, watchOtherTabs, setSettingsAside };
};
