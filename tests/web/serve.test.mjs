// platform/web/serve.mjs on a small site: what it refuses, that no request
// stops it, and which copy it sends for an Accept-Encoding.
//   node --test tests/web/serve.test.mjs
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import http from "node:http";
import net from "node:net";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const { serve, acceptedEncodings, preloadLinks } = await import(path.resolve(here, "../../platform/web/serve.mjs"));

const work = fs.mkdtempSync(path.join(os.tmpdir(), "felbrook-serve-"));
const site = path.join(work, "site");
const script = "console.log('felbrook');\n".repeat(50);
let server;
let port;

before(async () => {
	fs.mkdirSync(path.join(site, "sub"), { recursive: true });
	fs.writeFileSync(path.join(work, "secret.txt"), "outside\n");
	fs.writeFileSync(path.join(site, "index.html"), "<p>page</p>\n");
	fs.writeFileSync(path.join(site, "preloads.html"), '<link rel="preload" href="game.wasm" as="fetch" type="application/wasm" crossorigin="anonymous">\n' +
		'<link rel="preload" href="game.js" as="script">\n<link rel="icon" href="data:,">\n');
	fs.writeFileSync(path.join(site, "game.js"), script);
	fs.writeFileSync(path.join(site, "game.js.br"), zlib.brotliCompressSync(script));
	fs.writeFileSync(path.join(site, "game.js.gz"), zlib.gzipSync(script));
	fs.writeFileSync(path.join(site, "only-gz.json"), "[1]\n");
	fs.writeFileSync(path.join(site, "only-gz.json.gz"), zlib.gzipSync("[1]\n"));
	fs.writeFileSync(path.join(site, "picture.png"), "png");
	fs.symlinkSync("/etc/hostname", path.join(site, "link.txt"));
	fs.symlinkSync(path.join(work, "secret.txt"), path.join(site, "sub", "secret.txt"));
	fs.symlinkSync(work, path.join(site, "up"));
	fs.symlinkSync(path.join(site, "index.html"), path.join(site, "inside.html"));
	server = await serve(site, 0);
	port = server.address().port;
});

after(() => {
	server?.close();
	fs.rmSync(work, { recursive: true, force: true });
});

// One request with the path sent as written (no client-side normalising).
function get(rawPath, headers = {}, method = "GET") {
	return new Promise((resolve, reject) => {
		const request = http.request({ host: "127.0.0.1", port, path: rawPath, method, headers }, (response) => {
			const chunks = [];
			response.on("data", (c) => chunks.push(c));
			response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
		});
		request.on("error", reject);
		request.end();
	});
}

test("a request that names nothing servable gets its status, and the server answers the next one", { timeout: 30000 }, async () => {
	const cases = [
		["/%00", 400], ["/index.html%00.png", 400], ["/%E0%A4%A", 400], ["/%ff", 400],
		["/link.txt", 403], ["/sub/secret.txt", 403], ["/up/secret.txt", 403],
		["/../secret.txt", 404], ["/%2e%2e/secret.txt", 404], ["/..%2fsecret.txt", 403], ["//etc/passwd", 404],
		["/..%5csecret.txt", 404], ["/sub", 404], ["/missing.js", 404],
	];
	for (const [rawPath, status] of cases) {
		const r = await get(rawPath);
		assert.equal(r.status, status, rawPath);
		assert.doesNotMatch(r.body.toString(), /outside|\n.*\n/, rawPath);
		assert.equal((await get("/")).status, 200, `the server lives on after ${rawPath}`);
	}
	assert.equal((await get("/", {}, "POST")).status, 405);
	assert.equal((await get("/inside.html")).body.toString(), "<p>page</p>\n", "a link that stays inside is served");
});

test("a request the HTTP parser cannot read closes its own connection only", { timeout: 30000 }, async () => {
	const reply = await new Promise((resolve) => {
		const socket = net.connect(port, "127.0.0.1", () => socket.write("GET / HTTP/1.1\r\nHost: x\r\nBad Header\r\n\r\n"));
		let text = "";
		socket.on("data", (d) => { text += d; });
		socket.on("close", () => resolve(text));
	});
	assert.match(reply, /^HTTP\/1\.1 400/);
	assert.equal((await get("/")).status, 200);
});

test("the brotli or gzip copy is sent to a browser that accepts it, with Content-Encoding and Vary", { timeout: 30000 }, async () => {
	const cases = [
		{ accept: "gzip, deflate, br, zstd", file: "/game.js", coding: "br" },
		{ accept: "gzip", file: "/game.js", coding: "gzip" },
		{ accept: "br;q=0, gzip;q=0.5", file: "/game.js", coding: "gzip" },
		{ accept: "BR", file: "/game.js", coding: "br" },
		{ accept: "identity", file: "/game.js", coding: undefined },
		{ accept: undefined, file: "/game.js", coding: undefined },
		{ accept: "br, gzip", file: "/only-gz.json", coding: "gzip" },
		{ accept: "br, gzip", file: "/picture.png", coding: undefined, plain: true },
	];
	for (const c of cases) {
		const r = await get(c.file, c.accept === undefined ? {} : { "Accept-Encoding": c.accept });
		const what = `${c.file} for ${c.accept}`;
		assert.equal(r.status, 200, what);
		assert.equal(r.headers["content-encoding"], c.coding, what);
		assert.equal(r.headers.vary, c.plain ? undefined : "Accept-Encoding", what);
		assert.equal(Number(r.headers["content-length"]), r.body.length, what);
		const body = c.coding === "br" ? zlib.brotliDecompressSync(r.body) : c.coding === "gzip" ? zlib.gunzipSync(r.body) : r.body;
		assert.equal(body.toString(), fs.readFileSync(path.join(site, c.file)).toString(), what);
	}
	const first = await get("/game.js", { "Accept-Encoding": "br" });
	const again = await get("/game.js", { "Accept-Encoding": "br", "If-None-Match": first.headers.etag });
	assert.deepEqual([again.status, again.body.length], [304, 0], "an unchanged file is not sent again");
	const other = await get("/game.js", { "Accept-Encoding": "gzip", "If-None-Match": first.headers.etag });
	assert.equal(other.status, 200, "the gzip copy is another file than the brotli one");
	assert.deepEqual([...acceptedEncodings(" gzip ;q=1 , br;q=0.0, *;q=0")], ["gzip"]);
});

test("a page's preloads go out as its Link header, so the downloads start before the page is parsed", async () => {
	const r = await get("/preloads.html", { "Accept-Encoding": "br" });
	assert.equal(r.headers.link, '<game.wasm>; rel=preload; as=fetch; type="application/wasm"; crossorigin=anonymous, <game.js>; rel=preload; as=script');
	assert.equal((await get("/index.html")).headers.link, undefined);
	assert.equal((await get("/game.js")).headers.link, undefined);
	// What cannot go into a header as it stands is left out.
	const odd = [
		'<link rel="preload" href="a b.js" as="script">',
		'<link rel="preload" href="x.js" as="script;evil">',
		'<link rel="preload" href="game.js" as="script" crossorigin="other" type="a;b">',
		'<link rel="stylesheet" href="s.css" as="style">',
	].join("\n");
	assert.equal(preloadLinks(odd), "<game.js>; rel=preload; as=script");
});
