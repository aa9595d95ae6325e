// The logic step in the browser against the native one: the same seeded
// replay (the taps of tests/game/replays/game_start.txt, then a dump at frame
// 20,000) runs in turn in a fresh page of the system Chromium and in
// `felbrook --headless`, and each run's mean step from the stats is kept.
//
//   node bench/web_step_ratio.mjs [RUNS]
// with the web build in build-web/site and the native one in build (or
// FELBROOK_SITE, FELBROOK_NATIVE and FELBROOK_NPM as for the browser tests).
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const site = process.env.FELBROOK_SITE || path.join(source, "build-web/site");
const native = process.env.FELBROOK_NATIVE || path.join(source, "build");
const npm = process.env.FELBROOK_NPM || path.join(source, "build-web/npm");
const puppeteer = createRequire(path.join(npm, "package.json"))("puppeteer-core");
const { serve } = await import(path.join(source, "platform/web/serve.mjs"));
const runs = Math.max(1, Number(process.argv[2] || 7));

const work = fs.mkdtempSync(path.join(os.tmpdir(), "felbrook-ratio-"));
const taps = fs
	.readFileSync(path.join(source, "tests/game/replays/game_start.txt"), "utf8")
	.split("\n")
	.filter((line) => /^\d+ (down|up|move) /.test(line));
fs.writeFileSync(path.join(work, "long.txt"), [...taps, "20000 dump", ""].join("\n"));

const server = await serve(site, 0, "127.0.0.1", { "/replays/": work });
const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
if (process.getuid && process.getuid() === 0) {
	args.push("--no-sandbox");
}
const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args });

async function webRun() {
	const context = await browser.createBrowserContext();
	const page = await context.newPage();
	await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 1 });
	await page.goto(`http://127.0.0.1:${server.address().port}/?seed=3&lang=en&replay=replays/long.txt`);
	await page.waitForFunction(() => window.felbrook && window.felbrook.started, { timeout: 20000 });
	await page.waitForFunction(() => window.felbrook.dumps().length >= 1, { timeout: 300000, polling: 200 });
	const stats = await page.evaluate(() => window.felbrook.stats().stats);
	await context.close();
	return stats.step_us_mean;
}

function nativeRun() {
	const out = execFileSync(
		path.join(native, "felbrook"),
		[
			"--headless",
			"--seed",
			"3",
			"--replay",
			path.join(work, "long.txt"),
			"--stats",
			"--data-dir",
			fs.mkdtempSync(path.join(work, "data-")),
		],
		{ encoding: "utf8" },
	);
	return JSON.parse(out.trim().split("\n").pop()).stats.step_us_mean;
}

const web = [];
const own = [];
try {
	for (let i = 0; i < runs; ++i) {
		web.push(await webRun());
		own.push(nativeRun());
	}
} finally {
	await browser.close();
	server.close();
	fs.rmSync(work, { recursive: true, force: true });
}
const median = (values) => {
	const v = [...values].sort((a, b) => a - b);
	return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};
const range = (values) => `${Math.min(...values).toFixed(2)}-${Math.max(...values).toFixed(2)}`;
const ratios = web.map((w, i) => w / own[i]);
console.log(`wasm step   median ${median(web).toFixed(2)} us, range ${range(web)}`);
console.log(`native step median ${median(own).toFixed(2)} us, range ${range(own)}`);
console.log(
	`ratio of the medians ${(median(web) / median(own)).toFixed(2)} x; run by run median ${median(ratios).toFixed(2)} x, range ${range(ratios)}`,
);
