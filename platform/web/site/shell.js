// The page's shell: what the browser does for the game that wasm cannot do by
// itself. It reads the page's address, fetches what the game needs before it
// starts, decodes the texture pages, plays the sounds through WebAudio, keeps
// the settings in local storage and opens pages. The game calls it through
// platform/web/WebShell.cpp; tests and the curious ask window.felbrook.
//
// This file wires the shell's parts (the shell-*.js files beside it, one
// concern each, which the site's build puts before this file in shell.js)
// and starts the game; a part does nothing until it is made here.
"use strict";

(function () {
	const parts = window.FelbrookParts;
	delete window.FelbrookParts;
	const params = new URLSearchParams(location.search);
	const boot = {};
	const shots = {};
	const canvas = document.getElementById("canvas");

	// The game's download starts with the page (its first script), not once
	// the game's JavaScript has run, and is compiled as it comes in; the game
	// takes it through Module.instantiateWasm. A page without that script
	// starts it here.
	const wasmResponse =
		window.felbrookWasm instanceof Promise ? window.felbrookWasm : fetch("felbrook.wasm", { credentials: "same-origin" });
	delete window.felbrookWasm;
	// A failed fetch is reported where the game takes the wasm, not as a
	// rejection nobody handled before the game's JavaScript is in.
	wasmResponse.catch(() => {});

	// The canvas's pixels and the WebGL context first, then the notices (the
	// hint beside a phone held sideways is said at once).
	const { safeInsets, layout } = parts.layout(canvas);
	const notices = parts.notices(params);
	const { say, stop, printable } = notices;
	const downloads = parts.downloads({ say });
	const { fetchText } = downloads;
	const pictures = parts.pictures({ ...downloads, printable, say });
	const { loadPage } = pictures;
	const storage = parts.storage({ printable });
	const record = parts.record({ printable, notices });
	const { records } = record;
	const audio = parts.sound({ ...downloads, printable });
	const input = parts.input({ say });

	function gameEnded() {
		stop("ended");
	}

	// ---- life cycle ----

	// A start that throws once the game is loaded (whatever the cause: a
	// stored text the game could not take, a browser that lacks something)
	// must not leave a dead page. The notice offers to start again without
	// the stored settings, which are kept aside, not deleted.
	let startedWhole = false;
	let failedToStart = false;
	function startThrew(what) {
		if (!window.felbrook.started || startedWhole || failedToStart) {
			return;
		}
		failedToStart = true;
		const why = printable(what && what.message ? what.message : what, 120);
		console.error(`felbrook: the game could not start: ${why}`);
		const reset = () => {
			storage.setSettingsAside();
			location.reload();
		};
		say("couldNotStart", reset, why);
		canvas.addEventListener("click", reset, { once: true });
	}
	window.addEventListener("error", (e) => startThrew(e.error || e.message));
	window.addEventListener("unhandledrejection", (e) => startThrew(e.reason));

	function watchVisibility() {
		const hidden = (h) => Module._felbrook_set_hidden(h ? 1 : 0);
		document.addEventListener("visibilitychange", () => hidden(document.hidden));
		window.addEventListener("pagehide", () => hidden(true));
		window.addEventListener("pageshow", () => hidden(document.hidden));
		window.addEventListener("contextmenu", (e) => e.preventDefault());
	}

	// The files this game needs for a start without a network: the picture
	// pages the game asked for (its language's) and every music track in the
	// format this browser plays; the service worker adds the rest.
	function offlineFiles() {
		const tracks = new Set(audio.musicFiles.map((f) => f.replace(/\.\w+$/, ".ogg")));
		return { pages: pictures.files(), music: [...tracks].map((t) => "assets/" + audio.musicFile(t)) };
	}

	// Once the first frame is drawn, the service worker is started and fetches
	// the rest of the game in the background, so the next start needs no
	// network; nothing of this competes with the first frame.
	function keepForOffline() {
		if (!("serviceWorker" in navigator)) {
			return;
		}
		navigator.serviceWorker
			.register("sw.js", { scope: "./" })
			.then(() => navigator.serviceWorker.ready)
			.then((registration) => {
				registration.active.postMessage({ type: "keep", ...offlineFiles() });
			})
			.catch((e) => console.warn(`felbrook: no offline play: ${e.message}`));
	}

	// What waits for the first frame: the tab's icon and the offline copy.
	function afterFirstFrame() {
		if (window.felbrook.frame() === 0) {
			setTimeout(afterFirstFrame, 250);
			return;
		}
		const icon = Object.assign(document.createElement("link"), { rel: "icon", type: "image/png", href: "icons/icon-192.png" });
		icon.setAttribute("sizes", "192x192");
		document.head.appendChild(icon);
		audio.release();
		keepForOffline();
	}

	// A start that failed on what the service worker kept must not fail the
	// same way on every visit: its cache goes, the next load asks the network.
	function startFailed(what) {
		console.error(`felbrook: the game did not start: ${printable(what)}`);
		stop("download");
		if (navigator.serviceWorker && navigator.serviceWorker.controller) {
			navigator.serviceWorker.controller.postMessage({ type: "drop" });
		}
	}

	window.FelbrookShell = {
		bootText: (name) => boot[name] || "",
		loadPage,
		pageLoading: pictures.pageLoading,
		pagesSettled: pictures.pagesSettled,
		pageTexture: pictures.pageTexture,
		storageGet: storage.storageGet,
		storageSet: storage.storageSet,
		storageCopy: storage.storageCopy,
		storageRemove: storage.storageRemove,
		recordText: record.recordText,
		recordTake: record.recordTake,
		recordAppend: record.recordAppend,
		recordSetAside: record.recordSetAside,
		recordOwned: record.recordOwned,
		audio,
		gesture: input.gesture,
		openPage: input.openPage,
		share: input.share,
		gameEnded,
		setLanguage: notices.setLanguage,
		safeInsets,
		noGraphics: () => stop("noWebgl"),
		keepShot: (file) => {
			shots[file] = canvas.toDataURL("image/png");
		},
		// Loads the page again once the record's last write is in (a record
		// set aside must not come back), or after 2 s at most.
		startAgain: () => {
			const wait = new Promise((resolve) => setTimeout(resolve, 2000));
			Promise.race([records ? records.settled() : Promise.resolve(), wait]).then(() => location.reload());
		},
	};

	window.felbrook = parts.scripting({ shots, audio, layout, records });

	// The address's settings as command-line words, one a line, for the game
	// to check as the desktop checks its flags.
	function addressArguments() {
		const words = [];
		for (const [key, raw] of params) {
			const value = raw.replace(/[\r\n]/g, " ");
			if (key === "seed" || key === "frames" || key === "lang") {
				words.push("--" + key, value);
			} else if (key === "autoplay") {
				if (value === "1") {
					words.push("--autoplay");
				} else if (value !== "0") {
					console.error(`felbrook: the page address: bad value for autoplay (0 or 1): ${printable(value)}`);
				}
			} else if (key === "live") {
				if (value !== "0" && value !== "1") {
					console.error(`felbrook: the page address: bad value for live (0 or 1): ${printable(value)}`);
				}
			} else if (key !== "replay") {
				console.warn(`felbrook: the page address: ignoring the unknown setting "${printable(key)}"`);
			}
		}
		return words.join("\n");
	}

	// A replay is a file served beside the page: a relative path of plain names.
	function replayAddress() {
		const name = params.get("replay") || "";
		if (name === "") {
			return "";
		}
		if (!/^[A-Za-z0-9._-]+(\/[A-Za-z0-9._-]+)*$/.test(name) || name.split("/").includes("..")) {
			console.error(`felbrook: replay "${printable(name)}" is not a file beside the page; playing without it`);
			return "";
		}
		return name;
	}

	// The atlas indexes of both languages at every density, in one file:
	// small texts, from which the game takes the one of its language and its
	// screen.
	async function fetchAtlasIndexes() {
		const text = await fetchText("assets/atlas/indexes.json", "the atlas indexes");
		try {
			const sets = JSON.parse(text || "{}");
			for (const [set, index] of Object.entries(sets)) {
				if (typeof index === "string") {
					boot["atlas-" + set] = index;
				}
			}
		} catch (e) {
			console.error(`felbrook: the atlas indexes do not parse: ${e.message}`);
		}
	}

	// The first picture page the game will ask for, guessed as the game
	// chooses its set (language, then density), so its fetch runs beside the
	// wasm's instead of after it; a wrong guess costs one small page.
	function firstPageGuess(webp) {
		const asked = params.get("lang");
		const language = asked === "ja" || asked === "en" ? asked : /^ja([^a-z]|$)/i.test(navigator.language || "") ? "ja" : "en";
		const perUnit = Math.min(canvas.clientWidth / 360, canvas.clientHeight / 640) * (window.devicePixelRatio || 1);
		const density = !webp ? 1 : perUnit > 2.01 ? 3 : perUnit > 1.01 ? 2 : 1;
		const set = density > 1 && boot[`atlas-${language}@${density}`] ? `${language}@${density}` : language;
		const first = /^page (\S+)/m.exec(boot["atlas-" + set] || "");
		return first ? "assets/" + first[1] : null;
	}

	// The game's module, compiled while it downloads where the browser can
	// (a server that sends it under another type than application/wasm
	// makes the browser refuse that: then it is compiled once it is in).
	async function instantiateGame(imports) {
		const response = await wasmResponse;
		if (!response.ok) {
			throw new Error(`felbrook.wasm: ${response.status} ${response.statusText}`);
		}
		if (typeof WebAssembly.instantiateStreaming === "function") {
			const copy = response.clone();
			try {
				return await WebAssembly.instantiateStreaming(response, imports);
			} catch (e) {
				if (!(e instanceof TypeError)) {
					throw e;
				}
				console.warn(`felbrook: felbrook.wasm does not compile as it downloads (${e.message}); compiling it whole`);
				return WebAssembly.instantiate(await copy.arrayBuffer(), imports);
			}
		}
		return WebAssembly.instantiate(await response.arrayBuffer(), imports);
	}

	async function start() {
		const replay = replayAddress();
		// The game's JavaScript runs while the rest comes in; its main waits
		// for what the shell fetches first (the boot texts).
		let bootReady = null;
		const booted = new Promise((resolve) => {
			bootReady = resolve;
		});
		startGame(booted);
		const [webp, music, replayText] = await Promise.all([
			pictures.decodesWebp(),
			fetchText("assets/music.json", "the music list"),
			replay ? fetchText(replay, "the replay") : Promise.resolve(""),
			fetchAtlasIndexes(),
			record.bootRecords(),
		]);
		boot.args = addressArguments();
		boot.language = navigator.language || "en";
		boot.webp = webp ? "1" : "";
		const firstPage = replay ? null : firstPageGuess(webp);
		if (firstPage) {
			loadPage(firstPage);
		}
		boot["replay-name"] = replayText === null ? "" : replay;
		boot.live = params.get("live") === "1" ? "1" : "";
		boot.replay = replayText || "";
		try {
			audio.musicFiles = JSON.parse(music || "[]");
		} catch (e) {
			console.error(`felbrook: the music list does not parse: ${e.message}`);
		}
		audio.start();
		bootReady();
	}

	// Loads the game's JavaScript, which instantiates the wasm once both it
	// and the boot texts are in.
	function startGame(booted) {
		window.Module = {
			canvas,
			instantiateWasm: (imports, receive) => {
				// A failure here is the download's; one in the game's start
				// (inside receive) is the start's, as the page's listeners say.
				Promise.all([instantiateGame(imports), booted]).then(
					([result]) => receive(result.instance, result.module),
					(e) => startFailed((e && e.message) || e),
				);
				return {};
			},
			print: (text) => console.log(text),
			printErr: (text) => console.error(text),
			onRuntimeInitialized: () => {
				window.felbrook.started = true;
				watchVisibility();
				storage.watchOtherTabs();
			},
			// After main has returned: the game is running.
			postRun: [
				() => {
					startedWhole = true;
				},
			],
			// Before the game is loaded a failure is the download's; after
			// it, the start's.
			onAbort: (what) => {
				if (startedWhole) {
					console.error(`felbrook: stopped: ${printable(what, 120)}`);
					stop("stopped");
				} else if (window.felbrook.started) {
					startThrew(what);
				} else {
					startFailed(what);
				}
			},
		};
		const script = document.createElement("script");
		script.src = "felbrook.js";
		script.onerror = () => startFailed("felbrook.js did not load");
		document.body.appendChild(script);
		afterFirstFrame();
	}

	start();
})();
