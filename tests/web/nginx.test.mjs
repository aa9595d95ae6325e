// The built site through Debian's nginx with the tree's configuration
// (platform/web/nginx/felbrook.conf), as a static host serves it: the copy
// each Accept-Encoding gets, the types, the caching headers, the page's
// preloads as its Link header, and the game in a folder of its own. The
// browser suite plays the game through the same server.
//   FELBROOK_SITE=build-web/site node --test tests/web/nginx.test.mjs
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { startNginx, nginxMissing } from "./harness/nginx.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.resolve(here, "../..");
const site = process.env.FELBROOK_SITE || path.join(source, "build-web/site");
const { preloadLinks } = await import(path.resolve(source, "platform/web/serve.mjs"));

const missing = nginxMissing();
const options = { skip: missing || false };
const work = fs.mkdtempSync(path.join(os.tmpdir(), "felbrook-nginx-test-"));
let root;
let inFolder;

before(async () => {
	if (missing) {
		return;
	}
	root = await startNginx(site);
	// The same site as the folder /game/ of another.
	fs.mkdirSync(path.join(work, "other"));
	fs.writeFileSync(path.join(work, "other", "index.html"), "<p>another site</p>\n");
	fs.cpSync(site, path.join(work, "other", "game"), { recursive: true });
	inFolder = await startNginx(path.join(work, "other"));
});

after(async () => {
	await root?.stop();
	await inFolder?.stop();
	fs.rmSync(work, { recursive: true, force: true });
});

// The raw answer: status, headers and the bytes as sent (nothing decoded).
function get(origin, address, headers = {}) {
	return new Promise((resolve, reject) => {
		http.get(`${origin}${address}`, { headers }, (response) => {
			const parts = [];
			response.on("data", (d) => parts.push(d));
			response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(parts) }));
		}).on("error", reject);
	});
}

const read = (name) => fs.readFileSync(path.join(site, name));

test("each file goes as the copy its Accept-Encoding allows, under the original file's type", options, async () => {
	const files = [
		["felbrook.wasm", "application/wasm"],
		["felbrook.js", "text/javascript; charset=utf-8"],
		["index.html", "text/html; charset=utf-8"],
		["sw.js", "text/javascript; charset=utf-8"],
		["manifest.webmanifest", "application/manifest+json"],
		["assets/music.json", "application/json"],
		["icons/icon-192.png", "image/png"],
	];
	const codings = [
		["br, gzip", "br", ".br"],
		["gzip, deflate", "gzip", ".gz"],
		["", undefined, ""],
	];
	for (const [name, type] of files) {
		const copies = fs.existsSync(path.join(site, name + ".br"));
		for (const [accept, coding, suffix] of codings) {
			const answer = await get(root.origin, `/${name}`, accept ? { "Accept-Encoding": accept } : {});
			const what = `${name} for "${accept}"`;
			assert.equal(answer.status, 200, what);
			assert.equal(answer.headers["content-type"], type, what);
			assert.equal(answer.headers["content-encoding"], copies ? coding : undefined, what);
			assert.ok(answer.body.equals(read(copies ? name + suffix : name)), `${what}: not the file's bytes`);
			if (copies) {
				assert.equal(answer.headers.vary, "Accept-Encoding", what);
			}
		}
	}
});

test("every file is asked for again on each use, and an unchanged one costs no body", options, async () => {
	for (const name of ["", "index.html", "sw.js", "felbrook.wasm", "assets/music.json", "assets/atlas/en-0.png"]) {
		const first = await get(root.origin, `/${name}`, { "Accept-Encoding": "br" });
		assert.equal(first.status, 200, name);
		assert.equal(first.headers["cache-control"], "no-cache", name);
		assert.equal(first.headers["cross-origin-opener-policy"], "same-origin", name);
		assert.equal(first.headers["cross-origin-embedder-policy"], "require-corp", name);
		assert.ok(first.headers.etag, `${name}: no ETag`);
		const again = await get(root.origin, `/${name}`, { "Accept-Encoding": "br", "If-None-Match": first.headers.etag });
		assert.equal(again.status, 304, name);
		assert.equal(again.body.length, 0, name);
	}
	// The brotli copy and the plain file are told apart by their ETags.
	const plain = await get(root.origin, "/felbrook.wasm");
	const br = await get(root.origin, "/felbrook.wasm", { "Accept-Encoding": "br" });
	assert.notEqual(plain.headers.etag, br.headers.etag);
});

test("the page is sent with its own preloads as its Link header, at the site's root and in a folder", options, async () => {
	const links = preloadLinks(read("index.html").toString("utf8"));
	assert.match(links, /felbrook\.js/, "the page preloads nothing");
	for (const [origin, address] of [
		[root.origin, "/"],
		[root.origin, "/index.html"],
		[inFolder.origin, "/game/"],
	]) {
		const answer = await get(origin, address, { "Accept-Encoding": "br" });
		assert.equal(answer.status, 200, address);
		assert.equal(answer.headers.link, links, address);
		assert.equal(answer.headers["cache-control"], "no-cache", address);
	}
	// No other file claims the page's preloads.
	assert.equal((await get(root.origin, "/sw.js")).headers.link, undefined);
	// The folder without its slash goes to the folder, on the address asked for.
	const bare = await get(inFolder.origin, "/game");
	assert.equal(bare.status, 301);
	assert.equal(bare.headers.location, "/game/");
	assert.equal((await get(inFolder.origin, "/game/felbrook.wasm")).headers["content-type"], "application/wasm");
	assert.equal((await get(inFolder.origin, "/nothing.txt")).status, 404);
});
