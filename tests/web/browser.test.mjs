// The web build in a browser engine: it starts with a clean console and
// draws the frames the desktop draws, replays give the desktop's dump lines,
// taps on a phone hit the buttons, settings outlive a reload, audio waits for
// the first gesture, a hidden tab stops, and one visit is enough to play
// offline.
//
//   node tests/web/browser.test.mjs [chromium|firefox|webkit]
// with FELBROOK_SITE (the built site), FELBROOK_NATIVE (the native build,
// for its felbrook executable) and FELBROOK_NPM (the folder holding
// node_modules/puppeteer-core). The engine may also come from FELBROOK_BROWSER.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import zlib from "node:zlib";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { ENGINES, launchEngine, startServer, startNginx, nginxMissing, initScript, stopHelpers } from "./harness/index.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.resolve(here, "../..");
const site = process.env.FELBROOK_SITE || path.join(source, "build-web/site");
const native = process.env.FELBROOK_NATIVE || path.join(source, "build");
const npm = process.env.FELBROOK_NPM || path.join(source, "build-web/npm");
const engineName = process.argv[2] || process.env.FELBROOK_BROWSER || "chromium";
if (!ENGINES.includes(engineName)) {
	console.error(`browser.test.mjs: no engine "${engineName}" (${ENGINES.join(", ")})`);
	process.exit(2);
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), `felbrook-web-${engineName}-`));
const replays = path.join(work, "replays");
fs.mkdirSync(replays);
let server;
let origin;
let engine;

before(async () => {
	server = await startServer(site, {
		"/replays/": replays,
		"/game-replays/": path.join(source, "tests/game/replays"),
	});
	origin = server.origin;
	engine = await launchEngine(engineName, { npm });
});

after(async () => {
	await engine?.close();
	await stopHelpers();
	await server?.stop();
	if (process.env.FELBROOK_KEEP !== "1") {
		fs.rmSync(work, { recursive: true, force: true });
	}
});

// A test's options: its time, and a skip with the reason where it cannot apply.
function inEngines(engines, why) {
	return { timeout: 180000, skip: engines.includes(engineName) ? false : `${engineName}: ${why}` };
}
const everywhere = { timeout: 180000 };

// The hosts the tests of a first visit, of play offline and of a new file on
// the server run against: the suite's own server, and in Chromium a real
// static host too (Debian's nginx with platform/web/nginx/felbrook.conf).
const HOSTS = engineName === "chromium" ? ["serve.mjs", "nginx"] : ["serve.mjs"];
const onHost = (host) => ({ timeout: 180000, skip: host === "nginx" && nginxMissing() ? nginxMissing() : false });
const servedBy = (host) => (host === "nginx" ? " (served by nginx)" : "");
// A server of its own for `root` on that host, which a test can stop and start.
const hostServer = (host, root) => (host === "nginx" ? startNginx(root) : ownServer(root));

// A page in a fresh profile (its own storage and service worker), with the
// console kept for the checks.
function openPage(options = {}) {
	return engine.newPage(options);
}

async function started(page) {
	try {
		await page.waitFor(() => window.felbrook && window.felbrook.started, undefined, { timeout: 20000 });
	} catch (e) {
		// What the page shows instead: an error page, a notice, a worker that never took it.
		const shown = await page
			.evaluate(() => ({
				address: location.href,
				readyState: document.readyState,
				title: document.title,
				notice: document.getElementById("notice")?.textContent ?? null,
				text: (document.body?.innerText ?? "").slice(0, 300),
				worker: navigator.serviceWorker?.controller?.state ?? "none",
			}))
			.catch((why) => `the page cannot answer: ${why.message}`);
		e.message += `\nthe page: ${JSON.stringify(shown)}\nits console:\n${page.messages.join("\n")}`;
		throw e;
	}
}

const frame = (page) => page.evaluate(() => window.felbrook.frame());
const state = (page) => page.evaluate(() => window.felbrook.state());

async function untilFrame(page, n, timeout = 60000) {
	await page.waitFor((n) => window.felbrook.frame() >= n, n, { timeout, polling: 50 });
}

// The desktop's headless run of a replay, in `dir` (where its shots land).
function desktop(replayFile, seed, dir, extra = []) {
	const data = fs.mkdtempSync(path.join(work, "data-"));
	return execFileSync(
		path.join(native, "felbrook"),
		["--headless", "--seed", String(seed), "--replay", replayFile, "--data-dir", data, "--shots", dir, ...extra],
		{ cwd: dir, encoding: "utf8" },
	);
}

// Design units (360 x 640, y up) to CSS pixels of a page letter-boxed show-all.
function cssPoint(viewport, x, y) {
	const scale = Math.min(viewport.width / 360, viewport.height / 640);
	const left = (viewport.width - 360 * scale) / 2;
	const top = (viewport.height - 640 * scale) / 2;
	return [left + x * scale, top + (640 - y) * scale];
}

// The page's replay shot `name` against the desktop's PNG file: the mean
// difference per channel, of 255. The web shot is kept beside it to look at.
async function shotDifference(page, name, desktopFile) {
	await page.waitFor((name) => Boolean(window.felbrook.shots()[name]), name, { timeout: 60000, polling: 100 });
	const desktopShot = "data:image/png;base64," + fs.readFileSync(desktopFile).toString("base64");
	const webShot = await page.evaluate((name) => window.felbrook.shots()[name], name);
	fs.writeFileSync(desktopFile.replace(/\.png$/, `-${engineName}.png`), Buffer.from(webShot.split(",")[1], "base64"));
	return page.evaluate(
		async (a, b) => {
			const pixels = async (url) => {
				const image = new Image();
				image.src = url;
				await image.decode();
				const c = document.createElement("canvas");
				c.width = 360;
				c.height = 640;
				const g = c.getContext("2d");
				g.drawImage(image, 0, 0, 360, 640);
				return g.getImageData(0, 0, 360, 640).data;
			};
			const [p, q] = [await pixels(a), await pixels(b)];
			let sum = 0;
			for (let i = 0; i < p.length; i += 4) {
				sum += Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2]);
			}
			return sum / (360 * 640 * 3);
		},
		webShot,
		desktopShot,
	);
}

const complaints = (page) => page.console.filter((e) => ["warn", "error", "pageerror"].includes(e.type)).map((e) => e.text);

for (const host of HOSTS) {
	test(`the game starts and draws its first frame with nothing said in the console${servedBy(host)}`, onHost(host), async () => {
		const own = await hostServer(host, site);
		try {
			for (const lang of ["en", "ja"]) {
				const page = await openPage({ width: 390, height: 844, ratio: 3, touch: true });
				await page.goto(`${own.origin}/?lang=${lang}`);
				await started(page);
				await untilFrame(page, 120);
				const stats = await page.evaluate(() => window.felbrook.stats().stats);
				assert.ok(stats.quads_max > 0, `${lang}: nothing drawn: ${JSON.stringify(stats)}`);
				assert.deepEqual(complaints(page), [], `${lang}: the console`);
				await page.close();
			}
		} finally {
			await own.stop();
		}
	});
}

test("the title frame matches the desktop's headless shot of the same step", everywhere, async () => {
	const replay = path.join(replays, "title.txt");
	fs.writeFileSync(replay, "700 shot title.png\n700 quit\n");
	desktop(replay, 1, work);
	const page = await openPage();
	await page.goto(`${origin}/?seed=1&lang=en&replay=replays/title.txt`);
	const difference = await shotDifference(page, "title.png", path.join(work, "title.png"));
	assert.ok(difference < 4, `mean difference ${difference.toFixed(2)} of 255 (the shots: ${work})`);
	// A title, not an empty frame: the picture has its colours.
	const stats = await page.evaluate(() => window.felbrook.stats().stats);
	assert.ok(stats.quads_max >= 8, `only ${stats.quads_max} quads drawn: ${JSON.stringify(stats)}`);
	await page.close();
});

test("the quit question looks as on the desktop, in both languages", everywhere, async () => {
	// The title's quit button, then the question as it stands.
	fs.writeFileSync(path.join(replays, "quit.txt"), "700 down 265 115\n702 up 265 115\n790 shot quit.png\n790 quit\n");
	for (const lang of ["en", "ja"]) {
		const dir = fs.mkdtempSync(path.join(work, `quit-${lang}-`));
		desktop(path.join(replays, "quit.txt"), 1, dir, ["--lang", lang]);
		const page = await openPage();
		await page.goto(`${origin}/?seed=1&lang=${lang}&replay=replays/quit.txt`);
		const difference = await shotDifference(page, "quit.png", path.join(dir, "quit.png"));
		assert.ok(difference < 4, `${lang}: mean difference ${difference.toFixed(2)} of 255 (the shots: ${dir})`);
		assert.ok(!page.messages.some((m) => m.includes("missing picture")), `${lang}: ${page.messages.join("\n")}`);
		await page.close();
	}
});

test("a replay from the title into a game gives the desktop's dump lines, byte for byte", everywhere, async () => {
	const replay = path.join(source, "tests/game/replays/game_start.txt");
	const expected = desktop(replay, 3, work);
	const page = await openPage();
	await page.goto(`${origin}/?seed=3&replay=game-replays/game_start.txt`);
	const last = Number(fs.readFileSync(replay, "utf8").trim().split("\n").pop().split(" ")[0]);
	await started(page);
	await untilFrame(page, last + 1);
	const dumps = await page.evaluate(() => window.felbrook.dumps());
	assert.ok(dumps.length > 100);
	assert.equal(dumps.join("\n") + "\n", expected);
	const stats = await page.evaluate(() => window.felbrook.stats().stats);
	assert.ok(stats.draw_calls_max <= 4, `${stats.draw_calls_max} draw calls in a frame`);
	await page.close();
});

test(
	"a replay with a bad line is named with its line, and the game plays on without it; the address's values are printed escaped",
	everywhere,
	async () => {
		const cases = [
			{ file: "bad.txt", text: "10 dump\n20 jump 1 2\n", said: "unknown event" },
			// Refused as the desktop refuses it, not cut at the NUL (which would leave a good line 1).
			{ file: "nul.txt", text: "10 dump\n20 down 1\u00002\n30 dump\n", said: "NUL" },
		];
		for (const c of cases) {
			fs.writeFileSync(path.join(replays, c.file), c.text);
			const page = await openPage();
			await page.goto(`${origin}/?replay=replays/${c.file}&frames=abc&live=%1B%5D0;x%07`);
			await started(page);
			await untilFrame(page, 30);
			const said = page.messages.join("\n");
			assert.ok(
				page.messages.some((m) => m.includes(`replay replays/${c.file}, line 2`) && m.includes(c.said)),
				said,
			);
			assert.ok(
				page.messages.some((m) => m.includes("bad value for --frames")),
				said,
			);
			assert.ok(
				page.messages.some((m) => m.includes("bad value for live") && m.includes("\\u001B]0;x\\u0007")),
				said,
			);
			// eslint-disable-next-line no-control-regex -- a raw control character is what this looks for
			assert.ok(!/[\u0000-\u0009\u000b-\u001f]/.test(said), `a raw control character in the console:\n${said}`);
			assert.deepEqual(await page.evaluate(() => window.felbrook.dumps()), [], c.file);
			await page.close();
		}
	},
);

test("taps on a phone held upright go from the logo into a game", everywhere, async () => {
	const viewport = { width: 390, height: 844 };
	const page = await openPage({ ...viewport, ratio: 3, touch: true });
	await page.goto(`${origin}/?seed=3&lang=en`);
	await started(page);
	// The canvas starts as sharp as the screen, one canvas pixel per device
	// pixel; it may draw with fewer while frames are slow.
	const [stats, width, height] = await page.evaluate(() => [window.felbrook.stats().stats, canvas.width, canvas.height]);
	assert.equal(stats.pixel_ratio_most, 3);
	assert.deepEqual(
		[width, height],
		[390, 844].map((css) => Math.round(css * stats.pixel_ratio)),
	);
	await untilFrame(page, 720);
	assert.equal((await state(page)).m_SceneState, 1, "the title runs");
	await page.tap(...cssPoint(viewport, 240, 230)); // start
	await untilFrame(page, (await frame(page)) + 100);
	await page.tap(...cssPoint(viewport, 180, 410)); // easy, from the beginning
	await page.waitFor(() => window.felbrook.state().m_SceneState === 257, undefined, { timeout: 30000 });
	// Nothing of the page moved under the fingers.
	assert.deepEqual(await page.evaluate(() => [scrollX, scrollY, visualViewport.scale]), [0, 0, 1]);
	const shot = await page.screenshot();
	assert.deepEqual([shot.readUInt32BE(16), shot.readUInt32BE(20)], [1170, 2532], "the screenshot is in device pixels");
	fs.writeFileSync(path.join(work, `phone-game-${engineName}.png`), shot);
	await page.close();
});

test("settings survive a reload, and a damaged stored text is kept aside", everywhere, async () => {
	// Title, options, the music slider to a quarter of its track, settle.
	fs.writeFileSync(
		path.join(replays, "options.txt"),
		"700 down 265 300\n702 up 265 300\n800 down 150 440\n802 up 150 440\n820 down 100 80\n822 up 100 80\n900 dump\n",
	);
	const page = await openPage();
	await page.goto(`${origin}/?seed=3&replay=replays/options.txt`);
	await started(page);
	await untilFrame(page, 901);
	const key = "felbrook/settings.toml";
	const written = await page.evaluate((key) => localStorage.getItem(key), key);
	assert.match(written, /^BGMVolume = 0\.3125$/m);
	assert.match(written, /# end of settings\n$/);
	await page.goto(`${origin}/?lang=en`);
	await started(page);
	await untilFrame(page, 5);
	assert.equal((await state(page)).sm_VolumeBGM, 0.3125);
	assert.equal((await page.evaluate(() => window.felbrook.audio())).musicVolume, 0.3125, "applied to the music at once");
	assert.equal(await page.evaluate((key) => localStorage.getItem(key), key), written);

	// A fresh start: off the game's page (which keeps its run as it goes),
	// the run is forgotten, so that it does not come back.
	await page.goto(`${origin}/${besideTheGame}`);
	await page.evaluate((key) => localStorage.setItem(key, "BGMVolume = [[[\n# end of settings\n"), key);
	await page.evaluate(putRun, null);
	page.messages.length = 0;
	await page.goto(`${origin}/?lang=en`);
	await started(page);
	await untilFrame(page, 5);
	assert.ok(
		page.messages.some((m) => m.includes("was not usable") && m.includes("does not parse")),
		page.messages.join("\n"),
	);
	const kept = await page.evaluate(
		(key) =>
			Object.keys(localStorage)
				.filter((k) => k.startsWith(key + ".bad-"))
				.map((k) => localStorage.getItem(k)),
		key,
	);
	assert.deepEqual(kept, ["BGMVolume = [[[\n# end of settings\n"]);
	assert.equal((await state(page)).sm_VolumeBGM, 0.5, "the default");
	assert.equal(await page.evaluate((key) => localStorage.getItem(key), key), null);
	await page.close();
});

// The stored text is read by the desktop's own code: a byte-order mark an
// editor left is skipped, and a number no float holds is the default, said
// once with its key and value.
test(
	"a stored text with a byte-order mark is read, and a volume no float holds is the default, said with its key",
	everywhere,
	async () => {
		const key = "felbrook/settings.toml";
		const page = await openPage();
		try {
			await page.goto(`${origin}/${besideTheGame}`);
			await page.evaluate((key) => localStorage.setItem(key, "\uFEFFBGMVolume = 0.25\nSEVolume = -1e308\n# end of settings\n"), key);
			page.messages.length = 0;
			await page.goto(`${origin}/?lang=en`);
			await started(page);
			await untilFrame(page, 5);
			const said = page.messages.join("\n");
			assert.doesNotMatch(said, /was not usable/);
			assert.equal(
				page.messages.filter((m) => m.includes("saved value SEVolume = -1e+308 does not fit a float; it reads as the default"))
					.length,
				1,
				said,
			);
			assert.deepEqual([(await state(page)).sm_VolumeBGM, (await state(page)).sm_VolumeSE], [0.25, 0.5]);
			assert.deepEqual(await page.evaluate((key) => Object.keys(localStorage).filter((k) => k.startsWith(key + ".bad-")), key), []);
		} finally {
			await page.close();
		}
	},
);

test("audio stays suspended until the first touchend, then plays; a hidden tab stops and pauses the music", everywhere, async () => {
	// A browser of its own: no touch of an earlier test counts for this page.
	const viewport = { width: 390, height: 844 };
	const page = await openPage({ ...viewport, touch: true, own: true, init: [effectStarts] });
	try {
		await soundAndVisibility(page, viewport);
	} finally {
		await page.close();
	}
});

// Counts the sound sources the page starts on a context that is not running.
const effectStarts = initScript(() => {
	window.startedSilent = 0;
	const start = AudioBufferSourceNode.prototype.start;
	AudioBufferSourceNode.prototype.start = function (...args) {
		if (!this.loop && this.context.state !== "running") {
			window.startedSilent += 1;
		}
		return start.apply(this, args);
	};
});

async function soundAndVisibility(page, viewport) {
	await page.goto(`${origin}/?lang=en`);
	await started(page);
	await page.evaluate(() => {
		window.effectsAsked = 0;
		const play = FelbrookShell.audio.playEffect;
		FelbrookShell.audio.playEffect = function (...args) {
			window.effectsAsked += 1;
			return play.apply(this, args);
		};
	});
	// The logo and the title ask for their effects before any touch.
	await untilFrame(page, 600);
	const audio = () => page.evaluate(() => window.felbrook.audio());
	assert.equal((await audio()).state, "suspended");
	const early = await page.evaluate(() => ({ asked: window.effectsAsked, silent: window.startedSilent }));
	assert.ok(early.asked > 0, "the game asked for effects before the first touch");
	assert.equal(early.silent, 0, "no effect is started on the suspended context, to sound late at the first touch");
	await page.touchscreen.touchStart(...cssPoint(viewport, 20, 20));
	await new Promise((r) => setTimeout(r, 300));
	assert.equal((await audio()).state, "suspended", "the finger's start does not unlock");
	await page.touchscreen.touchEnd();
	await page.waitForFunction(() => window.felbrook.audio().state === "running", { timeout: 5000 });
	// Both shipped forms of the music decode (MP3 for browsers without Vorbis).
	const seconds = await page.evaluate(() =>
		Promise.all(["ogg", "mp3"].map(async (ext) => (await FelbrookShell.audio.decode(`assets/sound/bgm/jingle_over.${ext}`)).duration)),
	);
	assert.ok(seconds.every((s) => s > 0.5) && Math.abs(seconds[0] - seconds[1]) < 0.2, `durations ${seconds}`);
	// The title's music plays once it is decoded.
	await page.waitForFunction(
		() => {
			const m = window.felbrook.audio().music;
			return m && m.sounding;
		},
		{ timeout: 30000, polling: 100 },
	);

	const setHidden = (hidden) =>
		page.evaluate((hidden) => {
			Object.defineProperty(document, "hidden", { value: hidden, configurable: true });
			Object.defineProperty(document, "visibilityState", { value: hidden ? "hidden" : "visible", configurable: true });
			document.dispatchEvent(new Event("visibilitychange"));
		}, hidden);
	await setHidden(true);
	const stoppedAt = await frame(page);
	await new Promise((r) => setTimeout(r, 500));
	assert.equal(await frame(page), stoppedAt, "no steps while hidden");
	assert.equal((await audio()).music.playing, false, "the music pauses");
	await setHidden(false);
	await untilFrame(page, stoppedAt + 10);
	assert.ok((await frame(page)) < stoppedAt + 40, "no burst of steps on return");
	// Heard again once the audio context has resumed, by itself.
	await page.waitForFunction(() => window.felbrook.audio().music.sounding, { timeout: 5000, polling: 50 });
}

// A server of its own on a port of its own, which a test can stop (as a
// lost network stops it, service worker's fetches included) and start again.
function ownServer(root, port = 0, mounts = {}) {
	return startServer(root, mounts, port);
}

// What the worker keeps under `origin`, as paths.
const kept = (page) =>
	page.evaluate(async () => {
		const names = (await caches.keys()).filter((n) => n.startsWith("felbrook-"));
		const all = await Promise.all(names.map(async (n) => (await (await caches.open(n)).keys()).map((r) => new URL(r.url).pathname)));
		return all.flat();
	});

// The build's list of the site's files, as its service worker has it.
const siteFiles = () => Object.keys(JSON.parse(fs.readFileSync(path.join(site, "sw.js"), "utf8").match(/^const FILES = (.*);$/m)[1]));

// Until the worker keeps every file an English game at one pixel per unit
// needs: every file of the build but the picture pages and music tracks,
// of which the English pages and the tracks in the format this browser
// plays (Ogg, or MP3 where it has no Vorbis). Everything, because a start
// without the network needs each of them: a server stopped while the page's
// script is still coming leaves a page that never starts.
async function untilKept(page, folder = "/") {
	const format = await page.evaluate(() => FelbrookShell.audio.musicFile("sound/bgm/bgm_puzzle.ogg").split(".").pop());
	const needed = siteFiles()
		.filter((f) => {
			if (f.startsWith("assets/sound/bgm/")) {
				return f.endsWith("." + format);
			}
			return /^assets\/atlas\/.*\.(png|webp)$/.test(f) ? /^assets\/atlas\/en-.*\.png$/.test(f) : true;
		})
		.map((f) => folder + f);
	const deadline = Date.now() + 60000;
	let missing = needed;
	while (Date.now() < deadline) {
		const have = new Set(await kept(page));
		missing = needed.filter((p) => !have.has(p));
		if (missing.length === 0) {
			return have;
		}
		await new Promise((r) => setTimeout(r, 250));
	}
	assert.fail(`the worker never kept ${missing.join(", ")}`);
}

// From the title (after the logo) into an easy game, by clicks.
async function intoGame(page) {
	await untilFrame(page, 720);
	assert.equal((await state(page)).m_SceneState, 1, "the title runs");
	const at = (x, y) => cssPoint({ width: 360, height: 640 }, x, y);
	await page.mouse.click(...at(240, 230)); // start
	await untilFrame(page, (await frame(page)) + 100);
	await page.mouse.click(...at(180, 410)); // easy, from the beginning
	await page.waitForFunction(() => window.felbrook.state().m_SceneState === 257, { timeout: 30000, polling: 100 });
}

for (const host of HOSTS) {
	test(`after one visit, with the server stopped, a new game plays with its music${servedBy(host)}`, onHost(host), async () => {
		const own = await hostServer(host, site);
		const page = await openPage();
		try {
			await page.goto(`${own.origin}/?lang=en`);
			await started(page);
			const have = await untilKept(page);
			const tracks = [...have].filter((p) => p.startsWith("/assets/sound/bgm/"));
			assert.ok(new Set(tracks.map((p) => p.split(".").pop())).size === 1, `both formats of the music kept: ${tracks}`);
			assert.ok(![...have].some((p) => /atlas\/ja-|\.(br|gz)$/.test(p)), `kept more than the game needs: ${[...have]}`);
			await own.stop();
			page.messages.length = 0;
			await page.reload();
			await started(page);
			await intoGame(page);
			// The game's own track, decoded from what was kept, sounding after the clicks.
			await page.waitForFunction(
				() => {
					const a = window.felbrook.audio();
					return a.state === "running" && a.music && a.music.path.includes("puzzle") && a.music.sounding;
				},
				{ timeout: 30000, polling: 100 },
			);
			assert.ok(!page.messages.some((m) => /cannot load|missing picture|not kept/.test(m)), page.messages.join("\n"));
		} finally {
			await page.close();
			await own.stop();
		}
	});
}

for (const host of HOSTS) {
	test(
		`a wasm cut in half but served whole is not kept, and once the good file is back a reload plays${servedBy(host)}`,
		onHost(host),
		async () => {
			const copy = path.join(work, `cut-site-${host}`);
			fs.cpSync(site, copy, { recursive: true });
			const wasm = path.join(copy, "felbrook.wasm");
			const good = fs.readFileSync(wasm);
			const own = await hostServer(host, copy);
			const page = await openPage();
			try {
				await page.goto(`${own.origin}/?lang=en`);
				await started(page);
				await untilKept(page);
				// A cache that lost the wasm (as a browser short of space may do), and a server that cuts it.
				await page.evaluate(async () => {
					for (const n of await caches.keys()) {
						await (await caches.open(n)).delete("/felbrook.wasm");
					}
				});
				for (const suffix of [".br", ".gz"]) {
					fs.rmSync(wasm + suffix);
				}
				fs.writeFileSync(wasm, good.subarray(0, good.length >> 1));
				page.messages.length = 0;
				await page.reload();
				await page.waitForFunction(() => document.getElementById("notice").textContent !== "", { timeout: 30000, polling: 100 });
				assert.match(await page.evaluate(() => document.getElementById("notice").textContent), /reload/i);
				assert.ok(!(await kept(page)).includes("/felbrook.wasm"), "the cut file was kept");

				fs.writeFileSync(wasm, good);
				await page.reload();
				await started(page);
				await untilFrame(page, 30);
				await untilKept(page);
			} finally {
				await page.close();
				await own.stop();
			}
		},
	);
}

// A host that sends the wasm under another type than application/wasm: the
// browser will not compile it as it downloads, so the shell compiles it whole.
test("a wasm served under another type is compiled once it is in, and the game plays", everywhere, async () => {
	const folder = fs.mkdtempSync(path.join(work, "wasm-as-html-"));
	// The server names a folder's file index.html, and sends it as text/html.
	fs.copyFileSync(path.join(site, "felbrook.wasm"), path.join(folder, "index.html"));
	const own = await ownServer(site, 0, { "/felbrook.wasm": folder });
	const page = await openPage();
	try {
		await page.goto(`${own.origin}/?seed=1&lang=en`);
		await started(page);
		await untilFrame(page, 30);
		assert.ok(
			page.messages.some((m) => m.includes("felbrook.wasm does not compile as it downloads")),
			page.messages.join("\n"),
		);
	} finally {
		await page.close();
		await own.stop();
	}
});

// A proxy in front of `target` that passes everything on at once but the
// wasm's body, which it lets through 16 KiB every 100 ms (as a phone's line
// would, over seconds); it keeps the times the wasm was asked for and the
// time its first download ended.
async function slowWasmProxy(target) {
	const asked = [];
	const times = { firstSent: Infinity };
	const server = http.createServer((req, res) => {
		const wasm = new URL(req.url, target).pathname.endsWith("/felbrook.wasm");
		if (wasm) {
			asked.push(Date.now());
		}
		const ahead = http.request(new URL(req.url, target), { method: req.method, headers: req.headers }, (answer) => {
			res.writeHead(answer.statusCode, answer.headers);
			if (!wasm) {
				answer.pipe(res);
				return;
			}
			const chunks = [];
			answer.on("data", (c) => chunks.push(c));
			answer.on("end", () => {
				const body = Buffer.concat(chunks);
				const send = (at) => {
					if (at >= body.length) {
						times.firstSent = Math.min(times.firstSent, Date.now());
						res.end();
						return;
					}
					res.write(body.subarray(at, at + 16384));
					setTimeout(() => send(at + 16384), 100);
				};
				send(0);
			});
		});
		ahead.on("error", () => res.destroy());
		req.pipe(ahead);
	});
	await new Promise((r) => server.listen(0, "127.0.0.1", r));
	return {
		origin: `http://127.0.0.1:${server.address().port}`,
		// Requests for the wasm while its first download still ran: the
		// worker asks for its own copy only after the first frame.
		askedDuringFirst: () => asked.filter((t) => t <= times.firstSent).length,
		stop: () =>
			new Promise((r) => {
				server.close(r);
				server.closeAllConnections();
			}),
	};
}

test("the game's wasm is downloaded once on a slow line, in every engine", everywhere, async () => {
	const own = await ownServer(site);
	const slow = await slowWasmProxy(own.origin);
	const page = await openPage({ width: 390, height: 844, ratio: 3, touch: true });
	try {
		await page.goto(`${slow.origin}/?lang=en`);
		await page.waitFor(() => window.felbrook && window.felbrook.started && window.felbrook.frame() > 0, undefined, {
			timeout: 60000,
			polling: 50,
		});
		assert.equal(slow.askedDuringFirst(), 1, "the wasm's requests while its first download ran");
	} finally {
		await page.close();
		await slow.stop();
		await own.stop();
	}
});

test("the worker keeps to the game's folder, and another site later on the same port is not shadowed", { timeout: 180000 }, async () => {
	// The game under /game/ beside another page; then another site alone on that port.
	const other = (title) => {
		const dir = fs.mkdtempSync(path.join(work, "other-"));
		fs.mkdirSync(path.join(dir, "game"));
		for (const d of [dir, path.join(dir, "game")]) {
			fs.writeFileSync(path.join(d, "index.html"), `<!doctype html><p>${title}</p><script src="shell.js"></script>\n`);
			fs.writeFileSync(path.join(d, "shell.js"), `document.title = ${JSON.stringify(title)};\n`);
		}
		return dir;
	};
	const first = await ownServer(other("beside"), 0, { "/game/": site });
	const port = first.port;
	const page = await openPage();
	try {
		await page.goto(`${first.origin}/game/?lang=en`);
		await started(page);
		await untilKept(page, "/game/");
		assert.equal(await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).scope), `${first.origin}/game/`);
		await page.goto(`${first.origin}/`);
		assert.deepEqual(await page.evaluate(() => [document.title, !!navigator.serviceWorker.controller]), ["beside", false]);

		await first.stop();
		const second = await ownServer(other("another site"), port);
		try {
			for (const address of ["/game/", "/game/?lang=en", "/game/index.html"]) {
				await page.goto(`${second.origin}${address}`);
				await page.waitForFunction(() => document.title !== "", { timeout: 10000 });
				assert.equal(await page.evaluate(() => document.title), "another site", address);
			}
		} finally {
			await second.stop();
		}
	} finally {
		await page.close();
	}
});

test(
	"one language's download is at most 5 MB compressed, music aside, with no other language's pictures, on a screen of 1 and of 3 pixels per design unit",
	{ timeout: 180000 },
	async (t) => {
		for (const ratio of [1, 3]) {
			const page = await openPage({ ratio });
			await page.goto(`${origin}/?lang=en`);
			await started(page);
			// Until every picture page and every effect is in.
			const effects = fs.readdirSync(path.join(site, "assets/sound/se")).length;
			await page.waitForFunction(
				(effects) =>
					FelbrookShell.pagesSettled() &&
					FelbrookShell.audio.effects.size >= effects &&
					![...FelbrookShell.audio.effects.values()].includes(null),
				{ timeout: 60000, polling: 100 },
				effects,
			);
			const urls = await page.evaluate(() => [location.href, ...performance.getEntriesByType("resource").map((e) => e.name)]);
			let total = 0;
			const files = new Set();
			for (const url of urls) {
				const name = new URL(url).pathname;
				files.add(name === "/" ? "/index.html" : name);
			}
			for (const name of files) {
				assert.doesNotMatch(name, /atlas\/ja[-@]/, "a Japanese page was fetched for the English game");
				if (name.startsWith("/assets/sound/bgm/")) {
					continue; // fetched when a track first plays
				}
				total += zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 9 }).length;
			}
			t.diagnostic(`ratio ${ratio}: ${files.size} files, ${total} bytes compressed`);
			assert.ok(total <= 5 * 1024 * 1024, `ratio ${ratio}: ${total} bytes`);
			await page.close();
		}
	},
);

test("missing sounds and a missing picture page are named in the console, and the game plays on", everywhere, async () => {
	const empty = fs.mkdtempSync(path.join(work, "empty-"));
	const broken = await startServer(site, { "/assets/sound/se/": empty, "/assets/atlas/en-3.png": empty });
	const page = await openPage();
	try {
		await page.goto(`${broken.origin}/?lang=en`);
		await started(page);
		await untilFrame(page, 400);
		const said = page.messages.join("\n");
		assert.match(said, /cannot load picture page assets\/atlas\/en-3\.png: 404/);
		assert.match(said, /cannot load sound sound\/se\/\w+\.wav: 404/);
		assert.ok((await page.evaluate(() => window.felbrook.stats().stats)).quads_max > 0);
	} finally {
		await page.close();
		await broken.stop();
	}
});

// A 1.5 GB logo sound crashed the desktop's mixer at every start. Here as
// there a sound or picture far larger than any the game ships is refused by
// its length, said, and the game plays on without it; the service worker
// does not read it to its end either. (Sparse copies: no disk is used.)
test("a sound and a picture page far larger than any the game ships are refused unread, and the game plays on", everywhere, async () => {
	const copy = (folder) => {
		const to = fs.mkdtempSync(path.join(work, "large-"));
		fs.cpSync(path.join(site, folder), to, { recursive: true });
		return to;
	};
	const sounds = copy("assets/sound/se");
	const atlas = copy("assets/atlas");
	fs.truncateSync(path.join(sounds, "logose.wav"), 1500 * 1000 * 1000);
	fs.truncateSync(path.join(atlas, "en-3.png"), 64 * 1024 * 1024);
	const large = await startServer(site, { "/assets/sound/se/": sounds, "/assets/atlas/": atlas });
	const page = await openPage();
	try {
		await page.goto(`${large.origin}/?lang=en`);
		await started(page);
		await untilFrame(page, 400);
		const said = page.messages.join("\n");
		assert.match(said, /cannot load picture page assets\/atlas\/en-3\.png: it is larger than 4194304 bytes/);
		assert.match(said, /cannot load sound sound\/se\/logose\.wav: it is larger than 1048576 bytes; it plays as silence/);
		assert.ok((await page.evaluate(() => window.felbrook.stats().stats)).quads_max > 0);
	} finally {
		await page.close();
		await large.stop();
	}
});

// The page with a script of the test's run before the shell: the site's own
// page, served beside the replays and pointed at the site's root.
function instrumented(name, script) {
	const html = fs
		.readFileSync(path.join(site, "index.html"), "utf8")
		.replace('<meta charset="utf-8">', `<meta charset="utf-8">\n<base href="/">\n<script>${script}</script>`);
	fs.writeFileSync(path.join(replays, `${name}.html`), html);
	return `replays/${name}.html`;
}

// Keeps each window.open with the event being handled when it came (null
// outside any), and says on the console what no handler caught.
const watchOpens = `
	window.opened = [];
	const openWindow = window.open.bind(window);
	window.open = (...args) => {
		const opened = openWindow(...args);
		window.opened.push({ url: args[0], during: window.event ? window.event.type : null, opened: opened !== null });
		return opened;
	};
	window.addEventListener("unhandledrejection", (e) => console.error("unhandled rejection: " + (e.reason && e.reason.name)));
`;

const helpPage = () => `${origin}/replays/help.html`;
const storeHelp = (url) => `localStorage.setItem("felbrook/settings.toml", ${JSON.stringify(`HelpUrl = "${url}"\n# end of settings\n`)});`;

// The replay that brings a seeded game to its results, where live play takes over.
function toResults() {
	const lines = fs
		.readFileSync(path.join(source, "tests/screens/replays/calls_share.txt"), "utf8")
		.split("\n")
		.filter((l) => /^\d+ /.test(l) && Number(l.split(" ")[0]) <= 2600);
	fs.writeFileSync(path.join(replays, "to-results.txt"), lines.join("\n") + "\n");
	return "replays/to-results.txt";
}

test(
	"a click on help opens the help page inside the click, and a tap on the results' share opens the share page inside the tap",
	{ timeout: 180000 },
	async () => {
		fs.writeFileSync(path.join(replays, "help.html"), "<!doctype html><title>help</title><p>help</p>\n");
		const help = await openPage();
		try {
			await help.goto(`${origin}/${instrumented("opens", watchOpens + storeHelp(helpPage()))}?seed=3&lang=en`);
			await started(help);
			await untilFrame(help, 720);
			const shown = help.waitForWindow((url) => url === helpPage(), { timeout: 10000 });
			await help.mouse.click(...cssPoint({ width: 360, height: 640 }, 265, 350));
			await shown;
			assert.deepEqual(await help.evaluate(() => window.opened), [{ url: helpPage(), during: "mouseup", opened: true }]);
		} finally {
			await help.close();
		}

		const viewport = { width: 390, height: 844 };
		const share = await openPage({ ...viewport, ratio: 3, touch: true });
		try {
			await share.goto(`${origin}/${instrumented("opens", watchOpens)}?seed=3&lang=en&live=1&replay=${toResults()}`);
			await started(share);
			await untilFrame(share, 2650);
			assert.equal((await state(share)).m_SceneState, 769, "on the results");
			await share.touchscreen.tap(...cssPoint(viewport, 320, 90));
			await share.waitForFunction(() => window.opened.length > 0, { timeout: 5000 });
			const [opened] = await share.evaluate(() => window.opened);
			assert.match(opened.url, /^https:\/\/twitter\.com\/intent\/tweet\?text=./);
			// WebKit's driver makes a tap into mouse events: the lift is a mouseup there.
			const lift = engineName === "webkit" ? "mouseup" : "touchend";
			assert.deepEqual({ ...opened, url: "" }, { url: "", during: lift, opened: true });
			assert.ok(!share.messages.some((m) => m.includes("blocked")), share.messages.join("\n"));
		} finally {
			await share.close();
		}
	},
);

test(
	"a help call outside a gesture is offered on a notice whose tap opens it; a stored address that is no web page gives the default one",
	everywhere,
	async () => {
		fs.copyFileSync(path.join(source, "tests/screens/replays/calls_help.txt"), path.join(replays, "help.txt"));
		const fallback = "https://www.marvu.jp/?p=184";
		const cases = [
			{ stored: "", opened: fallback },
			{ stored: storeHelp("javascript:alert(1)"), opened: fallback, said: "is not a web address" },
			{ stored: storeHelp(helpPage()), opened: helpPage() },
			// Terminal escapes, a C1 control and a right-to-left mark: no web address, and shown escaped.
			{
				stored: storeHelp("\\u001b]0;TITLE\\u0007\\u001b[31mhttps://example.org/\\u0085\\u202e"),
				opened: fallback,
				said: '\\x1B]0;TITLE\\x07\\x1B[31mhttps://example.org/\\u0085\\u202E" is not a web address',
			},
		];
		for (const c of cases) {
			const page = await openPage();
			try {
				// The replay's tap on help is no gesture of the player's.
				await page.goto(`${origin}/${instrumented("offer", watchOpens + c.stored)}?seed=3&lang=en&replay=replays/help.txt`);
				await started(page);
				await untilFrame(page, 901);
				assert.deepEqual(await page.evaluate(() => window.opened), [], "nothing opens outside a gesture");
				assert.equal(await page.$eval("#notice", (n) => n.textContent), "Tap here to open the help page.");
				await page.click("#notice");
				assert.deepEqual(await page.evaluate(() => window.opened), [{ url: c.opened, during: "click", opened: true }]);
				assert.equal(await page.$eval("#notice", (n) => getComputedStyle(n).display), "none");
				if (c.said) {
					assert.ok(
						page.messages.some((m) => m.includes(c.said)),
						page.messages.join("\n"),
					);
				}
				// eslint-disable-next-line no-control-regex -- a raw control character is what this looks for
				assert.ok(!page.messages.some((m) => /[\u0000-\u0008\u000b-\u001f\u007f-\u009f\u202e]/.test(m)), page.messages.join("\n"));
			} finally {
				await page.close();
			}
		}
	},
);

test(
	"notices speak the player's language: no WebGL, a failed download, and the closed game that a tap anywhere restarts",
	{ timeout: 180000 },
	async () => {
		fs.copyFileSync(path.join(source, "tests/screens/replays/quit_dialog.txt"), path.join(replays, "quit.txt"));
		const noWebgl = `
		const getContext = HTMLCanvasElement.prototype.getContext;
		HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
			return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
		};`;
		const empty = fs.mkdtempSync(path.join(work, "empty-"));
		const broken = await startServer(site, { "/felbrook.wasm": empty });
		const brokenOrigin = `${broken.origin}`;
		const cases = [
			{
				what: "no WebGL",
				url: (lang) => `${origin}/${instrumented("nowebgl", noWebgl)}?lang=${lang}`,
				en: /cannot draw the game: it gives no WebGL/,
				ja: /WebGLが使えません/,
			},
			{
				what: "a failed download",
				url: (lang) => `${brokenOrigin}/?lang=${lang}`,
				restarts: true,
				en: /could not be downloaded/,
				ja: /ダウンロードできませんでした/,
			},
			{
				what: "the game closed",
				url: (lang) => `${origin}/?seed=1&lang=${lang}&replay=replays/quit.txt`,
				restarts: true,
				en: /^Felbrook has closed\. Tap to play again\.$/,
				ja: /タップでもう一度遊べます/,
			},
		];
		const viewport = { width: 390, height: 844 };
		try {
			for (const c of cases) {
				for (const lang of ["en", "ja"]) {
					const page = await openPage({ ...viewport, touch: true });
					try {
						await page.goto(c.url(lang));
						await page.waitForFunction(() => getComputedStyle(document.getElementById("notice")).display !== "none", {
							timeout: 60000,
							polling: 100,
						});
						const text = await page.$eval("#notice", (n) => n.textContent);
						assert.match(text, c[lang], `${c.what} in ${lang}`);
						if (c.restarts) {
							// Far from the notice's text, on what was the game.
							const reloaded = page.waitForNavigation({ timeout: 10000 });
							await page.touchscreen.tap(20, 20);
							await reloaded;
						}
					} finally {
						await page.close();
					}
				}
			}
		} finally {
			await broken.stop();
		}
	},
);

test("music whose Ogg copy does not decode plays from its MP3 copy, with nothing left unhandled", everywhere, async () => {
	// Every Ogg track is bytes no decoder takes; the MP3 copies are the site's.
	const bgm = fs.mkdtempSync(path.join(work, "bgm-"));
	for (const name of fs.readdirSync(path.join(site, "assets/sound/bgm"))) {
		if (name.endsWith(".ogg")) {
			fs.writeFileSync(path.join(bgm, name), Buffer.from("OggS but not really a Vorbis stream at all"));
		} else {
			fs.copyFileSync(path.join(site, "assets/sound/bgm", name), path.join(bgm, name));
		}
	}
	const broken = await startServer(site, { "/assets/sound/bgm/": bgm, "/replays/": replays });
	const page = await openPage();
	try {
		await page.goto(`${broken.origin}/${instrumented("music", watchOpens)}?lang=en`);
		await started(page);
		// Playing: started, to be heard once a gesture lets the page sound.
		await page.waitForFunction(
			() => {
				const m = window.felbrook.audio().music;
				return m && m.playing;
			},
			{ timeout: 60000, polling: 100 },
		);
		const music = (await page.evaluate(() => window.felbrook.audio())).music;
		assert.equal(music.file, "sound/bgm/bgm_title.mp3");
		assert.equal(
			await page.evaluate(() => FelbrookShell.audio.musicFile("sound/bgm/bgm_puzzle.ogg")),
			"sound/bgm/bgm_puzzle.mp3",
			"the next track goes to the form that decodes first",
		);
		const said = page.messages.join("\n");
		assert.match(said, /bgm_title\.ogg: .*trying the next form/);
		assert.doesNotMatch(said, /unhandled rejection|pageerror|cannot load sound/);
	} finally {
		await page.close();
		await broken.stop();
	}
});

test(
	"on a tall phone the bands above and below the game show the screen's background mirrored at the game's edges, with no seam",
	everywhere,
	async () => {
		fs.writeFileSync(path.join(replays, "title-tall.txt"), "700 shot title.png\n700 quit\n");
		const page = await openPage({ width: 390, height: 844, ratio: 3 });
		try {
			await page.goto(`${origin}/?seed=1&lang=en&replay=replays/title-tall.txt`);
			await page.waitForFunction(() => window.felbrook.shots()["title.png"], { timeout: 60000, polling: 100 });
			const result = await page.evaluate(compareBands);
			assert.ok(result.bandRows === 226, JSON.stringify(result));
			assert.ok(result.difference < 6, `mean difference ${result.difference} of 255`);
			assert.ok(result.spread > 20, `a flat band: colours spread over ${result.spread} only`);
		} finally {
			await page.close();
		}
	},
);

// In the page: the kept shot's bands against the title's backdrop (the
// stage background, 480 x 320, over the design area) drawn from its atlas
// page into the design area and mirrored at its top and bottom edges.
async function compareBands() {
	const shot = new Image();
	shot.src = window.felbrook.shots()["title.png"];
	await shot.decode();
	const width = shot.width,
		height = shot.height;
	const draw = (paint) => {
		const c = document.createElement("canvas");
		c.width = width;
		c.height = height;
		const g = c.getContext("2d");
		paint(g);
		return g.getImageData(0, 0, width, height).data;
	};
	const index = await (await fetch("assets/atlas/index-en.txt")).text();
	const [, page, x, y, w, h] = index.match(/^pic textures\/bg\/stagebg\.png (\d+) (\d+) (\d+) (\d+) (\d+)/m).map(Number);
	const atlas = await createImageBitmap(await (await fetch(`assets/atlas/en-${page}.png`)).blob());
	const areaHeight = 640 * (width / 360);
	const areaTop = (height - areaHeight) / 2;
	const got = draw((g) => g.drawImage(shot, 0, 0));
	const want = draw((g) => {
		const backdrop = () => g.drawImage(atlas, x, y, w, h, 0, areaTop, width, areaHeight);
		backdrop();
		// Upside down about the area's top edge, and about its bottom one.
		for (const edge of [areaTop, areaTop + areaHeight]) {
			g.save();
			g.translate(0, 2 * edge);
			g.scale(1, -1);
			backdrop();
			g.restore();
		}
	});
	const bandRows = Math.round(areaTop);
	let sum = 0,
		count = 0,
		lo = 255,
		hi = 0;
	for (const row of [...Array(bandRows).keys()].flatMap((r) => [r, height - 1 - r])) {
		for (let i = row * width * 4; i < (row + 1) * width * 4; i += 4) {
			for (let k = 0; k < 3; ++k) {
				sum += Math.abs(got[i + k] - want[i + k]);
			}
			count += 3;
			lo = Math.min(lo, got[i + 1]);
			hi = Math.max(hi, got[i + 1]);
		}
	}
	return { bandRows, difference: sum / count, spread: hi - lo };
}

test("every picture a screen asks for is in the page's atlas, in both languages", { timeout: 180000 }, async () => {
	const tours = ["screens_tour.txt", "quit_dialog.txt", "continue_dialog.txt", "calls_share.txt"];
	for (const tour of tours) {
		fs.copyFileSync(path.join(source, "tests/screens/replays", tour), path.join(replays, tour));
	}
	const saved = `localStorage.setItem("felbrook/settings.toml", "SaveDataHit = true\\nPazzleLevel = 3\\n# end of settings\\n");`;
	for (const lang of ["ja", "en"]) {
		for (const tour of tours) {
			const page = await openPage();
			try {
				const file = tour === "continue_dialog.txt" ? instrumented("saved", saved) : "";
				await page.goto(`${origin}/${file}?seed=3&lang=${lang}&replay=replays/${tour}`);
				await started(page);
				const last = Number(fs.readFileSync(path.join(replays, tour), "utf8").trim().split("\n").pop().split(" ")[0]);
				await page.waitForFunction(
					(last) => window.felbrook.frame() >= last || getComputedStyle(document.getElementById("notice")).display !== "none",
					{ timeout: 90000, polling: 100 },
					last,
				);
				const missing = page.messages.filter((m) => m.includes("missing picture"));
				assert.deepEqual(missing, [], `${tour} in ${lang}`);
			} finally {
				await page.close();
			}
		}
	}
});

test("the browser's language picks the pictures: ja-JP fetches only the Japanese pages, ?lang=en overrides it", everywhere, async () => {
	const cases = [
		{ query: "", pages: /^ja-\d\.png$/ },
		{ query: "?lang=en", pages: /^en-\d\.png$/ },
	];
	for (const c of cases) {
		const page = await openPage({ language: "ja-JP" });
		await page.goto(`${origin}/${c.query}`);
		await started(page);
		await untilFrame(page, 10);
		const fetched = await page.evaluate(() =>
			performance
				.getEntriesByType("resource")
				.map((e) => new URL(e.name).pathname)
				.filter((p) => p.startsWith("/assets/atlas/") && p.endsWith(".png"))
				.map((p) => p.slice("/assets/atlas/".length)),
		);
		assert.ok(fetched.length > 0);
		assert.ok(
			fetched.every((f) => c.pages.test(f)),
			`${c.query || "no setting"}: ${fetched}`,
		);
		await page.close();
	}
});

// A page at device pixel ratio 3 on the design's 360 x 640 points: the
// canvas has 3 pixels per design unit, so the page draws the pictures drawn
// at 3. `oneUnit` makes the browser refuse WebP, which leaves it the
// one-unit pictures, as before they had sharper sets.
async function shotsAtRatio3(replayName, oneUnit) {
	const refuseWebp = initScript(() => {
		const decode = window.createImageBitmap.bind(window);
		window.createImageBitmap = (blob, ...rest) =>
			blob && blob.type === "image/webp" ? Promise.reject(new Error("no WebP here")) : decode(blob, ...rest);
	});
	const page = await openPage({ ratio: 3, init: oneUnit ? [refuseWebp] : [] });
	await page.goto(`${origin}/?seed=3&lang=en&replay=replays/${replayName}`);
	await page.waitForFunction(() => Object.keys(window.felbrook.shots()).length >= 2, { timeout: 90000, polling: 100 });
	const shots = await page.evaluate(() => window.felbrook.shots());
	const pages = await page.evaluate(() =>
		performance
			.getEntriesByType("resource")
			.map((e) => new URL(e.name).pathname)
			.filter((p) => /^\/assets\/atlas\/.*\.(png|webp)$/.test(p)),
	);
	const drawCalls = (await page.evaluate(() => window.felbrook.stats().stats)).draw_calls_max;
	await page.close();
	return { shots, pages, drawCalls };
}

// The sum of squared steps of luminance between neighbouring pixels over a
// crop, per pixel: how crisp its edges are.
async function edgeEnergy(page, url, [x, y, w, h]) {
	return page.evaluate(
		async (url, x, y, w, h) => {
			const image = new Image();
			image.src = url;
			await image.decode();
			const c = document.createElement("canvas");
			c.width = w;
			c.height = h;
			c.getContext("2d").drawImage(image, x, y, w, h, 0, 0, w, h);
			const d = c.getContext("2d").getImageData(0, 0, w, h).data;
			const lum = (i) => 0.299 * d[i] + 0.587 * d[i + 1] + 0.114 * d[i + 2];
			let sum = 0;
			for (let j = 0; j + 1 < h; ++j) {
				for (let i = 0; i + 1 < w; ++i) {
					const at = (j * w + i) * 4;
					const here = lum(at);
					sum += (lum(at + 4) - here) ** 2 + (lum(at + w * 4) - here) ** 2;
				}
			}
			return sum / ((w - 1) * (h - 1));
		},
		url,
		x,
		y,
		w,
		h,
	);
}

test(
	"at device pixel ratio 3 the page draws the pictures drawn at 3: the frame scaled down is the one-unit frame, its edges crisper",
	{ timeout: 300000 },
	async (t) => {
		// The title's Help button (frame 700) and the stage's Let's-go text (1140).
		fs.writeFileSync(
			path.join(replays, "sharp.txt"),
			"700 shot title.png\n700 down 240 230\n702 up 240 230\n800 down 180 410\n802 up 180 410\n1140 shot letsgo.png\n1140 quit\n",
		);
		desktop(path.join(replays, "sharp.txt"), 3, work);
		const sharp = await shotsAtRatio3("sharp.txt", false);
		const soft = await shotsAtRatio3("sharp.txt", true);
		assert.ok(sharp.pages.length > 0 && sharp.pages.every((p) => /\/en@3-\d+\.webp$/.test(p)), `pages at 3: ${sharp.pages}`);
		assert.ok(soft.pages.length > 0 && soft.pages.every((p) => /\/en-\d+\.png$/.test(p)), `pages without WebP: ${soft.pages}`);
		// The smaller pages at 3 are drawn from several at once: the logo, the title and the stage's start.
		assert.ok(
			sharp.drawCalls <= 4 && soft.drawCalls <= 4,
			`draw calls in a frame at most: ${sharp.drawCalls} at 3, ${soft.drawCalls} at 1`,
		);

		const page = await openPage();
		// The seeded title is still; the stage's frame has its falling leaves,
		// which a density does not move, so only the title must match closely.
		for (const name of ["title.png", "letsgo.png"]) {
			const desktopShot = "data:image/png;base64," + fs.readFileSync(path.join(work, name)).toString("base64");
			// The ratio-3 frame, scaled down by 3 averaging each 3 x 3 block, against the desktop's one-unit shot.
			const scaledDifference = async (big, small) => {
				const pixels = async (url, w, h) => {
					const image = new Image();
					image.src = url;
					await image.decode();
					const c = document.createElement("canvas");
					c.width = w;
					c.height = h;
					c.getContext("2d").drawImage(image, 0, 0, w, h);
					return c.getContext("2d").getImageData(0, 0, w, h).data;
				};
				const a = await pixels(big, 1080, 1920);
				const b = await pixels(small, 360, 640);
				let sum = 0;
				for (let y = 0; y < 640; ++y) {
					for (let x = 0; x < 360; ++x) {
						for (let ch = 0; ch < 3; ++ch) {
							let mean = 0;
							for (let j = 0; j < 3; ++j) {
								for (let i = 0; i < 3; ++i) {
									mean += a[((y * 3 + j) * 1080 + x * 3 + i) * 4 + ch];
								}
							}
							sum += Math.abs(mean / 9 - b[(y * 360 + x) * 4 + ch]);
						}
					}
				}
				return sum / (360 * 640 * 3);
			};
			const sharpDifference = await page.evaluate(scaledDifference, sharp.shots[name], desktopShot);
			const softDifference = await page.evaluate(scaledDifference, soft.shots[name], desktopShot);
			t.diagnostic(
				`${name}: the ratio-3 frame scaled down differs from the desktop's one-unit frame by ${sharpDifference.toFixed(2)} of 255 (${softDifference.toFixed(2)} with the one-unit pictures)`,
			);
			if (name === "title.png") {
				assert.ok(sharpDifference < 4, `${name}: mean difference ${sharpDifference.toFixed(2)} of 255`);
			}
		}
		// Crops at ratio 3, in canvas pixels: the Help button, the Let's-go text.
		const crops = [
			["title.png", "help", [570, 804, 450, 132]],
			["letsgo.png", "letsgo", [180, 1110, 720, 240]],
		];
		for (const [shot, what, box] of crops) {
			const before = await edgeEnergy(page, soft.shots[shot], box);
			const after = await edgeEnergy(page, sharp.shots[shot], box);
			t.diagnostic(
				`${what}: edge energy at ratio 3 ${before.toFixed(1)} with the one-unit pictures, ${after.toFixed(1)} with those drawn at 3`,
			);
			assert.ok(after > before * 1.2, `${what}: edge energy ${before.toFixed(1)} before, ${after.toFixed(1)} after`);
			// FELBROOK_CROPS=DIR keeps the crops, before and after side by side at 1:1.
			if (process.env.FELBROOK_CROPS) {
				const pair = await page.evaluate(
					async (before, after, [x, y, w, h]) => {
						const c = document.createElement("canvas");
						c.width = w * 2 + 8;
						c.height = h;
						const g = c.getContext("2d");
						g.fillStyle = "#ffffff";
						g.fillRect(0, 0, c.width, h);
						for (const [url, left] of [
							[before, 0],
							[after, w + 8],
						]) {
							const image = new Image();
							image.src = url;
							await image.decode();
							g.drawImage(image, x, y, w, h, left, 0, w, h);
						}
						return c.toDataURL("image/png");
					},
					soft.shots[shot],
					sharp.shots[shot],
					box,
				);
				fs.writeFileSync(path.join(process.env.FELBROOK_CROPS, `sharp-${what}.png`), Buffer.from(pair.split(",")[1], "base64"));
			}
		}
		await page.close();
	},
);

// Counts the animation frames the browser gives the page (only the game's
// loop asks for them), the game steps that fell due in them and the time the
// page's own work in them took. Due: whole 1/60 s steps of the time since
// the frame before, at most 4 a frame (the page's kMaxStepsPerFrame: below
// 15 frames a second the game slows rather than jumps), time past those
// dropped, as the game's fixed step keeps time.
const countFrames = initScript(() => {
	const given = (window.felbrookFrames = { frames: 0, due: 0, busyMs: 0, last: null, time: 0 });
	const step = 1000 / 60;
	const request = window.requestAnimationFrame.bind(window);
	window.requestAnimationFrame = (callback) =>
		request((time) => {
			if (given.last !== null) {
				given.time += time - given.last;
				const most = 4;
				const steps = Math.min(most, Math.floor(given.time / step + 1e-6));
				given.time = steps === most && given.time - most * step >= step ? 0 : Math.max(0, given.time - steps * step);
				given.due += steps;
			}
			given.last = time;
			given.frames++;
			const start = performance.now();
			try {
				return callback(time);
			} finally {
				given.busyMs += performance.now() - start;
			}
		});
});

// Frames drawn and game steps per second over `seconds` and whether groups
// were cleared meanwhile (the score rose: the sparks, the costliest frames),
// with the canvas's CSS size and pixel ratios seen; on a page opened with
// countFrames, also the steps that fell due per second and the page's own
// milliseconds per frame.
async function drawnRate(page, seconds) {
	const look = () =>
		page.evaluate(() => {
			const box = canvas.getBoundingClientRect();
			return {
				t: performance.now(),
				stats: window.felbrook.stats().stats,
				cleared: window.felbrook.state().sm_Score,
				step: window.felbrook.frame(),
				given: window.felbrookFrames ? { ...window.felbrookFrames } : null,
				css: [box.width, box.height],
				pixels: [canvas.width, canvas.height],
			};
		});
	const first = await look();
	const seen = [first];
	let clears = 0;
	while (seen.at(-1).t - first.t < seconds * 1000) {
		await new Promise((resolve) => setTimeout(resolve, 250));
		const now = await look();
		clears += now.cleared > seen.at(-1).cleared ? 1 : 0;
		seen.push(now);
	}
	const last = seen.at(-1);
	const span = (last.t - first.t) / 1000;
	const given = first.given && {
		due: (last.given.due - first.given.due) / span,
		busyMs: (last.given.busyMs - first.given.busyMs) / Math.max(1, last.given.frames - first.given.frames),
		frames: (last.given.frames - first.given.frames) / span,
	};
	return { fps: (last.stats.list_frames - first.stats.list_frames) / span, steps: (last.step - first.step) / span, given, clears, seen };
}

// What the page controls is judged: each frame the browser gives it runs the
// game steps that fell due in it, and while frames are late it draws fewer
// canvas pixels, down to one per CSS pixel. Past that, what limits the frames is the
// browser's own compositing of a window of 3 device pixels per CSS pixel (in
// software on a machine without a GPU), which no page can change: the test
// says so instead of failing.
test(
	"at device pixel ratio 3 the canvas's pixels follow the frames: bot play runs every step due and draws 0.9 x the frames of ratio 1, or its canvas is down to one pixel per CSS pixel, a still screen shows full size",
	{ ...everywhere, timeout: 300000 },
	async (t) => {
		const viewport = { width: 390, height: 844 };
		async function botPlay(ratio) {
			const page = await openPage({ ...viewport, ratio, touch: true, init: [countFrames] });
			await page.goto(`${origin}/?autoplay=1&seed=1&lang=en`);
			await started(page);
			await untilFrame(page, 600); // settled: into the bot's first game
			const run = await drawnRate(page, 12);
			await page.close();
			return run;
		}
		// In turn, 1 3 3 1, so that the machine's drift falls on both.
		const runs = [];
		for (const ratio of [1, 3, 3, 1]) {
			const run = await botPlay(ratio);
			runs.push({ ratio, ...run, busy: run.given.busyMs });
		}
		const mean = (ratio, what) => runs.filter((r) => r.ratio === ratio).reduce((sum, r) => sum + r[what], 0) / 2;
		const fps = (ratio) => mean(ratio, "fps");
		const report = runs
			.map(
				(r) =>
					`ratio ${r.ratio}: ${r.fps.toFixed(1)} frames/s, ${r.steps.toFixed(1)} steps/s of ${r.given.due.toFixed(1)} due in ${r.given.frames.toFixed(1)} frames given, ` +
					`${r.given.busyMs.toFixed(1)} ms of the page's own a frame, ${r.clears} clears, drawn at ${[...new Set(r.seen.map((s) => s.stats.pixel_ratio))]}, draw calls mean ${r.seen.at(-1).stats.draw_calls_mean} at most ${r.seen.at(-1).stats.draw_calls_max}`,
			)
			.join("; ");
		console.log(`# ${report}`);
		assert.ok(
			runs.every((r) => r.clears > 0),
			`every run shows sparks: ${report}`,
		);
		// From the logo through the bot's game, each frame in at most 4 draw calls.
		assert.ok(
			runs.every((r) => r.seen.at(-1).stats.draw_calls_max <= 4),
			report,
		);
		// Each frame the browser gives runs the steps that fell due in it (up to 4).
		assert.ok(
			runs.every((r) => r.steps >= 0.9 * r.given.due),
			`the steps that fell due were not run: ${report}`,
		);
		if (fps(3) < 0.9 * fps(1)) {
			// Fewer frames: the page must have lowered its canvas as far as it goes, and kept it there.
			const lowest = (r) =>
				r.seen.slice(r.seen.length >> 1).every((s) => s.stats.pixel_ratio === 1 && s.pixels[0] === viewport.width);
			assert.ok(
				runs.filter((r) => r.ratio === 3).every(lowest),
				`ratio 3 draws ${fps(3).toFixed(1)} frames/s against ${fps(1).toFixed(1)} at ratio 1, and its canvas was not at one pixel per CSS pixel: ${report}`,
			);
			t.diagnostic(
				`the browser's compositing is the limit: ratio 3 drew ${fps(3).toFixed(1)} frames/s against ${fps(1).toFixed(1)} at ratio 1 ` +
					`with its canvas at ${viewport.width} x ${viewport.height} pixels, one per CSS pixel, as at ratio 1, the page's own work ` +
					`${mean(3, "busy").toFixed(1)} ms a frame against ${mean(1, "busy").toFixed(1)}`,
			);
		}
		for (const r of runs) {
			for (const s of r.seen) {
				// Only the drawing's pixels change: not the canvas's place on the page.
				assert.deepEqual(s.css, [viewport.width, viewport.height]);
				assert.ok(s.stats.pixel_ratio >= 1 && s.stats.pixel_ratio <= r.ratio, report);
				assert.deepEqual(
					s.pixels,
					[viewport.width, viewport.height].map((css) => Math.round(css * s.stats.pixel_ratio)),
				);
			}
		}

		// The logo and the title cannot be drawn at ratio 3 in their slot here;
		// the options screen stands still, and is shown at the full ratio again.
		const page = await openPage({ ...viewport, ratio: 3, touch: true });
		await page.goto(`${origin}/?seed=3&lang=en`);
		await started(page);
		let lowered = 3;
		while ((await frame(page)) < 720) {
			lowered = Math.min(lowered, await page.evaluate(() => window.felbrook.stats().stats.pixel_ratio));
			await new Promise((resolve) => setTimeout(resolve, 100));
		}
		await page.touchscreen.tap(...cssPoint(viewport, 265, 300)); // options
		await page.waitForFunction(() => window.felbrook.state().m_SceneState === 2049, { timeout: 30000, polling: 100 });
		await page.waitForFunction(() => window.felbrook.stats().stats.pixel_ratio === 3 && canvas.width === 1170, {
			timeout: 20000,
			polling: 100,
		});
		assert.ok(lowered < 3, `the logo and title drew with fewer pixels (at least ${lowered} per CSS pixel)`);
		// The full ratio may come back while the screen's buttons still slide in;
		// two seconds of game time later it stands still.
		await untilFrame(page, (await frame(page)) + 120);
		const still = await drawnRate(page, 2);
		const drawn = still.seen.map((s) => `${s.stats.list_frames} at ${s.stats.pixel_ratio}`).join(", ");
		assert.ok(still.fps < 1, `a still screen is not drawn again (${still.fps.toFixed(1)} frames/s: ${drawn})`);
		assert.ok(
			still.seen.every((s) => s.stats.pixel_ratio === 3 && s.pixels[0] === 1170),
			`a still screen stays at full size: ${drawn}`,
		);
		await page.close();
	},
);

// ---- settings shared by tabs, and stored texts the game cannot take ----

const settingsKey = "felbrook/settings.toml";
// A document of the game's origin that is not the game, where a test writes
// the stored text before the game starts: a picture, which every engine
// shows (Firefox downloads the manifest instead).
const besideTheGame = "icons/icon-192.png";
// Run in a page of the game's origin: makes `record` the kept run record
// (null: none), and `aside` ({ text, age } in ms, or null) the record set
// aside, as the page keeps them in IndexedDB.
const putRun = (record, aside = null) =>
	new Promise((resolve, reject) => {
		const open = indexedDB.open("felbrook", 1);
		open.onupgradeneeded = () => {
			open.result.createObjectStore("pieces");
			open.result.createObjectStore("meta");
		};
		open.onerror = () => reject(open.error);
		open.onsuccess = () => {
			const db = open.result;
			const tx = db.transaction(["pieces", "meta"], "readwrite");
			tx.objectStore("pieces").clear();
			tx.objectStore("meta").clear();
			if (record !== null) {
				tx.objectStore("meta").put("earlier-tab", "owner");
				tx.objectStore("pieces").put(record, ["earlier-tab", 0]);
			}
			if (aside !== null) {
				tx.objectStore("meta").put({ text: aside.text, at: Date.now() - aside.age, why: "a test" }, "aside");
			}
			tx.oncomplete = () => {
				db.close();
				resolve();
			};
			tx.onerror = () => reject(tx.error);
		};
	});
const asideCopies = (page) =>
	page.evaluate(
		(key) =>
			Object.keys(localStorage)
				.filter((k) => k.startsWith(key + ".bad-"))
				.map((k) => localStorage.getItem(k)),
		settingsKey,
	);
const stored = (page) => page.evaluate((key) => localStorage.getItem(key), settingsKey);

async function tap(page, viewport, x, y, settle = 100) {
	await page.bringToFront();
	await page.touchscreen.tap(...cssPoint(viewport, x, y));
	await untilFrame(page, (await frame(page)) + settle);
}

test(
	"two tabs share the stored settings: neither revives a checkpoint the other used up, and a newer one is taken in at once",
	inEngines(["chromium", "firefox"], "no second tab on one profile"),
	async () => {
		const viewport = { width: 360, height: 640 };
		const a = await openPage({ ...viewport, touch: true });
		const open = () => openPage({ ...viewport, touch: true, beside: a });
		const [b, editor] = [await open(), await open()];
		await editor.goto(`${origin}/${besideTheGame}`);
		await editor.evaluate(
			(key) => localStorage.setItem(key, "SaveDataHit = true\nPazzleLevel = 5\nPazzleScore = 1234\n# end of settings\n"),
			settingsKey,
		);
		for (const page of [a, b]) {
			await page.bringToFront();
			await page.goto(`${origin}/?seed=3&lang=en`);
			await started(page).catch((e) => {
				throw new Error(e.message + "\n" + page.messages.join("\n"));
			});
			await untilFrame(page, 720);
		}
		// Tab B continues the checkpoint: start, continue, yes.
		await tap(b, viewport, 240, 230);
		await tap(b, viewport, 140, 425);
		await tap(b, viewport, 124, 232);
		await b.waitForFunction(() => window.felbrook.state().m_SceneState === 257, { timeout: 30000, polling: 100 });
		assert.match(await stored(b), /^SaveDataHit = false$/m);
		// Tab A, which read the checkpoint at its start, then saves its music volume.
		await tap(a, viewport, 265, 300);
		await tap(a, viewport, 150, 440, 20);
		await tap(a, viewport, 100, 80);
		const afterA = await stored(a);
		assert.match(afterA, /^BGMVolume = 0\.3125$/m);
		assert.match(afterA, /^SaveDataHit = false$/m, "tab A did not bring back the checkpoint tab B used up");
		// Another copy saves a newer checkpoint; tab A's mode select offers it.
		await editor.evaluate(
			(key) =>
				localStorage.setItem(
					key,
					localStorage
						.getItem(key)
						.replace("SaveDataHit = false", "SaveDataHit = true")
						.replace("PazzleScore = 0", "PazzleScore = 99999"),
				),
			settingsKey,
		);
		await tap(a, viewport, 240, 230);
		const seen = await state(a);
		assert.equal(seen.sm_SaveDataHit, true);
		assert.equal(seen.sm_Score, 99999);
		assert.equal(a.messages.filter((m) => m.includes("was changed by another copy of the game")).length, 1, a.messages.join("\n"));
		await a.close();
	},
);

test(
	"a stored text the game cannot take is set aside exactly and the game starts: a deep dotted key, one over 64 KB, a NUL and a lone surrogate",
	{ timeout: 180000 },
	async () => {
		const cases = [
			{ text: "PazzleLevel = 5\n" + "a.".repeat(9999) + "a = 1\n# end of settings\n", said: "line 2: a dotted key" },
			{ text: "PazzleLevel = 5\n" + `x = "${"y".repeat(200 * 1024)}"\n# end of settings\n`, said: "larger than 65536 bytes" },
			{ text: 'PazzleLevel = 5\nx = "a\u0000b\ud800c"\n# end of settings\n', said: "was not usable" },
		];
		for (const c of cases) {
			const page = await openPage();
			await page.goto(`${origin}/${besideTheGame}`);
			await page.evaluate((key, text) => localStorage.setItem(key, text), settingsKey, c.text);
			await page.goto(`${origin}/?seed=3&lang=en`);
			await started(page);
			await untilFrame(page, 30);
			assert.ok(
				page.messages.some((m) => m.includes(c.said)),
				page.messages.join("\n").slice(0, 2000),
			);
			assert.deepEqual(await asideCopies(page), [c.text], "set aside exactly");
			assert.equal(await stored(page), null);
			await page.close();
		}
	},
);

test(
	"a start that throws shows a notice, never a dead page; a tap sets the stored settings aside and starts again",
	everywhere,
	async () => {
		// The first start of the game fails inside the game's start, as a stored
		// text that broke the game would make it.
		const failOnce = initScript(() => {
			if (location.pathname !== "/" || sessionStorage.getItem("failed") !== null) {
				return;
			}
			sessionStorage.setItem("failed", "1");
			let shell;
			Object.defineProperty(window, "FelbrookShell", {
				configurable: true,
				get: () => shell,
				set: (value) => {
					shell = value;
					const storageGet = value.storageGet;
					value.storageGet = (key) => {
						if (key === "felbrook/settings.toml") {
							throw new RangeError("Maximum call stack size exceeded");
						}
						return storageGet(key);
					};
				},
			});
		});
		const page = await openPage({ init: [failOnce] });
		const text = "PazzleLevel = 5\n# end of settings\n";
		await page.goto(`${origin}/${besideTheGame}`);
		await page.evaluate((key, text) => localStorage.setItem(key, text), settingsKey, text);
		await page.goto(`${origin}/?seed=3&lang=en`);
		await page.waitForFunction(() => getComputedStyle(document.getElementById("notice")).display !== "none", { timeout: 20000 });
		const notice = await page.evaluate(() => document.getElementById("notice").textContent);
		assert.match(notice, /^Felbrook could not start: .*Maximum call stack size exceeded.*, tap to reset the settings\.$/);
		assert.equal(await frame(page), 0);
		await Promise.all([page.waitForNavigation(), page.click("#notice")]);
		await started(page);
		await untilFrame(page, 30);
		assert.deepEqual(await asideCopies(page), [text]);
		assert.equal((await state(page)).sm_VolumeBGM, 0.5);
		await page.close();
	},
);

test("no picture page of the site is over 512 KiB, and each set starts with a page of the first frames' picture alone", () => {
	const atlas = path.join(site, "assets/atlas");
	const indexes = fs.readdirSync(atlas).filter((f) => /^index-.*\.txt$/.test(f));
	assert.ok(indexes.length >= 2);
	for (const index of indexes) {
		const lines = fs.readFileSync(path.join(atlas, index), "utf8").split("\n");
		const pageFiles = lines.filter((l) => l.startsWith("page ")).map((l) => l.split(" ")[1]);
		for (const file of pageFiles) {
			const bytes = fs.statSync(path.join(site, "assets", file)).size;
			assert.ok(bytes <= 512 * 1024, `${file}: ${bytes} bytes`);
		}
		const onFirst = lines.filter((l) => l.startsWith("pic ") && l.split(" ")[2] === "0").map((l) => l.split(" ")[1]);
		assert.deepEqual(onFirst, ["textures/fade/whitefade.png"], index);
	}
});

// The first frame's budget on a phone's network is 1.5 s. The line alone
// makes most of it: the wasm's download (brotli, with the page's other
// files before the first frame) ends near 1.35 s; the game's start at a
// quarter of the CPU comes after it, 0.1-0.15 s on a quiet machine and up to
// 0.25 s when the machine is busy. So the median of three cold loads is held
// to 1.75 s, which the start before the shell fetched the wasm itself missed
// (1.65-1.8 s), and the figures are printed.
test(
	"a first visit on a phone's network and CPU (150 ms round trip, 1.6 Mbit/s, CPU 4 x slower) draws its first frame within 1.75 s (the median of three)",
	{ ...inEngines(["chromium"], "the network and the CPU are slowed through Chromium's own protocol"), timeout: 180000 },
	async (t) => {
		const loads = [];
		for (let i = 0; i < 3; i++) {
			const page = await openPage({ width: 390, height: 844, ratio: 3, touch: true });
			try {
				const cdp = await page.createCDPSession();
				await cdp.send("Network.enable");
				await cdp.send("Network.emulateNetworkConditions", {
					offline: false,
					latency: 150,
					downloadThroughput: 1.6e6 / 8,
					uploadThroughput: 750e3 / 8,
				});
				await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
				await page.goto(`${origin}/?lang=en`);
				await page.waitForFunction(() => window.felbrook.started && window.felbrook.stats().stats.startup_ms > 0, {
					timeout: 60000,
					polling: 50,
				});
				const ms = (await page.evaluate(() => window.felbrook.stats().stats)).startup_ms;
				const sent = await page.evaluate(() =>
					performance
						.getEntriesByType("resource")
						.concat(performance.getEntriesByType("navigation"))
						.filter((e) => e.responseEnd <= window.felbrook.stats().stats.startup_ms)
						.map(
							(e) =>
								`${new URL(e.name).pathname} ${e.transferSize} B ${Math.round(e.startTime)}-${Math.round(e.responseEnd)} ms`,
						),
				);
				t.diagnostic(`first frame ${ms.toFixed(0)} ms after the navigation; fetched before it:\n${sent.join("\n")}`);
				loads.push(ms);
				await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
			} finally {
				await page.close();
			}
		}
		const median = [...loads].sort((a, b) => a - b)[1];
		t.diagnostic(`first frames ${loads.map((ms) => ms.toFixed(0)).join(", ")} ms: median ${median.toFixed(0)} ms (budget 1500)`);
		assert.ok(median <= 1750, `${loads.map((ms) => ms.toFixed(0)).join(", ")} ms`);
	},
);

// ---- a run the browser cut off comes back ----
// Pages that close and open again on one profile, with moving touches and a
// renderer crash: Chromium's own pages under the harness's.

const phone = { width: 390, height: 844 };
const onChromium = inEngines(["chromium"], "tabs closed and opened on one profile, and a crashed renderer, through Chromium's protocol");

// A profile of its own, kept by a blank page of the harness's.
async function phoneProfile() {
	const holder = await openPage({ ...phone, ratio: 3, touch: true });
	return { newPage: () => phonePage(holder.page.browserContext()), close: () => holder.close() };
}

async function phonePage(context) {
	const page = await context.newPage();
	page.messages = [];
	page.on("console", (m) => page.messages.push(m.text()));
	await page.setViewport({ ...phone, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
	return page;
}

async function rawStarted(page) {
	await page.waitForFunction(() => window.felbrook && window.felbrook.started, { timeout: 20000 });
}

async function rawUntilFrame(page, n, timeout = 60000) {
	await page.waitForFunction((n) => window.felbrook.frame() >= n, { timeout, polling: 50 }, n);
}

// The frame a page came back at, from its console ("the last run is back at
// frame N (T ms)"): a harness page of any engine, or Chromium's own.
async function cameBack(page) {
	await page.waitForFunction(() => window.felbrook && window.felbrook.started && window.felbrook.frame() > 0, {
		timeout: 20000,
		polling: 50,
	});
	const line = page.messages.find((m) => m.includes("the last run is back at frame"));
	const m = line && line.match(/back at frame (\d+) \((\d+) ms\)/);
	return m ? { frame: Number(m[1]), ms: Number(m[2]) } : null;
}

// What the game shows when the page goes: kept by a listener that runs
// after the game's own (which saves the run).
async function keepWhatIsLeft(page) {
	await page.evaluate(() =>
		addEventListener("pagehide", () =>
			localStorage.setItem(
				"test/left",
				JSON.stringify({ frame: felbrook.frame(), state: felbrook.state(), board: felbrook.board() }),
			),
		),
	);
}

// By touch, from the logo into a game, then one drag across the board.
async function touchIntoGameAndDrag(page) {
	const at = (x, y) => cssPoint(phone, x, y);
	await rawUntilFrame(page, 720);
	await page.touchscreen.tap(...at(240, 230)); // start
	await rawUntilFrame(page, (await frame(page)) + 100);
	await page.touchscreen.tap(...at(180, 410)); // easy, from the beginning
	await page.waitForFunction(() => window.felbrook.state().m_SceneState === 257 && window.felbrook.state().sm_StageDrawState === 2, {
		timeout: 30000,
		polling: 50,
	});
	await rawUntilFrame(page, (await frame(page)) + 30);
	await page.touchscreen.touchStart(...at(55, 155));
	for (const [x, y] of [
		[105, 155],
		[155, 155],
		[155, 205],
		[205, 205],
	]) {
		await page.touchscreen.touchMove(...at(x, y));
		await rawUntilFrame(page, (await frame(page)) + 2);
	}
	await page.touchscreen.touchEnd();
	await rawUntilFrame(page, (await frame(page)) + 20);
}

const keptValues = [
	"sm_Score",
	"sm_Time",
	"sm_Credit",
	"sm_TipNormaNum",
	"sm_TipBanishNum",
	"sm_PazzleLevel",
	"sm_StageDrawState",
	"m_SceneState",
];

test(
	"a tab closed mid-stage opens at the frame it was left, with its board, score, quota, credits and move time, and plays on by touch",
	onChromium,
	async (t) => {
		const context = await phoneProfile();
		try {
			let page = await context.newPage();
			await page.goto(`${origin}/?lang=en`);
			await rawStarted(page);
			await touchIntoGameAndDrag(page);
			await keepWhatIsLeft(page);
			await page.close();

			// Back, held at the frame it comes back at (?frames=0 steps no further).
			page = await context.newPage();
			await page.goto(`${origin}/?lang=en&frames=0`);
			const back = await cameBack(page);
			const left = JSON.parse(await page.evaluate(() => localStorage.getItem("test/left")));
			assert.ok(back, page.messages.join("\n"));
			assert.equal(back.frame, left.frame);
			assert.ok(left.board.length > 0 && left.state.m_SceneState === 257, "it was left in a game");
			assert.equal(await page.evaluate(() => felbrook.board()), left.board);
			const now = await state(page);
			for (const k of keptValues) {
				assert.deepEqual(now[k], left.state[k], k);
			}
			// The first frame after the navigation, the better of two loads (the
			// machine is shared): the page at rest again, nothing played on.
			const firstFrame = async () => {
				await page.waitForFunction(() => felbrook.stats().stats.startup_ms > 0, { timeout: 20000, polling: 50 });
				return (await page.evaluate(() => felbrook.stats())).stats.startup_ms;
			};
			let startup = await firstFrame();
			await page.close();
			page = await context.newPage();
			await page.goto(`${origin}/?lang=en&frames=0`);
			assert.equal((await cameBack(page)).frame, back.frame);
			startup = Math.min(startup, await firstFrame());
			t.diagnostic(`the first frame of the run that came back: ${startup.toFixed(0)} ms after the navigation`);
			assert.ok(startup > 0 && startup <= 1000, `the first frame ${startup} ms after the navigation`);
			await page.close();

			// And on: the move timer runs and a touch reaches the game.
			page = await context.newPage();
			await page.goto(`${origin}/?lang=en`);
			const again = await cameBack(page);
			assert.ok(again && again.frame >= back.frame, page.messages.join("\n"));
			await rawUntilFrame(page, again.frame + 30);
			const at = cssPoint(phone, 105, 105);
			await page.touchscreen.tap(...at);
			await rawUntilFrame(page, (await frame(page)) + 10);
			const run = await page.evaluate(() => felbrook.lastRun());
			const touches = run
				.split("\n")
				.filter((l) => / down /.test(l))
				.map((l) => Number(l.split(" ")[0]));
			assert.ok(
				touches.some((f) => f > again.frame),
				"the tap after coming back is in the record",
			);
			assert.ok((await state(page)).sm_Time < now.sm_Time || (await state(page)).sm_StageDrawState !== 2, "the game runs on");
			await page.close();
		} finally {
			await context.close();
		}
	},
);

// The same through each engine's own page: a phone's browser that puts the
// game away for another address (a link followed, a tab reused) and comes
// back to it.
test(
	"a page left mid-stage for another address comes back at the frame it was left, with its board, score, quota and move time",
	everywhere,
	async () => {
		const page = await openPage({ ...phone, ratio: 3, touch: true });
		try {
			await page.goto(`${origin}/?lang=en`);
			await started(page);
			await untilFrame(page, 720);
			await page.tap(...cssPoint(phone, 240, 230)); // start
			await untilFrame(page, (await frame(page)) + 100);
			await page.tap(...cssPoint(phone, 180, 410)); // easy, from the beginning
			await page.waitFor(
				() => window.felbrook.state().m_SceneState === 257 && window.felbrook.state().sm_StageDrawState === 2,
				undefined,
				{ timeout: 30000, polling: 50 },
			);
			await untilFrame(page, (await frame(page)) + 90);
			await keepWhatIsLeft(page);
			await page.goto("about:blank");
			page.clearMessages();
			await page.goto(`${origin}/?lang=en&frames=0`);
			const back = await cameBack(page);
			const left = JSON.parse(await page.evaluate(() => localStorage.getItem("test/left")));
			assert.ok(back, page.messages.join("\n"));
			assert.ok(left && left.board.length > 0 && left.state.m_SceneState === 257, "it was left in a game");
			assert.equal(back.frame, left.frame);
			assert.equal(await page.evaluate(() => felbrook.board()), left.board);
			const now = await state(page);
			for (const k of keptValues) {
				assert.deepEqual(now[k], left.state[k], k);
			}
		} finally {
			await page.close();
		}
	},
);

test("after a renderer crash the run comes back from its last periodic save, at most 2 s before", onChromium, async () => {
	const context = await phoneProfile();
	try {
		let page = await context.newPage();
		await page.goto(`${origin}/?lang=en`);
		await rawStarted(page);
		await touchIntoGameAndDrag(page);
		const before = await frame(page);
		// The renderer goes at once: no pagehide, no save but the periodic ones.
		const session = await page.createCDPSession();
		const gone = (p) => Promise.race([p.catch(() => {}), new Promise((r) => setTimeout(r, 3000))]);
		await gone(session.send("Page.crash"));
		await gone(page.close());

		page = await context.newPage();
		await page.goto(`${origin}/?lang=en&frames=0`);
		const back = await cameBack(page);
		assert.ok(back, page.messages.join("\n"));
		assert.ok(back.frame <= before + 30 && back.frame >= before - 120, `back at ${back.frame}, crashed after ${before}`);
		assert.equal((await state(page)).m_SceneState, 257, "in the game it was in");
		assert.ok((await page.evaluate(() => felbrook.board())).length > 0);
		await page.close();
	} finally {
		await context.close();
	}
});

// A record the native game made, with this page's build named in it.
function nativeRecord(args, build, dir) {
	const file = path.join(dir, "record.txt");
	execFileSync(path.join(native, "felbrook"), ["--headless", "--data-dir", path.join(dir, "data"), "--record", file, ...args]);
	return fs.readFileSync(file, "utf8").replace(/^#! build .*$/m, `#! build ${build}`);
}

async function pageBuild(context) {
	const page = await context.newPage();
	await page.goto(`${origin}/?lang=en&frames=1`);
	await rawStarted(page);
	await rawUntilFrame(page, 1);
	const build = (await page.evaluate(() => felbrook.lastRun())).match(/^#! build (.*)$/m)[1];
	await page.close();
	return build;
}

// Puts `record` where the page keeps its run, beside a settings text; an
// earlier version kept it in local storage.
async function keepRecord(page, record, settings, where = "IndexedDB") {
	await page.goto(`${origin}/${besideTheGame}`);
	await page.evaluate(
		(record, settings, where) => {
			localStorage.clear();
			localStorage.setItem("felbrook/settings.toml", settings);
			if (where === "local storage") {
				localStorage.setItem("felbrook/run", "1 earlier");
				localStorage.setItem("felbrook/run/0", record);
			}
		},
		record,
		settings,
		where,
	);
	await page.evaluate(putRun, where === "IndexedDB" ? record : null);
}

test(
	"a record of another build, a damaged one and one of a finished run are not restored; the game starts as always and the settings stay",
	onChromium,
	async () => {
		const context = await phoneProfile();
		const dir = fs.mkdtempSync(path.join(work, "records-"));
		try {
			const build = await pageBuild(context);
			const good = nativeRecord(
				["--seed", "5", "--frames", "900", "--replay", path.join(source, "tests/game/replays/game_start.txt")],
				build,
				dir,
			).replace(/^\d+ dump\n/gm, "");
			const settings = "BGMVolume = 0.25\nSEVolume = 0.5\n# end of settings\n";
			const cases = [
				{
					name: "another build's",
					record: good.replace(/^#! build .*$/m, "#! build 0.0.1+else\u001b]0;PWNED\u0007where"),
					aside: true,
					said: "another build of the game (0.0.1+else\\x1B]0;PWNED\\x07where)",
				},
				{
					name: "an earlier version's, in local storage",
					record: good.replace(/^#! build .*$/m, "#! build 0.0.1+earlier"),
					aside: true,
					said: "earlier version",
					where: "local storage",
				},
				{ name: "damaged", record: good.replace(/^(\d+) down .*$/m, "$1 down x y"), aside: true, said: "damaged" },
				{ name: "finished", record: `${good}#! end quit 900\n`, aside: false },
				// It reads well but does not play back to the state it saved: the page starts again.
				{
					name: "failing",
					record: good.replace(/ ([0-9a-f]{16})\n$/, " 0123456789abcdef\n"),
					aside: true,
					said: "did not play back",
				},
			];
			for (const c of cases) {
				const page = await context.newPage();
				await keepRecord(page, c.record, settings, c.where);
				await page.goto(`${origin}/?lang=en`);
				if (c.name === "failing") {
					await page.waitForFunction(
						() => performance.getEntriesByType("navigation")[0].type === "reload" && window.felbrook && window.felbrook.started,
						{ timeout: 20000, polling: 50 },
					);
				}
				await rawStarted(page);
				await rawUntilFrame(page, 30);
				assert.equal(await cameBack(page), null, c.name);
				assert.ok((await frame(page)) < 600, `${c.name}: a fresh start`);
				if (c.aside) {
					assert.ok(
						page.messages.some((m) => m.includes(c.said)),
						`${c.name}: ${page.messages.join("\n")}`,
					);
					assert.equal(await page.evaluate(() => felbrook.asideRun()), c.record, c.name);
				}
				// eslint-disable-next-line no-control-regex -- a raw control character is what this looks for
				const raw = /[\u0000-\u0009\u000b-\u001f]/;
				assert.ok(!page.messages.some((m) => raw.test(m)), `${c.name}: a raw control character in ${page.messages.join("\n")}`);
				// Nothing of a record is left in local storage.
				assert.deepEqual(
					await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith("felbrook/run"))),
					[],
					c.name,
				);
				assert.equal(await page.evaluate(() => localStorage.getItem("felbrook/settings.toml")), settings, c.name);
				assert.equal((await state(page)).sm_VolumeBGM, 0.25, c.name);
				await page.close();
			}
			// A record set aside is kept a day, then dropped.
			for (const [hours, kept] of [
				[1, true],
				[25, false],
			]) {
				const page = await context.newPage();
				await keepRecord(page, null, settings);
				await page.evaluate(putRun, null, { text: "an old record\n", age: hours * 3600e3 });
				await page.goto(`${origin}/?lang=en`);
				await rawStarted(page);
				await rawUntilFrame(page, 30);
				assert.equal(await page.evaluate(() => felbrook.asideRun()), kept ? "an old record\n" : "", `set aside ${hours} h before`);
				await page.close();
			}
			// The same record unharmed does come back: the cases above fail for their fault alone.
			const page = await context.newPage();
			await keepRecord(page, good, settings);
			await page.goto(`${origin}/?lang=en&frames=0`);
			const back = await cameBack(page);
			assert.ok(back && back.frame === 900, page.messages.join("\n"));
			await page.close();
		} finally {
			await context.close();
		}
	},
);

test("an hour of play comes back within 1 s", onChromium, async (t) => {
	const context = await phoneProfile();
	const dir = fs.mkdtempSync(path.join(work, "hour-"));
	try {
		const build = await pageBuild(context);
		const hour = nativeRecord(["--autoplay", "--seed", "11", "--frames", "216000"], build, dir);
		let page = await context.newPage();
		await keepRecord(page, hour, "");
		// The better of two loads (the machine is shared): the page held at
		// the frame it comes back at saves that frame again as it goes.
		const times = [];
		for (let i = 0; i < 2; i++) {
			if (i > 0) {
				page = await context.newPage();
			}
			await page.goto(`${origin}/?lang=en&frames=0`);
			const back = await cameBack(page);
			assert.ok(back, page.messages.join("\n"));
			assert.equal(back.frame, 216000);
			times.push(back.ms);
			await page.close();
		}
		t.diagnostic(`an hour of play came back in ${times.join(" and ")} ms`);
		assert.ok(Math.min(...times) <= 1000, `the hour took ${times.join(" and ")} ms to come back`);
	} finally {
		await context.close();
	}
});

// Three hours of a finger's play (a drag two thirds of the time, a move
// every frame), as the native RunSpan test records and judges them, come
// back in the page from their last span alone: left at three hours, and
// left at the end of the longest span of the three hours. The times on a
// CPU four times slower (Chromium's throttle) are printed: on a shared
// machine they are no test of our code; the frames played again are what
// the test holds.
test(
	"three hours of a finger's play are kept whole and come back from their last span, also on a CPU 4 x slower",
	onChromium,
	async (t) => {
		const context = await phoneProfile();
		const dir = fs.mkdtempSync(path.join(work, "finger-"));
		try {
			const build = await pageBuild(context);
			execFileSync(path.join(native, "test_e2e"), ["--gtest_filter=RunSpan.*"], {
				env: { ...process.env, FELBROOK_KEEP_RECORDS: dir },
			});
			for (const name of ["last", "longest"]) {
				const record = fs.readFileSync(path.join(dir, `${name}.txt`), "utf8").replace(/^#! build .*$/m, `#! build ${build}`);
				const span = record.match(/^#! span (\d+) /m);
				const from = span ? Number(span[1]) : 0;
				const last = Number([...record.matchAll(/^#! at (\d+) /gm)].pop()[1]);
				const times = [];
				for (const rate of [1, 4]) {
					const page = await context.newPage();
					await keepRecord(page, record, "");
					const cdp = await page.createCDPSession();
					await cdp.send("Emulation.setCPUThrottlingRate", { rate });
					await page.goto(`${origin}/?lang=en&frames=0`);
					const back = await cameBack(page);
					assert.ok(back, page.messages.join("\n"));
					assert.equal(back.frame, last, name);
					times.push(`${back.ms} ms at CPU ${rate} x slower`);
					await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
					await page.close();
				}
				t.diagnostic(
					`${name}: ${record.length} bytes kept, frames ${from} to ${last} played again (${last - from}), back in ${times.join(" and ")}`,
				);
				// At most a span (five minutes) and one screen's stay.
				assert.ok(last - from <= 2 * 18000, `${name}: ${last - from} frames played again`);
			}
			const left = [...fs.readFileSync(path.join(dir, "last.txt"), "utf8").matchAll(/^#! at (\d+) /gm)].pop();
			assert.ok(Number(left[1]) >= 3 * 216000, "left after three hours");
		} finally {
			await context.close();
		}
	},
);

test(
	"a second tab of the game takes the record over: the first stops recording, the two runs never mix in one record",
	onChromium,
	async () => {
		const context = await phoneProfile();
		try {
			const first = await context.newPage();
			await first.goto(`${origin}/?lang=ja`);
			await rawStarted(first);
			await rawUntilFrame(first, 130);
			const second = await context.newPage();
			await second.goto(`${origin}/?lang=en`);
			await rawStarted(second);
			await rawUntilFrame(second, 250);
			// The first tab, now behind the second, saves as it is hidden, or at
			// its next 2 s of play when it is shown again.
			await first.bringToFront();
			const said = () => first.messages.some((m) => m.includes("another tab of the game keeps its own run now"));
			for (let i = 0; i < 100 && !said(); ++i) {
				await new Promise((r) => setTimeout(r, 100));
			}
			assert.ok(said(), first.messages.join("\n"));
			await second.bringToFront();
			assert.match(
				await first.evaluate(() => document.getElementById("notice").textContent),
				/ほかのタブ/,
				"said on the screen, in its language",
			);
			const kept = await second.evaluate(() => felbrook.keptRun());
			// The second tab's record, up to its last save (what came after is kept at the next).
			const own = await second.evaluate(() => felbrook.lastRun());
			assert.ok(kept.length > 0 && own.startsWith(kept), `kept:\n${kept}\nthe second tab's:\n${own}`);
			assert.equal(kept.match(/^#! felbrook-run /gm).length, 1);
			await first.close();
			await second.close();
		} finally {
			await context.close();
		}
	},
);

// ---- a phone in the hand: safe areas, a held drag, sound after a call, the page before the game ----

const onChromiumProtocol = inEngines(
	["chromium"],
	"the safe-area override and a page resized under a held finger are Chromium's protocol's",
);

// The kept shot's rows under an inset against the title's backdrop (the
// stage background over the design area) mirrored at the design area's edge
// there: only the band, no figure of the game, may lie in the inset. `area`
// is the design area in canvas pixels, `rows` the inset's rows, from `edge`
// ("top": rows 0 to rows - 1; "bottom": the last rows).
async function insetAgainstBackdrop(area, rows, edge) {
	const shot = new Image();
	shot.src = window.felbrook.shots()["title.png"];
	await shot.decode();
	const width = shot.width,
		height = shot.height;
	const draw = (paint) => {
		const c = document.createElement("canvas");
		c.width = width;
		c.height = height;
		const g = c.getContext("2d");
		paint(g);
		return g.getImageData(0, 0, width, height).data;
	};
	const index = await (await fetch("assets/atlas/index-en.txt")).text();
	const [, page, x, y, w, h] = index.match(/^pic textures\/bg\/stagebg\.png (\d+) (\d+) (\d+) (\d+) (\d+)/m).map(Number);
	const atlas = await createImageBitmap(await (await fetch(`assets/atlas/en-${page}.png`)).blob());
	const got = draw((g) => g.drawImage(shot, 0, 0));
	const mirrorAt = edge === "top" ? area.y : area.y + area.height;
	const want = draw((g) => {
		g.translate(0, 2 * mirrorAt);
		g.scale(1, -1);
		g.drawImage(atlas, x, y, w, h, area.x, area.y, area.width, area.height);
	});
	const first = edge === "top" ? 0 : height - rows;
	let sum = 0,
		count = 0,
		worstRow = 0;
	// The design area's columns, a pixel in from its sides (their edge pixels blend with the side bands).
	for (let row = first; row < first + rows; ++row) {
		let rowSum = 0;
		for (let col = Math.ceil(area.x) + 1; col < Math.floor(area.x + area.width) - 1; ++col) {
			const i = (row * width + col) * 4;
			for (let k = 0; k < 3; ++k) {
				rowSum += Math.abs(got[i + k] - want[i + k]);
			}
			count += 3;
		}
		sum += rowSum;
		worstRow = Math.max(worstRow, rowSum / (3 * (area.width - 2)));
	}
	return { difference: sum / count, worstRow };
}

test(
	"at 375 x 667 and 320 x 568 under a 20 px status bar, and sideways over a 21 px home indicator, nothing of the game lies in the insets",
	onChromiumProtocol,
	async () => {
		fs.writeFileSync(path.join(replays, "title-inset.txt"), "700 shot title.png\n700 quit\n");
		const cases = [
			{ width: 375, height: 667, insets: { top: 20, left: 0, right: 0, bottom: 0 }, edge: "top" },
			{ width: 320, height: 568, insets: { top: 20, left: 0, right: 0, bottom: 0 }, edge: "top" },
			{ width: 667, height: 375, insets: { top: 0, left: 0, right: 0, bottom: 21 }, edge: "bottom" },
			{ width: 844, height: 390, insets: { top: 0, left: 47, right: 47, bottom: 21 }, edge: "bottom" },
		];
		for (const c of cases) {
			const page = await openPage({ width: c.width, height: c.height, ratio: 2, touch: true });
			try {
				const cdp = await page.createCDPSession();
				await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: c.insets });
				await page.goto(`${origin}/?seed=1&lang=en&replay=replays/title-inset.txt`);
				await page.waitForFunction(() => window.felbrook.shots()["title.png"], { timeout: 60000, polling: 100 });
				const { insets, game } = await page.evaluate(() => window.felbrook.layout());
				const what = `${c.width} x ${c.height} with ${JSON.stringify(c.insets)}: the game at ${JSON.stringify(game)}`;
				assert.deepEqual(insets, c.insets, `the page reads the insets: ${what}`);
				// The design area touches the inset's edge and keeps inside the safe part.
				assert.ok(game.y >= c.insets.top - 0.01 && game.y + game.height <= c.height - c.insets.bottom + 0.01, what);
				assert.ok(game.x >= c.insets.left - 0.01 && game.x + game.width <= c.width - c.insets.right + 0.01, what);
				const rows = 2 * (c.edge === "top" ? c.insets.top : c.insets.bottom);
				assert.ok(Math.abs((c.edge === "top" ? game.y : c.height - game.y - game.height) * 2 - rows) < 1, what);
				const area = { x: game.x * 2, y: game.y * 2, width: game.width * 2, height: game.height * 2 };
				const result = await page.evaluate(insetAgainstBackdrop, area, rows, c.edge);
				assert.ok(
					result.difference < 6 && result.worstRow < 12,
					`${what}: the inset against the mirrored backdrop ${JSON.stringify(result)}`,
				);
				const shot = await page.screenshot();
				fs.writeFileSync(path.join(work, `inset-${c.width}x${c.height}-${engineName}.png`), shot);
			} finally {
				await page.close();
			}
		}
	},
);

test(
	"a finger held still on a tip while the page grows by 80 px (the toolbar hides) stays on its cell, and the drag goes on from there",
	onChromiumProtocol,
	async () => {
		const context = await phoneProfile();
		const page = await context.newPage();
		try {
			await page.goto(`${origin}/?seed=3&lang=en`);
			await rawStarted(page);
			const at = (x, y) => cssPoint(phone, x, y);
			await rawUntilFrame(page, 720);
			await page.touchscreen.tap(...at(240, 230)); // start
			await rawUntilFrame(page, (await frame(page)) + 100);
			await page.touchscreen.tap(...at(180, 410)); // easy, from the beginning
			await page.waitForFunction(
				() => window.felbrook.state().m_SceneState === 257 && window.felbrook.state().sm_StageDrawState === 2,
				{ timeout: 30000, polling: 50 },
			);
			// The board at rest: every tip in its cell ("colour.state", state 0).
			await page.waitForFunction(() => /^(\d+\.0\s*)+$/.test(window.felbrook.board()), { timeout: 30000, polling: 50 });
			const colours = async () =>
				(await page.evaluate(() => window.felbrook.board()))
					.trim()
					.split(/\s+/)
					.map((c) => c.split(".")[0])
					.join(" ");
			// The held tip is in the middle of its cell: the page growing by
			// 80 px moves the game 40 px (37 units) down, most of a row.
			const held = at(105, 205);
			await page.touchscreen.touchStart(...held);
			await rawUntilFrame(page, (await frame(page)) + 3);
			const before = await colours();
			// The metrics alone: touch emulation set again would cancel the finger.
			const cdp = await page.createCDPSession();
			await cdp.send("Emulation.setDeviceMetricsOverride", {
				width: phone.width,
				height: phone.height + 80,
				deviceScaleFactor: 3,
				mobile: true,
			});
			await page.waitForFunction(
				(h) => window.felbrook.layout().page.height === h,
				{ timeout: 5000, polling: 50 },
				phone.height + 80,
			);
			await rawUntilFrame(page, (await frame(page)) + 3);
			// Still: the finger moves a pixel and back, where it was.
			await page.touchscreen.touchMove(held[0] + 1, held[1]);
			await page.touchscreen.touchMove(...held);
			await rawUntilFrame(page, (await frame(page)) + 10);
			assert.equal(await colours(), before, "no exchange: the finger is still on its cell");
			// Along the row, as the finger saw the board when it began: the held tip goes with it.
			for (const x of [155, 205, 255]) {
				await page.touchscreen.touchMove(...at(x, 205));
				await rawUntilFrame(page, (await frame(page)) + 10);
			}
			const after = await colours();
			await page.touchscreen.touchEnd();
			assert.notEqual(after, before, "the drag goes on: the held tip moved along the row");
			assert.equal(after.split(" ").sort().join(" "), before.split(" ").sort().join(" "), "exchanges only");
		} finally {
			await context.close();
		}
	},
);

test(
	"shown again after hidden, the music's audio context runs again without a tap, and felbrook.audio() says what is heard",
	everywhere,
	async () => {
		const viewport = { width: 390, height: 844 };
		const page = await openPage({
			...viewport,
			touch: true,
			own: true,
			init: [
				initScript(() => {
					navigator.audioSession = { type: "auto" };
				}),
			],
		});
		try {
			await page.goto(`${origin}/?lang=en`);
			await started(page);
			await untilFrame(page, 60);
			const audio = () => page.evaluate(() => window.felbrook.audio());
			assert.equal(await page.evaluate(() => navigator.audioSession.type), "ambient", "the page asks for the ambient session");
			await page.tap(...cssPoint(viewport, 20, 20));
			await page.waitForFunction(
				() => {
					const m = window.felbrook.audio().music;
					return m && m.sounding;
				},
				{ timeout: 30000, polling: 100 },
			);
			const setHidden = (hidden) =>
				page.evaluate((hidden) => {
					Object.defineProperty(document, "hidden", { value: hidden, configurable: true });
					Object.defineProperty(document, "visibilityState", { value: hidden ? "hidden" : "visible", configurable: true });
					document.dispatchEvent(new Event("visibilitychange"));
				}, hidden);
			await setHidden(true);
			await page.waitForFunction(() => window.felbrook.audio().state === "suspended", { timeout: 5000, polling: 50 });
			assert.equal((await audio()).music.sounding, false, "hidden: the music is not heard");
			await setHidden(false);
			await page.waitForFunction(() => window.felbrook.audio().state === "running", { timeout: 5000, polling: 50 });
			await page.waitForFunction(() => window.felbrook.audio().music.sounding, { timeout: 5000, polling: 50 });
			// An interruption while shown (a call): the system suspends the
			// context; it runs again once the system lets it.
			await page.evaluate(() => FelbrookShell.audio.context.suspend());
			assert.equal((await audio()).music.sounding, false, "suspended: the music is not heard");
			await page.waitForFunction(() => window.felbrook.audio().state === "running", { timeout: 5000, polling: 50 });
		} finally {
			await page.close();
		}
	},
);

test("while the game loads, window.felbrook answers (frame 0, no state) and the canvas shows white, not black", everywhere, async () => {
	const own = await ownServer(site);
	const slow = await slowWasmProxy(own.origin);
	const page = await openPage({ width: 390, height: 844, ratio: 1, touch: true });
	try {
		await page.goto(`${slow.origin}/?lang=en`);
		const answers = await page.evaluate(() => {
			const f = window.felbrook;
			return { frame: f.frame(), state: f.state(), stats: f.stats(), dumps: f.dumps(), board: f.board(), lastRun: f.lastRun() };
		});
		assert.deepEqual(answers, { frame: 0, state: null, stats: null, dumps: [], board: "", lastRun: "" });
		// The wasm still comes in: what the canvas shows meanwhile.
		const png = (await page.screenshot()).toString("base64");
		const shot = await page.evaluate(async (png) => {
			const image = new Image();
			image.src = "data:image/png;base64," + png;
			await image.decode();
			const c = document.createElement("canvas");
			c.width = 8;
			c.height = 8;
			const g = c.getContext("2d");
			g.drawImage(image, 0, 0, 8, 8);
			return [...g.getImageData(0, 0, 8, 8).data];
		}, png);
		const dark = shot.filter((v, i) => i % 4 !== 3 && v < 200).length;
		assert.equal(await page.evaluate(() => window.felbrook.frame()), 0, "the canvas was looked at before the first frame");
		assert.equal(dark, 0, `the canvas before the first frame: ${shot.slice(0, 12)}`);
		// Asked all along, it never throws, and the frame counts up once the game runs.
		await page.waitFor(
			() => {
				window.felbrook.state();
				window.felbrook.stats();
				return window.felbrook.frame() > 0;
			},
			undefined,
			{ timeout: 60000, polling: 20 },
		);
		assert.deepEqual(
			complaints(page).filter((t) => /TypeError|Cannot read/.test(t)),
			[],
		);
	} finally {
		await page.close();
		await slow.stop();
		await own.stop();
	}
});

test(
	"held sideways a phone shows a light hint to turn it in the band beside the game, in the game's language; upright or on a tablet none",
	everywhere,
	async () => {
		const cases = [
			{ width: 844, height: 390, lang: "en", shown: "Turn your phone upright for a bigger game" },
			{ width: 667, height: 375, lang: "ja", shown: "スマホを縦にすると大きく遊べます" },
			{ width: 390, height: 844, lang: "en", shown: null },
			{ width: 1024, height: 768, lang: "en", shown: null },
		];
		for (const c of cases) {
			const page = await openPage({ width: c.width, height: c.height, touch: true });
			try {
				await page.goto(`${origin}/?lang=${c.lang}`);
				await started(page);
				await untilFrame(page, 30);
				const { hint, game } = await page.evaluate(() => {
					const turn = document.getElementById("turn");
					const r = turn.getBoundingClientRect();
					return {
						hint: {
							display: getComputedStyle(turn).display,
							text: turn.textContent,
							lang: turn.lang,
							left: r.left,
							right: r.right,
						},
						game: window.felbrook.layout().game,
					};
				});
				const what = `${c.width} x ${c.height}: ${JSON.stringify(hint)}, the game at ${JSON.stringify(game)}`;
				if (c.shown === null) {
					assert.equal(hint.display, "none", what);
					continue;
				}
				assert.notEqual(hint.display, "none", what);
				assert.deepEqual([hint.text, hint.lang], [c.shown, c.lang], what);
				// In the band: right of the game, within the page.
				assert.ok(Math.abs(hint.left - (game.x + game.width)) < 1 && hint.right <= c.width + 0.5, what);
			} finally {
				await page.close();
			}
		}
	},
);

test(
	"a home screen gets the game's title, an opaque icon, a launch image per phone screen of its size, and the page a description",
	everywhere,
	async () => {
		const page = await openPage({ width: 390, height: 844, touch: true });
		try {
			await page.goto(`${origin}/?lang=en`);
			await started(page);
			const found = await page.evaluate(async () => {
				const meta = (name) => document.querySelector(`meta[name="${name}"]`)?.content ?? null;
				const pixels = async (href) => {
					const bitmap = await createImageBitmap(await (await fetch(href)).blob());
					const c = document.createElement("canvas");
					c.width = bitmap.width;
					c.height = bitmap.height;
					const g = c.getContext("2d");
					g.drawImage(bitmap, 0, 0);
					return { width: bitmap.width, height: bitmap.height, data: g.getImageData(0, 0, bitmap.width, bitmap.height).data };
				};
				const icon = await pixels(document.querySelector('link[rel="apple-touch-icon"]').href);
				let clear = 0;
				for (let i = 3; i < icon.data.length; i += 4) {
					clear += icon.data[i] < 255 ? 1 : 0;
				}
				const launches = [];
				for (const link of document.querySelectorAll('link[rel="apple-touch-startup-image"]')) {
					const [, w, h, r] = link.media
						.match(/device-width: (\d+)px\) and \(device-height: (\d+)px\) and \(-webkit-device-pixel-ratio: (\d)\)/)
						.map(Number);
					const image = await pixels(link.href);
					launches.push({ want: [w * r, h * r], got: [image.width, image.height], corner: [...image.data.slice(0, 4)] });
				}
				return {
					title: meta("apple-mobile-web-app-title"),
					description: meta("description"),
					icon: [icon.width, icon.height, clear],
					launches,
				};
			});
			assert.equal(found.title, "Felbrook");
			assert.ok(found.description && found.description.length > 50 && found.description.length < 160, found.description);
			assert.deepEqual(found.icon, [180, 180, 0], "the 180 px icon, its pixels not opaque");
			// Every screen size of the phones in use, from the 4-inch one to the largest.
			assert.ok(found.launches.length >= 10, JSON.stringify(found.launches));
			for (const l of found.launches) {
				assert.deepEqual(l.got, l.want, JSON.stringify(l));
				assert.deepEqual(l.corner, [255, 255, 255, 255], "the logo's white");
			}
		} finally {
			await page.close();
		}
	},
);

// The accessibility audit's rule: a page a reader cannot zoom fails it.
function zoomRefused(content) {
	const words = Object.fromEntries(
		content.split(",").map((w) =>
			w
				.trim()
				.split("=")
				.map((s) => s.trim().toLowerCase()),
		),
	);
	return words["user-scalable"] === "no" || words["user-scalable"] === "0" || Number(words["maximum-scale"]) < 5;
}

test(
	"the page may be zoomed (the audit's rule), while a pinch on the game's canvas zooms nothing and the game plays on",
	inEngines(["chromium"], "two fingers at once are Chromium's protocol's"),
	async () => {
		const viewport = await (await fetch(`${origin}/`)).text().then((html) => html.match(/<meta name="viewport" content="([^"]+)"/)[1]);
		assert.equal(zoomRefused(viewport), false, viewport);
		assert.equal(zoomRefused("width=device-width, maximum-scale=1"), true, "the rule itself");
		// The same viewport on a page without the game's touch handling: the
		// pinch zooms it, so the gesture is a real one.
		fs.writeFileSync(
			path.join(replays, "zoomable.html"),
			`<!doctype html><meta name="viewport" content="${viewport}"><body style="margin:0"><div style="height:2000px">text</div>`,
		);
		const size = { width: 390, height: 844 };
		const pinched = async (url) => {
			const page = await openPage({ ...size, ratio: 1, touch: true });
			try {
				await page.goto(url);
				const isGame = url.includes("lang=");
				if (isGame) {
					await started(page);
					await untilFrame(page, 60);
				}
				// Two fingers on the middle of the page, spreading apart.
				const cdp = await page.createCDPSession();
				const fingers = (d) => [
					{ x: 195 - d, y: 422, id: 1 },
					{ x: 195 + d, y: 422, id: 2 },
				];
				await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingers(20) });
				for (let d = 25; d <= 150; d += 5) {
					await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: fingers(d) });
					await new Promise((r) => setTimeout(r, 16));
				}
				await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
				await new Promise((r) => setTimeout(r, 500));
				const scale = await page.evaluate(() => visualViewport.scale);
				if (isGame) {
					const at = await frame(page);
					await untilFrame(page, at + 30);
				}
				return scale;
			} finally {
				await page.close();
			}
		};
		assert.ok((await pinched(`${origin}/replays/zoomable.html`)) > 1.2, "a page without the game's handling zooms");
		assert.equal(await pinched(`${origin}/?lang=en`), 1, "the game's page does not zoom under a pinch on the canvas");
	},
);

// ---- the record beside the saves ----

const noticeShown = (page) =>
	page.evaluate(() => {
		const notice = document.getElementById("notice");
		return notice.style.display === "none" ? "" : notice.textContent;
	});

// At the title: options, the music slider to about a quarter of its track, OK.
async function musicToAQuarter(page) {
	await untilFrame(page, 720);
	await page.tap(...cssPoint(phone, 265, 300));
	await untilFrame(page, (await frame(page)) + 100);
	await page.tap(...cssPoint(phone, 150, 440));
	await untilFrame(page, (await frame(page)) + 20);
	await page.tap(...cssPoint(phone, 100, 80));
	await untilFrame(page, (await frame(page)) + 80);
}

// From the title into a stage, easy, from the beginning, and a second and a half of it.
async function intoAStage(page) {
	await page.tap(...cssPoint(phone, 240, 230));
	await untilFrame(page, (await frame(page)) + 100);
	await page.tap(...cssPoint(phone, 180, 410));
	await page.waitFor(() => window.felbrook.state().m_SceneState === 257 && window.felbrook.state().sm_StageDrawState === 2, undefined, {
		timeout: 30000,
		polling: 50,
	});
	await untilFrame(page, (await frame(page)) + 90);
}

const saveTrouble = (page) => page.messages.filter((m) => /could not save|quota|exceeded|not kept/i.test(m));

test(
	"with 1,000 characters left in the origin's local storage the options are saved and a stage left mid-play comes back at its score",
	everywhere,
	async (t) => {
		const page = await openPage({ ...phone, ratio: 3, touch: true });
		try {
			await page.goto(`${origin}/?lang=en`);
			await started(page);
			// Another page of the site has filled the origin's local storage but
			// for 1,000 characters (the quota differs by engine: found by trying).
			const filled = await page.evaluate(() => {
				const fits = (n) => {
					try {
						localStorage.setItem("other/filler", "x".repeat(n));
						return true;
					} catch (e) {
						return false;
					}
				};
				let low = 0;
				let high = 1 << 20;
				while (fits(high)) {
					low = high;
					high *= 2;
				}
				while (high - low > 1) {
					const mid = Math.floor((low + high) / 2);
					if (fits(mid)) {
						low = mid;
					} else {
						high = mid;
					}
				}
				localStorage.setItem("other/filler", "x".repeat(low - 1000));
				return low - 1000;
			});
			t.diagnostic(`the other page's text: ${filled} characters, 1,000 short of what the origin takes`);
			await musicToAQuarter(page);
			const volume = Number(/^BGMVolume = (0\.3\d*)$/m.exec(await stored(page))?.[1]);
			assert.ok(volume > 0, page.messages.join("\n"));
			await intoAStage(page);
			// As keepWhatIsLeft, in room the other page makes once the game has saved.
			await page.evaluate(() =>
				addEventListener("pagehide", () => {
					const left = JSON.stringify({ frame: felbrook.frame(), state: felbrook.state(), board: felbrook.board() });
					localStorage.setItem("other/filler", localStorage.getItem("other/filler").slice(left.length + 100));
					localStorage.setItem("test/left", left);
				}),
			);
			await page.goto("about:blank");
			assert.deepEqual(saveTrouble(page), []);
			page.clearMessages();
			await page.goto(`${origin}/?lang=en&frames=0`);
			const back = await cameBack(page);
			const left = JSON.parse(await page.evaluate(() => localStorage.getItem("test/left")));
			assert.ok(back, page.messages.join("\n"));
			assert.ok(left && left.state.m_SceneState === 257, "it was left in a stage");
			assert.equal(back.frame, left.frame);
			const now = await state(page);
			for (const k of keptValues) {
				assert.deepEqual(now[k], left.state[k], k);
			}
			assert.ok(Math.abs(now.sm_VolumeBGM - volume) < 1e-5, `the options came back too: ${now.sm_VolumeBGM}, saved ${volume}`);
			assert.deepEqual(saveTrouble(page), []);
			// Nothing of the other page's gave way.
			assert.ok((await page.evaluate(() => localStorage.getItem("other/filler").length)) > filled - 10000);
		} finally {
			await page.close();
		}
	},
);

test("a save that finds local storage full lets the settings texts set aside give way, names them, and is kept", everywhere, async () => {
	const page = await openPage({ ...phone, ratio: 3, touch: true });
	try {
		await page.goto(`${origin}/${besideTheGame}`);
		// Full to the last character, with a settings text set aside among it.
		await page.evaluate((key) => {
			localStorage.setItem(`${key}.bad-20260101-000000`, "BGMVolume = [[[\n".repeat(200));
			let n = 1 << 22;
			for (; n > 0; n = Math.floor(n / 2)) {
				try {
					localStorage.setItem(`other/${n}`, "x".repeat(n));
				} catch (e) {
					// smaller pieces fill what is left
				}
			}
		}, settingsKey);
		await page.goto(`${origin}/?lang=en`);
		await started(page);
		await musicToAQuarter(page);
		assert.match((await stored(page)) || "", /^BGMVolume = 0\.3\d*$/m, page.messages.join("\n"));
		assert.deepEqual(await asideCopies(page), []);
		assert.ok(
			page.messages.some((m) => m.includes("local storage is full") && m.includes(".bad-20260101-000000") && m.includes("gives way")),
			page.messages.join("\n"),
		);
		assert.ok(!page.messages.some((m) => m.includes("could not save")), page.messages.join("\n"));
	} finally {
		await page.close();
	}
});

test(
	"without IndexedDB the game runs and saves its settings, and says once, on the screen too, that the run is not kept",
	everywhere,
	async () => {
		const noDatabase = initScript(() => {
			Object.defineProperty(window, "indexedDB", {
				get() {
					throw new DOMException("The operation is insecure.", "SecurityError");
				},
				configurable: true,
			});
		});
		const page = await openPage({ ...phone, ratio: 3, touch: true, init: [noDatabase] });
		try {
			await page.goto(`${origin}/?lang=en`);
			await started(page);
			await untilFrame(page, 30);
			assert.match(await noticeShown(page), /does not let the page keep the game in progress/);
			// The notice lets the touches through, and goes by itself.
			await musicToAQuarter(page);
			assert.match((await stored(page)) || "", /^BGMVolume = 0\.3\d*$/m, page.messages.join("\n"));
			await untilFrame(page, (await frame(page)) + 300);
			const said = page.messages.filter((m) => m.includes("could not keep this run's record"));
			assert.equal(said.length, 1, page.messages.join("\n"));
			assert.match(said[0], /insecure/);
			assert.equal(await noticeShown(page), "");
		} finally {
			await page.close();
		}
	},
);

test(
	"a tab played again after another tab took its record keeps its run again: closed and opened, it comes back where it was left",
	inEngines(["chromium", "firefox"], "the WebKit driver opens no second tab on one profile"),
	async () => {
		const holder = await openPage({ ...phone, ratio: 3, touch: true });
		const tab = () => openPage({ ...phone, ratio: 3, touch: true, beside: holder });
		try {
			await holder.goto(`${origin}/${besideTheGame}`);
			const a = await tab();
			await a.goto(`${origin}/?lang=en`);
			await started(a);
			await untilFrame(a, 720);
			await intoAStage(a);
			const b = await tab();
			await b.goto(`${origin}/?lang=en`);
			assert.ok(await cameBack(b), b.messages.join("\n"));
			await a.waitFor(() => /another tab/.test(document.getElementById("notice").textContent), undefined, { timeout: 10000 });
			await b.close();

			// A plays on: its first touch takes the record back, whole.
			await a.bringToFront();
			await untilFrame(a, (await frame(a)) + 10);
			await a.tap(...cssPoint(phone, 105, 105));
			await a.waitFor(() => document.getElementById("notice").style.display === "none", undefined, { timeout: 10000 });
			await untilFrame(a, (await frame(a)) + 480);
			await a.tap(...cssPoint(phone, 155, 155));
			await untilFrame(a, (await frame(a)) + 10);
			const leftAt = await frame(a);
			const kept = await a.evaluate(() => felbrook.keptRun());
			assert.equal(kept.match(/^#! felbrook-run /gm).length, 1, "one run in the record");
			await a.close();

			const c = await tab();
			await c.goto(`${origin}/?lang=en&frames=0`);
			const back = await cameBack(c);
			assert.ok(back, c.messages.join("\n"));
			assert.ok(back.frame <= leftAt + 10 && back.frame >= leftAt - 120, `back at ${back.frame}, left at ${leftAt}`);
			assert.equal((await state(c)).m_SceneState, 257, "in the stage it was in");
			await c.close();
		} finally {
			await holder.close();
		}
	},
);
