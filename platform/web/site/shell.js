// The page's shell: what the browser does for the game that wasm cannot do by
// itself. It reads the page's address, fetches what the game needs before it
// starts, decodes the texture pages, plays the sounds through WebAudio, keeps
// the settings in local storage and opens pages. The game calls it through
// platform/web/WebShell.cpp; tests and the curious ask window.felbrook.
"use strict";

(function () {
	const params = new URLSearchParams(location.search);
	const boot = {};
	const shots = {};
	const notice = document.getElementById("notice");
	const canvas = document.getElementById("canvas");

	// The game's download starts with the page (its first script), not once
	// the game's JavaScript has run, and is compiled as it comes in; the game
	// takes it through Module.instantiateWasm. A page without that script
	// starts it here.
	const wasmResponse = window.felbrookWasm instanceof Promise ? window.felbrookWasm : fetch("felbrook.wasm", { credentials: "same-origin" });
	delete window.felbrookWasm;
	// A failed fetch is reported where the game takes the wasm, not as a
	// rejection nobody handled before the game's JavaScript is in.
	wasmResponse.catch(() => {});

	// The WebGL context is made while the game downloads, with the very
	// attributes platform/web/WebGlRenderer.cpp asks for (the canvas hands
	// the game this one): on a slow phone making it costs tens of
	// milliseconds that would otherwise come after the download.
	// The canvas gets the pixels the game starts with (the device's, at
	// most 3 per CSS pixel; platform/web/WebRunner.cpp) at the same time.
	const box = canvas.getBoundingClientRect();
	const ratio = Math.min(Math.max(window.devicePixelRatio || 1, 1), 3);
	canvas.width = Math.max(1, Math.round(box.width * ratio));
	canvas.height = Math.max(1, Math.round(box.height * ratio));
	try {
		const gl = canvas.getContext("webgl", {
			alpha: false, depth: false, stencil: false, antialias: false, premultipliedAlpha: false,
			preserveDrawingBuffer: false, powerPreference: "default", failIfMajorPerformanceCaveat: false,
		});
		// Until the game draws (its first frame, or the frame a restored run
		// was left at) the canvas shows the logo's white, not a black one.
		if (gl) {
			gl.clearColor(1, 1, 1, 1);
			gl.clear(gl.COLOR_BUFFER_BIT);
		}
	} catch (e) {
		// The game asks again and says so when there is none.
	}

	// ---- the safe area ----

	// The page covers the whole screen (viewport-fit=cover); the browser
	// says, through env(safe-area-inset-*) on a hidden element, which edges a
	// status bar, a notch or the home indicator covers. Each is checked to be
	// a size within the page: the game keeps its figures out of them.
	const safeProbe = document.getElementById("safe");
	function safeInsets() {
		const style = safeProbe ? getComputedStyle(safeProbe) : null;
		const edge = (side, most) => {
			const value = style ? parseFloat(style.getPropertyValue("padding-" + side)) : 0;
			return Number.isFinite(value) && value >= 0 && value < most ? value : 0;
		};
		const width = canvas.clientWidth, height = canvas.clientHeight;
		return { left: edge("left", width / 2), top: edge("top", height / 2), right: edge("right", width / 2), bottom: edge("bottom", height / 2) };
	}

	// The design area (360 x 640 units) as the game places it: fitted into
	// the page less its insets, centred there.
	function layout() {
		const insets = safeInsets();
		const width = canvas.clientWidth - insets.left - insets.right;
		const height = canvas.clientHeight - insets.top - insets.bottom;
		const scale = Math.min(width / 360, height / 640);
		const x = insets.left + (width - 360 * scale) / 2, y = insets.top + (height - 640 * scale) / 2;
		return { page: { width: canvas.clientWidth, height: canvas.clientHeight }, insets, game: { x, y, width: 360 * scale, height: 640 * scale } };
	}

	// ---- notices, in the player's language ----

	// The game's language once it has chosen; before that (a download that
	// failed, no WebGL) the page's own guess, as the game would choose.
	let language = params.get("lang") === "ja" || (params.get("lang") !== "en" && /^ja\b/i.test(navigator.language || "")) ? "ja" : "en";

	const texts = {
		noWebgl: {
			en: "This browser cannot draw the game: it gives no WebGL. Try another browser, or turn on its hardware acceleration.",
			ja: "このブラウザではゲームを表示できません（WebGLが使えません）。ほかのブラウザでお試しください。",
		},
		download: {
			en: "Part of the game could not be downloaded. Check the connection, then tap to reload.",
			ja: "ゲームの一部をダウンロードできませんでした。通信を確かめて、タップで読み込み直してください。",
		},
		stopped: {
			en: "The game stopped because of an error. Tap to start it again.",
			ja: "エラーのためゲームが止まりました。タップでもう一度はじめます。",
		},
		ended: { en: "Felbrook has closed. Tap to play again.", ja: "ゲームを終了しました。タップでもう一度遊べます。" },
		couldNotStart: {
			en: (why) => `Felbrook could not start: ${why}, tap to reset the settings.`,
			ja: (why) => `ゲームを開始できませんでした（${why}）。タップすると設定をリセットします。`,
		},
		help: { en: "Tap here to open the help page.", ja: "ここをタップするとヘルプを開きます。" },
		turn: { en: "Turn your phone upright for a bigger game", ja: "スマホを縦にすると大きく遊べます" },
		share: { en: "Tap here to share your result.", ja: "ここをタップすると結果をシェアします。" },
		yielded: {
			en: "The game is being played in another tab, so this tab's play is not kept now. Play here to keep it again.",
			ja: "ほかのタブでゲームが遊ばれているため、このタブのプレイは保存されていません。ここで遊ぶと、また保存されます。",
		},
		notKept: {
			en: "This browser does not let the page keep the game in progress: a game left mid-play starts again. Settings are saved.",
			ja: "このブラウザでは遊んでいる途中のゲームを保存できません（途中でやめると最初からになります）。設定は保存されます。",
		},
	};

	// The hint in the band beside a phone held sideways (the page's style
	// shows it only there), in the game's language.
	const turnHint = document.getElementById("turn");
	function sayTurn() {
		if (turnHint) {
			turnHint.textContent = texts.turn[language];
			turnHint.lang = language;
		}
	}
	sayTurn();

	let noticeAction = null; // what a tap on the notice does
	let noticeKind = null; // the notice shown
	let stopped = false;

	// Shows the notice `kind` (with `detail` where its text takes one); a tap
	// on it runs `action` inside that tap, where the browser lets a page open
	// a window.
	function say(kind, action = null, detail = "") {
		if (stopped) {
			return; // the last word stays
		}
		noticeAction = action;
		noticeKind = kind;
		const text = kind ? texts[kind][language] : "";
		notice.textContent = typeof text === "function" ? text(detail) : text;
		notice.lang = language;
		notice.style.display = kind ? "block" : "none";
		notice.classList.toggle("action", action !== null);
		notice.classList.remove("note");
	}

	// A notice that only tells: touches go through it to the game, and it
	// goes by itself after `ms` (0: when another notice replaces it).
	function note(kind, ms = 0) {
		say(kind);
		notice.classList.add("note");
		if (ms > 0) {
			setTimeout(() => {
				if (noticeKind === kind) {
					say(null);
				}
			}, ms);
		}
	}

	notice.addEventListener("click", () => {
		const action = noticeAction;
		if (action) {
			say(null);
			action();
		}
	});

	// A stop the game cannot come back from: the notice covers the page and a
	// tap or touch anywhere reloads it. The press must begin after the stop,
	// so the lift of the tap that ended the game does not count.
	function stop(kind) {
		if (stopped) {
			return;
		}
		say(kind);
		stopped = true;
		notice.classList.add("final");
		notice.style.display = "flex";
		let pressed = false;
		for (const type of ["touchstart", "mousedown"]) {
			window.addEventListener(type, () => { pressed = true; }, true);
		}
		for (const type of ["touchend", "mouseup"]) {
			window.addEventListener(type, () => { if (pressed) { location.reload(); } }, true);
		}
	}

	// Outside text (the address, a stored text, an error) for the console and
	// the notice: control characters, C1 controls and the marks that turn
	// text around are escaped, and a long text is cut and marked as cut.
	function printable(text, max = 200) {
		const s = String(text);
		let out = "";
		for (const ch of s.slice(0, max)) {
			const c = ch.codePointAt(0);
			if (ch === "\\") {
				out += "\\\\";
			} else if (c < 0x20 || (c >= 0x7f && c <= 0x9f) || c === 0x061c || c === 0x200e || c === 0x200f ||
				(c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) || (c >= 0xd800 && c <= 0xdfff)) {
				out += "\\u" + c.toString(16).toUpperCase().padStart(4, "0");
			} else {
				out += ch;
			}
		}
		return s.length > max ? `${out}...[${s.length} characters in all]` : out;
	}

	// The largest files decoded, as on the desktop: a few times the largest
	// the game ships (an effect 199 KiB, the music 824 KB as MP3, a picture
	// page 508 KB). A larger one is refused by its length, or once that many
	// bytes came, before any decoder sees it.
	const MAX_EFFECT_BYTES = 1024 * 1024;
	const MAX_MUSIC_BYTES = 4 * 1024 * 1024;
	const MAX_PICTURE_BYTES = 4 * 1024 * 1024;

	async function cappedBody(response, cap) {
		const tooLarge = () => new Error(`it is larger than ${cap} bytes`);
		if (Number(response.headers.get("Content-Length")) > cap) {
			if (response.body) {
				response.body.cancel().catch(() => {});
			}
			throw tooLarge();
		}
		if (!response.body) {
			const whole = new Uint8Array(await response.arrayBuffer());
			if (whole.length > cap) {
				throw tooLarge();
			}
			return whole;
		}
		const reader = response.body.getReader();
		const chunks = [];
		let total = 0;
		for (;;) {
			const { done, value } = await reader.read();
			if (done) {
				break;
			}
			total += value.length;
			if (total > cap) {
				reader.cancel().catch(() => {});
				throw tooLarge();
			}
			chunks.push(value);
		}
		const bytes = new Uint8Array(total);
		let at = 0;
		for (const chunk of chunks) {
			bytes.set(chunk, at);
			at += chunk.length;
		}
		return bytes;
	}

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

	async function fetchText(url, what) {
		try {
			const response = await fetch(url);
			if (!response.ok) {
				throw new Error(`${response.status} ${response.statusText}`);
			}
			return await response.text();
		} catch (e) {
			console.error(`felbrook: cannot load ${what} ${url}: ${e.message}`);
			say("download", () => location.reload());
			return null;
		}
	}

	// ---- texture pages ----

	const pages = new Map(); // file -> { state: "loading" | "ready" | "failed", bitmap, texture }

	// The pages are fetched in the order the game asks for them (the logo's
	// first), a few at a time, so that on a slow line the first page is not
	// slowed by all the others.
	const PAGES_AT_ONCE = 2;
	const pageQueue = [];
	let pagesFetching = 0;

	function loadPage(file) {
		if (pages.has(file)) {
			return;
		}
		pages.set(file, { state: "loading", bitmap: null, texture: 0 });
		pageQueue.push(file);
		fetchPages();
	}

	function fetchPages() {
		while (pagesFetching < PAGES_AT_ONCE && pageQueue.length > 0) {
			const file = pageQueue.shift();
			pagesFetching++;
			fetchPage(file, pages.get(file)).finally(() => {
				pagesFetching--;
				fetchPages();
			});
		}
	}

	function fetchPage(file, page) {
		return fetch(file)
			.then((r) => (r.ok ? cappedBody(r, MAX_PICTURE_BYTES) : Promise.reject(new Error(`${r.status} ${r.statusText}`))))
			// Straight alpha, no colour conversion: the pixels as the desktop reads them.
			.then((bytes) => createImageBitmap(new Blob([bytes]), { premultiplyAlpha: "none", colorSpaceConversion: "none" }))
			.then((bitmap) => {
				page.bitmap = bitmap;
				page.state = "ready";
			})
			.catch((e) => {
				page.state = "failed";
				console.error(`felbrook: cannot load picture page ${printable(file)}: ${printable(e.message)}; its pictures will be missing`);
				say("download", () => location.reload());
			});
	}

	function pageLoading(file) {
		const page = pages.get(file);
		return page !== undefined && page.state === "loading";
	}

	function pagesSettled() {
		for (const page of pages.values()) {
			if (page.state === "loading") {
				return false;
			}
		}
		return true;
	}

	// The WebGL texture of a decoded page, registered with emscripten's GL
	// tables so the game binds it by number; 0 while it loads or when it failed.
	function pageTexture(file, gl, GL) {
		const page = pages.get(file);
		if (!page || page.state !== "ready") {
			return 0;
		}
		if (page.texture === 0) {
			const texture = gl.createTexture();
			gl.bindTexture(gl.TEXTURE_2D, texture);
			gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
			gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
			gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, page.bitmap);
			gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
			gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
			gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
			gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
			const id = GL.getNewId(GL.textures);
			texture.name = id;
			GL.textures[id] = texture;
			page.texture = id;
			page.bitmap.close();
			page.bitmap = null;
		}
		return page.texture;
	}

	// ---- local storage ----

	function storageGet(key) {
		try {
			const text = localStorage.getItem(key);
			return text === null ? { status: 0, text: "" } : { status: 1, text };
		} catch (e) {
			return { status: -1, text: String(e.message || e) };
		}
	}

	const isFull = (e) => e && (e.name === "QuotaExceededError" || e.name === "NS_ERROR_DOM_QUOTA_REACHED" || e.code === 22 || e.code === 1014);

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

	// ---- the run record (records.js) ----

	const records = window.FelbrookRecords ? window.FelbrookRecords.create({
		onYield: () => {
			console.warn("felbrook: another tab of the game keeps its own run now; this tab's is not kept until it is played again");
			note("yielded");
		},
	}) : null;
	let keptRecord = ""; // the record kept when the page opened
	let notKeptSaid = false;

	// Once a page that plays finds it cannot keep its run (the game says
	// why in the console): on the screen, for the player to know that a
	// game left will start again.
	function notKept() {
		if (!notKeptSaid) {
			notKeptSaid = true;
			note("notKept", 12000);
		}
	}

	async function bootRecords() {
		if (!records) {
			return;
		}
		let got;
		try {
			got = await records.boot();
		} catch (e) {
			console.error(`felbrook: the run records cannot be opened: ${printable(e && e.message ? e.message : e)}`);
			return;
		}
		keptRecord = got.text;
		if (got.old.found > 0 || got.old.error) {
			const where = got.available ? "is set aside in IndexedDB for a day" : "is dropped (there is no IndexedDB)";
			console.warn(got.old.error ? `felbrook: the run record an earlier version kept in local storage could not be moved out: ${printable(got.old.error)}`
				: `felbrook: the run record an earlier version kept in local storage (${got.old.found} characters) ${where}; local storage is freed`);
		}
		if (got.available && got.why) {
			console.error(`felbrook: the last run's record cannot be read: ${printable(got.why)}`);
		}
	}

	function recordTake(owner, text) {
		const error = records ? records.take(owner, text) : "records.js did not load";
		if (error) {
			notKept();
		} else if (noticeKind === "yielded") {
			say(null);
		}
		return error;
	}

	// "" kept, "yielded" (another tab owns the record), else the error.
	function recordAppend(text) {
		const result = records ? records.append(text) : "records.js did not load";
		if (result !== "" && result !== "yielded") {
			notKept();
		}
		return result;
	}

	// ---- sound ----

	// Browsers keep audio suspended until a gesture; Chromium refuses to
	// resume inside touchstart, so the gestures that end a touch unlock it.
	// Once unlocked, sound comes back by itself after the page was hidden or
	// the system took the audio away (a call): where the browser lets a page
	// resume without a gesture it resumes at once, elsewhere on the next
	// gesture.
	const audio = {
		context: null,
		musicGain: null,
		effectsGain: null,
		effects: new Map(),   // path -> AudioBuffer, null while decoding, false when it failed
		playing: new Set(),   // effect sources sounding now
		musicFiles: [],       // the music files the site has
		music: null,          // { path, loop, token, buffer, source, startedAt, offset, paused, ended }
		decoded: new Map(),   // music path -> AudioBuffer (the last two played)
		token: 0,
		reported: new Set(),
		unlocked: null,
		oggFails: false,      // an Ogg track failed to decode: other forms first
		musicSource: new Map(), // music path -> the file that decoded

		start() {
			const Context = window.AudioContext || window.webkitAudioContext;
			if (!Context) {
				console.error("felbrook: this browser has no WebAudio; playing silent");
				return;
			}
			// The ambient session where the browser has one: the player's own
			// music goes on beside the game's, and the silent switch silences it.
			try {
				if (navigator.audioSession && "type" in navigator.audioSession) {
					navigator.audioSession.type = "ambient";
				}
			} catch (e) {
				console.warn(`felbrook: the ambient audio session was refused: ${printable(e.message || e)}`);
			}
			this.context = new Context();
			this.musicGain = this.context.createGain();
			this.effectsGain = this.context.createGain();
			this.musicGain.connect(this.context.destination);
			this.effectsGain.connect(this.context.destination);
			// Silent until the player's first gesture in every browser, also
			// in those that would let the page sound at once: a phone's would not.
			let unlocked = false;
			if (this.context.state === "running") {
				this.context.suspend().catch(() => {});
			}
			const unlock = () => {
				unlocked = true;
				this.wake();
			};
			this.unlocked = () => unlocked;
			for (const type of ["touchend", "pointerup", "mouseup", "keydown"]) {
				document.addEventListener(type, unlock, true);
			}
			// Hidden, the page is silent (the game pauses its music too); shown
			// again, it sounds again. A context the system suspended or
			// interrupted while the page is shown is woken as well.
			const shown = () => {
				if (document.hidden) {
					this.context.suspend().catch(() => {});
				} else if (unlocked) {
					this.wake();
				}
			};
			document.addEventListener("visibilitychange", shown);
			window.addEventListener("pageshow", shown);
			window.addEventListener("focus", shown);
			this.context.addEventListener("statechange", () => {
				if (unlocked && !document.hidden && this.context.state !== "running" && this.context.state !== "closed") {
					setTimeout(shown, 250); // not at once: a context the system holds would bounce
				}
			});
		},

		// Resumes the context; a browser that wants a gesture for it refuses
		// now and the next gesture's unlock resumes it.
		wake() {
			if (this.context && this.context.state !== "running" && this.context.state !== "closed") {
				this.context.resume().catch(() => {});
			}
		},

		report(path, why) {
			if (!this.reported.has(path)) {
				this.reported.add(path);
				console.error(`felbrook: cannot load sound ${printable(path)}: ${printable(why)}; it plays as silence`);
			}
		},

		async decode(url, cap) {
			const response = await fetch(url);
			if (!response.ok) {
				throw new Error(`${response.status} ${response.statusText}`);
			}
			const bytes = (await cappedBody(response, cap)).buffer;
			return await new Promise((resolve, reject) => {
				// Callbacks for the browsers whose decodeAudioData returns
				// nothing; where it also returns a promise, its rejection is
				// the one already passed on, not one left unhandled.
				const returned = this.context.decodeAudioData(bytes, resolve, (e) => {
					// Browsers differ in what they reject with (WebKit: nothing).
					const error = e instanceof Error || e instanceof DOMException ? e : new Error("it does not decode");
					error.undecodable = true;
					reject(error);
				});
				if (returned && returned.catch) {
					returned.catch(() => {});
				}
			});
		},

		// Until the first frame is shown the effects wait, so that on a slow
		// line they do not slow its pictures (no sound plays before a tap).
		waiting: new Set(),
		holding: true,

		release() {
			this.holding = false;
			for (const path of this.waiting) {
				this.preloadEffect(path);
			}
			this.waiting.clear();
		},

		preloadEffect(path) {
			if (!this.context || this.effects.has(path)) {
				return;
			}
			if (this.holding) {
				this.waiting.add(path);
				return;
			}
			this.effects.set(path, null);
			// The fetch starts once the game's steps have returned to the
			// browser, so starting it is not charged to the logic step.
			queueMicrotask(() => this.decode("assets/" + path, MAX_EFFECT_BYTES)
				.then((buffer) => this.effects.set(path, buffer))
				.catch((e) => {
					this.effects.set(path, false);
					this.report(path, e.message || "it does not decode");
				}));
		},

		playEffect(path, volume) {
			if (!this.context) {
				return;
			}
			const buffer = this.effects.get(path);
			if (buffer === undefined) {
				this.preloadEffect(path); // heard from its next play on
				return;
			}
			// As a phone's mixer would, a busy one drops the effect.
			if (!buffer || this.playing.size >= 32) {
				return;
			}
			this.effectsGain.gain.value = volume;
			const source = this.context.createBufferSource();
			source.buffer = buffer;
			source.connect(this.effectsGain);
			source.onended = () => this.playing.delete(source);
			this.playing.add(source);
			source.start();
		},

		stopEffects() {
			for (const source of this.playing) {
				source.stop();
			}
			this.playing.clear();
		},

		// The files of a music track to try in turn: the Ogg Vorbis one the
		// game names, then the same track as MP3 (or WAV) where the site has
		// it. What decodes decides: a browser's WebAudio may not decode what
		// its <audio> claims to play. The MP3 copy goes first where <audio>
		// has no Vorbis, or once an Ogg file failed to decode.
		musicCandidates(path) {
			const stem = path.replace(/\.(ogg|wav)$/, "");
			const vorbis = !this.oggFails && document.createElement("audio").canPlayType('audio/ogg; codecs="vorbis"') !== "";
			const order = vorbis ? [".ogg", ".mp3", ".wav"] : [".mp3", ".wav", ".ogg"];
			const files = order.map((ext) => stem + ext).filter((f) => this.musicFiles.includes(f));
			return files.length > 0 ? files : [path];
		},

		// The file of a track most likely to decode here.
		musicFile(path) {
			return this.musicCandidates(path)[0];
		},

		async decodeMusic(path) {
			let failure = null;
			for (const file of this.musicCandidates(path)) {
				try {
					const buffer = await this.decode("assets/" + file, MAX_MUSIC_BYTES);
					this.musicSource.set(path, file);
					return buffer;
				} catch (e) {
					failure = e;
					if (e.undecodable && file.endsWith(".ogg")) {
						this.oggFails = true;
					}
					console.warn(`felbrook: sound ${printable(file)}: ${printable(e.message || e.name)}; trying the next form`);
				}
			}
			throw failure;
		},

		playMusic(path, loop, volume) {
			this.stopMusic();
			if (!this.context) {
				return;
			}
			this.musicGain.gain.value = volume;
			const music = { path, loop, token: ++this.token, buffer: null, source: null, startedAt: 0, offset: 0, paused: false, ended: false };
			this.music = music;
			const ready = this.decoded.get(path);
			const decoding = ready ? Promise.resolve(ready) : this.decodeMusic(path);
			decoding.then((buffer) => {
				this.decoded.delete(path);
				this.decoded.set(path, buffer);
				while (this.decoded.size > 2) {
					this.decoded.delete(this.decoded.keys().next().value);
				}
				if (this.music === music) {
					music.buffer = buffer;
					if (!music.paused) {
						this.startMusic(music);
					}
				}
			}).catch((e) => {
				this.report(path, (e && (e.message || e.name)) || "it does not decode");
				if (this.music === music) {
					music.ended = true;
				}
			});
		},

		startMusic(music) {
			const source = this.context.createBufferSource();
			source.buffer = music.buffer;
			source.loop = music.loop;
			source.connect(this.musicGain);
			source.onended = () => {
				if (music.source === source && !music.loop) {
					music.ended = true;
				}
			};
			const offset = music.offset % music.buffer.duration;
			source.start(0, offset);
			music.source = source;
			music.startedAt = this.context.currentTime - offset;
		},

		stopMusic() {
			const music = this.music;
			this.music = null;
			if (music && music.source) {
				music.source.onended = null;
				music.source.stop();
			}
		},

		pauseMusic(paused) {
			const music = this.music;
			if (!music || music.paused === paused) {
				return;
			}
			music.paused = paused;
			if (paused && music.source) {
				music.offset = this.context.currentTime - music.startedAt;
				music.source.onended = null;
				music.source.stop();
				music.source = null;
			} else if (!paused && music.buffer && !music.ended) {
				this.startMusic(music);
			}
		},

		setVolumes(music, effects) {
			if (this.context) {
				this.musicGain.gain.value = music;
				this.effectsGain.gain.value = effects;
			}
		},

		musicSounding() {
			return !this.music || !this.music.ended;
		},

		describe() {
			const music = this.music;
			return {
				state: this.context ? this.context.state : "none",
				unlocked: this.unlocked ? this.unlocked() : false,
				// Playing: its source started (and not ended); sounding: heard
				// now, playing in a running context.
				music: music ? {
					path: music.path, file: this.musicSource.get(music.path) || null, loaded: music.buffer !== null,
					playing: music.source !== null && !music.ended,
					sounding: music.source !== null && !music.ended && this.context.state === "running", paused: music.paused,
				} : null,
				musicVolume: this.musicGain ? this.musicGain.gain.value : 0,
				effectsVolume: this.effectsGain ? this.effectsGain.gain.value : 0,
			};
		},
	};

	// ---- pages the game opens ----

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

	function gameEnded() {
		stop("ended");
	}

	// ---- life cycle ----

	const SETTINGS_KEY = "felbrook/settings.toml";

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
		return { pages: [...pages.keys()], music: [...tracks].map((t) => "assets/" + audio.musicFile(t)) };
	}

	// Once the first frame is drawn, the service worker is started and fetches
	// the rest of the game in the background, so the next start needs no
	// network; nothing of this competes with the first frame.
	function keepForOffline() {
		if (!("serviceWorker" in navigator)) {
			return;
		}
		navigator.serviceWorker.register("sw.js", { scope: "./" }).then(() => navigator.serviceWorker.ready).then((registration) => {
			registration.active.postMessage({ type: "keep", ...offlineFiles() });
		}).catch((e) => console.warn(`felbrook: no offline play: ${e.message}`));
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
		loadPage, pageLoading, pagesSettled, pageTexture,
		storageGet, storageSet, storageCopy, storageRemove,
		recordText: () => keptRecord,
		recordTake, recordAppend,
		recordSetAside: (text, why) => (records ? records.setAside(text, why) : "records.js did not load"),
		recordOwned: () => Boolean(records && records.owned()),
		audio, gesture, openPage, share, gameEnded,
		setLanguage: (japanese) => { language = japanese ? "ja" : "en"; sayTurn(); },
		safeInsets,
		noGraphics: () => stop("noWebgl"),
		keepShot: (file) => { shots[file] = canvas.toDataURL("image/png"); },
		// Loads the page again once the record's last write is in (a record
		// set aside must not come back), or after 2 s at most.
		startAgain: () => {
			const wait = new Promise((resolve) => setTimeout(resolve, 2000));
			Promise.race([records ? records.settled() : Promise.resolve(), wait]).then(() => location.reload());
		},
	};

	// The game's answers once its wasm runs; before that (the toolchain's
	// exports exist, but call into nothing) each answers as for no game:
	// frame 0, no state, no stats, no dumps, an empty board and record.
	const ask = (call, none) => (window.felbrook.started && window.Module ? call() : none);
	const askText = (name, none) => ask(() => Module.UTF8ToString(Module[name]()), none);
	window.felbrook = {
		frame: () => ask(() => Module._felbrook_frame(), 0),
		dumps: () => JSON.parse(askText("_felbrook_dumps", "[]")),
		stats: () => JSON.parse(askText("_felbrook_stats", "null")),
		// The game's values now, as a dump line shows them.
		state: () => JSON.parse(askText("_felbrook_state", "null")),
		shots: () => Object.assign({}, shots),
		audio: () => audio.describe(),
		// The board's tips, "colour.state" a cell, a row a line, from the bottom.
		board: () => askText("_felbrook_board", ""),
		// This run's record (the replay format): what to attach to a bug report.
		lastRun: () => askText("_felbrook_last_run", ""),
		// Where the game is laid out on the page, in CSS pixels: the design
		// area and the safe-area insets it keeps out of.
		layout: () => layout(),
		// The record kept in this browser now, and the one set aside (kept a
		// day), as promises of their text.
		keptRun: () => (records ? records.kept() : Promise.resolve("")),
		asideRun: () => (records ? records.aside() : Promise.resolve("")),
		started: false,
	};

	// Whether this browser decodes WebP, the format of the sharper picture
	// pages; one that does not draws the one-unit PNG pages.
	async function decodesWebp() {
		try {
			const tiny = "data:image/webp;base64,UklGRhoAAABXRUJQVlA4TA0AAAAvAAAAEAcQERGIiP4HAA==";
			const bitmap = await createImageBitmap(await (await fetch(tiny)).blob());
			bitmap.close();
			return true;
		} catch (e) {
			return false;
		}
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
		const booted = new Promise((resolve) => { bootReady = resolve; });
		startGame(booted);
		const [webp, music, replayText] = await Promise.all([
			decodesWebp(),
			fetchText("assets/music.json", "the music list"),
			replay ? fetchText(replay, "the replay") : Promise.resolve(""),
			fetchAtlasIndexes(),
			bootRecords(),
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
				Promise.all([instantiateGame(imports), booted])
					.then(([result]) => receive(result.instance, result.module), (e) => startFailed((e && e.message) || e));
				return {};
			},
			print: (text) => console.log(text),
			printErr: (text) => console.error(text),
			onRuntimeInitialized: () => {
				window.felbrook.started = true;
				watchVisibility();
				watchOtherTabs();
			},
			// After main has returned: the game is running.
			postRun: [() => { startedWhole = true; }],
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
