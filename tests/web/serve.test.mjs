// platform/web/serve.mjs on a small site: what it refuses, that no request
// stops it, which copy it sends for an Accept-Encoding, the byte ranges it
// serves, what it prints, and its bounds: memory per download, connections
// and idle sockets (those two on a server of their own in another process).
//   node --test tests/web/serve.test.mjs
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import http from "node:http";
import net from "node:net";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import crypto from "node:crypto";
import { spawn } from "node:child_process";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const servePath = path.resolve(here, "../../platform/web/serve.mjs");
const { serve, acceptedEncodings, preloadLinks, byteRange, LIMITS } = await import(servePath);

const work = fs.mkdtempSync(path.join(os.tmpdir(), "felbrook-serve-"));
const site = path.join(work, "site");
const script = "console.log('felbrook');\n".repeat(50);
// The size of the game's largest music file.
const music = crypto.randomBytes(824 * 1024);
const escape = "\x1b]0;PWNED\x07";
let server;
let port;

before(async () => {
	fs.mkdirSync(path.join(site, "sub"), { recursive: true });
	fs.writeFileSync(path.join(work, "secret.txt"), "outside\n");
	fs.writeFileSync(path.join(site, "index.html"), "<p>page</p>\n");
	fs.writeFileSync(
		path.join(site, "preloads.html"),
		'<link rel="preload" href="game.wasm" as="fetch" type="application/wasm" crossorigin="anonymous">\n' +
			'<link rel="preload" href="game.js" as="script">\n<link rel="icon" href="data:,">\n',
	);
	fs.writeFileSync(path.join(site, "game.js"), script);
	fs.writeFileSync(path.join(site, "game.js.br"), zlib.brotliCompressSync(script));
	fs.writeFileSync(path.join(site, "game.js.gz"), zlib.gzipSync(script));
	fs.writeFileSync(path.join(site, "only-gz.json"), "[1]\n");
	fs.writeFileSync(path.join(site, "only-gz.json.gz"), zlib.gzipSync("[1]\n"));
	fs.writeFileSync(path.join(site, "picture.png"), "png");
	fs.writeFileSync(path.join(site, "music.mp3"), music);
	fs.writeFileSync(path.join(site, "empty.txt"), "");
	fs.symlinkSync(`loop-${escape}`, path.join(site, `loop-${escape}`));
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
		["/%00", 400],
		["/index.html%00.png", 400],
		["/%E0%A4%A", 400],
		["/%ff", 400],
		["/link.txt", 403],
		["/sub/secret.txt", 403],
		["/up/secret.txt", 403],
		["/../secret.txt", 404],
		["/%2e%2e/secret.txt", 404],
		["/..%2fsecret.txt", 403],
		["//etc/passwd", 404],
		["/..%5csecret.txt", 404],
		["/sub", 404],
		["/missing.js", 404],
	];
	for (const [rawPath, status] of cases) {
		const r = await get(rawPath);
		assert.equal(r.status, status, rawPath);
		assert.doesNotMatch(r.body.toString(), /outside|\n.*\n/, rawPath);
		assert.equal((await get("/")).status, 200, `the server lives on after ${rawPath}`);
	}
	for (const method of ["POST", "PUT", "DELETE", "OPTIONS", "PATCH"]) {
		const r = await get("/", {}, method);
		assert.deepEqual([r.status, r.headers.allow], [405, "GET, HEAD"], method);
	}
	assert.equal((await get("/inside.html")).body.toString(), "<p>page</p>\n", "a link that stays inside is served");
});

test("a request the HTTP parser cannot read closes its own connection only", { timeout: 30000 }, async () => {
	const reply = await new Promise((resolve) => {
		const socket = net.connect(port, "127.0.0.1", () => socket.write("GET / HTTP/1.1\r\nHost: x\r\nBad Header\r\n\r\n"));
		let text = "";
		socket.on("data", (d) => {
			text += d;
		});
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
	assert.equal(
		r.headers.link,
		'<game.wasm>; rel=preload; as=fetch; type="application/wasm"; crossorigin=anonymous, <game.js>; rel=preload; as=script',
	);
	assert.equal((await get("/index.html")).headers.link, undefined);
	// Only a page's start is read for them: a sparse page of 3 GB was read whole (and failed).
	const huge = path.join(site, "huge.html");
	fs.writeFileSync(huge, '<link rel="preload" href="game.js" as="script">\n');
	fs.truncateSync(huge, 3 * 1024 ** 3);
	const head = await get("/huge.html", {}, "HEAD");
	assert.deepEqual(
		[head.status, head.headers.link, head.headers["content-length"]],
		[200, "<game.js>; rel=preload; as=script", String(3 * 1024 ** 3)],
	);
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

test(
	"a single byte range is served with 206 and Content-Range; one past the end is 416; several are sent whole",
	{ timeout: 30000 },
	async () => {
		const size = music.length;
		const first = await get("/music.mp3");
		assert.equal(first.headers["accept-ranges"], "bytes");
		const cases = [
			{ range: "bytes=0-9", status: 206, start: 0, end: 9 },
			{ range: "bytes=100-", status: 206, start: 100, end: size - 1 },
			{ range: "bytes=-500", status: 206, start: size - 500, end: size - 1 },
			{ range: `bytes=-${size * 2}`, status: 206, start: 0, end: size - 1 },
			{ range: `bytes=${size - 1}-${size * 4}`, status: 206, start: size - 1, end: size - 1 },
			{ range: "BYTES = 5 - 6", status: 206, start: 5, end: 6 },
			{ range: `bytes=${size}-`, status: 416 },
			{ range: "bytes=99999999999999999999-", status: 416 },
			{ range: "bytes=-0", status: 416 },
			{ range: "bytes=0-1,5-6", status: 200 },
			{ range: "bytes=6-5", status: 200 },
			{ range: "items=0-1", status: 200 },
			{ range: "bytes=-", status: 200 },
			{ range: "bytes=0-9", ifRange: '"another"', status: 200 },
			{ range: "bytes=0-9", ifRange: first.headers.etag, status: 206, start: 0, end: 9 },
			{ range: "bytes=0-9", method: "HEAD", status: 206, start: 0, end: 9 },
		];
		for (const c of cases) {
			const what = `${c.method || "GET"} ${c.range} ${c.ifRange || ""}`;
			const headers = { Range: c.range, ...(c.ifRange ? { "If-Range": c.ifRange } : {}) };
			const r = await get("/music.mp3", headers, c.method);
			assert.equal(r.status, c.status, what);
			if (c.status === 206) {
				assert.equal(r.headers["content-range"], `bytes ${c.start}-${c.end}/${size}`, what);
				assert.equal(Number(r.headers["content-length"]), c.end - c.start + 1, what);
				assert.ok(r.body.equals(c.method === "HEAD" ? Buffer.alloc(0) : music.subarray(c.start, c.end + 1)), what);
			} else if (c.status === 416) {
				assert.equal(r.headers["content-range"], `bytes */${size}`, what);
			} else {
				assert.ok(r.body.equals(music), what);
			}
		}
		// A compressed copy's ranges are of the bytes sent.
		const br = await get("/game.js", { "Accept-Encoding": "br", Range: "bytes=0-3" });
		assert.deepEqual([br.status, br.headers["content-encoding"]], [206, "br"]);
		assert.ok(br.body.equals(fs.readFileSync(path.join(site, "game.js.br")).subarray(0, 4)));
		const empty = await get("/empty.txt");
		assert.deepEqual([empty.status, empty.body.length], [200, 0]);
		assert.equal((await get("/empty.txt", { Range: "bytes=0-" })).status, 416);
		assert.deepEqual(byteRange("bytes=2-", 3), { start: 2, end: 2 });
	},
);

test(
	"outside text reaches the terminal escaped: a 500's message names the path with its control bytes escaped",
	{ timeout: 30000 },
	async () => {
		const said = [];
		const error = console.error;
		console.error = (...words) => said.push(words.join(" "));
		try {
			const cases = [
				// A name longer than any file's is not found, and says nothing.
				{ path: "/%1B%5D0;PWNED%07" + "A".repeat(300), status: 404 },
				// A link to itself cannot be followed: the server's fault, said.
				{ path: "/loop-%1B%5D0;PWNED%07", status: 500, message: /serve\.mjs: GET .*loop-\\u001B\]0;PWNED\\u0007/ },
			];
			for (const c of cases) {
				said.length = 0;
				const r = await get(c.path);
				assert.equal(r.status, c.status, c.path);
				assert.equal(said.length, c.message ? 1 : 0, said.join("\n"));
				if (c.message) {
					assert.match(said[0], c.message);
				}
				// eslint-disable-next-line no-control-regex -- a raw control character is what this looks for
				assert.doesNotMatch(said.join("\n"), /[\x00-\x1f\x7f-\x9f]/, "no raw control byte");
				assert.doesNotMatch(r.body.toString(), /PWNED/);
			}
		} finally {
			console.error = error;
		}
	},
);

// A server of its own in a child process, so that its memory and file
// descriptors are its own; it stops when this process closes its input.
async function childServer(limits, ulimit) {
	const code = `import { serve } from ${JSON.stringify(servePath)};
		const server = await serve(process.argv[1], 0, "127.0.0.1", {}, JSON.parse(process.argv[2]));
		console.log(server.address().port);
		process.stdin.on("end", () => process.exit(0)).resume();`;
	const child = spawn(
		"sh",
		["-c", `ulimit -n ${ulimit} && exec "$0" "$@"`, process.execPath, "--input-type=module", "-e", code, site, JSON.stringify(limits)],
		{ stdio: ["pipe", "pipe", "inherit"] },
	);
	const childPort = await new Promise((resolve, reject) => {
		child.stdout.once("data", (d) => resolve(Number(String(d).trim())));
		child.once("exit", (status) => reject(new Error(`the server ended (${status})`)));
	});
	return {
		port: childPort,
		rss: () => Number(/VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${child.pid}/status`, "utf8"))[1]) * 1024,
		stop: () =>
			new Promise((resolve) => {
				child.once("exit", resolve);
				child.stdin.end();
			}),
	};
}

function download(toPort, file, pauseMs) {
	return new Promise((resolve, reject) => {
		const request = http.get({ host: "127.0.0.1", port: toPort, path: file, agent: false }, (response) => {
			let bytes = 0;
			response.on("data", (d) => {
				bytes += d.length;
			});
			response.on("end", () => resolve(bytes));
			response.pause();
			setTimeout(() => response.resume(), pauseMs);
		});
		request.on("error", reject);
	});
}

// Each wave's downloads are open at once and read nothing for a while, so a
// server that reads a file whole holds it for each of them. Streamed, a
// connection holds a buffer or two whatever the file's size.
test("slow downloads cost the server the same little memory per connection whatever the file's size", { timeout: 180000 }, async () => {
	const big = crypto.randomBytes(8 * 1024 * 1024);
	fs.writeFileSync(path.join(site, "big.bin"), big);
	const atOnce = Math.min(80, LIMITS.connections - 20);
	const cases = [
		{ what: "2,000 downloads of the largest music file", file: "/music.mp3", size: music.length, downloads: 2000 },
		{ what: "one wave of downloads of an 8 MB file", file: "/big.bin", size: big.length, downloads: atOnce },
	];
	for (const c of cases) {
		const child = await childServer({}, 1024);
		try {
			// Past one wave's one-time costs, and the garbage the collector lets
			// build up before it runs, which no wave adds to.
			await Promise.all(Array.from({ length: atOnce }, () => download(child.port, "/music.mp3", 300)));
			const before = child.rss();
			let peak = before;
			const sampler = setInterval(() => {
				peak = Math.max(peak, child.rss());
			}, 20);
			try {
				for (let done = 0; done < c.downloads; done += atOnce) {
					const sizes = await Promise.all(Array.from({ length: atOnce }, () => download(child.port, c.file, 300)));
					assert.ok(
						sizes.every((n) => n === c.size),
						c.what,
					);
				}
			} finally {
				clearInterval(sampler);
			}
			// Streamed, either grew it by two thirds at most here; read whole, the 8 MB
			// file took it from about 110 MB to 700.
			assert.ok(peak / before < 2.5, `${c.what}: the server grew from ${before >> 20} MB to ${peak >> 20} MB`);
		} finally {
			await child.stop();
		}
	}
});

test(
	"400 idle sockets under a limit of 256 descriptors hold new requests off only until their header time is up",
	{ timeout: 60000 },
	async () => {
		const headerSeconds = 2;
		const child = await childServer({ headerSeconds }, 256);
		const sockets = [];
		let closed = 0;
		try {
			for (let i = 0; i < 400; i++) {
				const socket = net.connect(child.port, "127.0.0.1");
				socket.on("error", () => {});
				socket.on("close", () => {
					closed++;
				});
				sockets.push(socket);
			}
			await new Promise((resolve) => setTimeout(resolve, 200));
			const start = Date.now();
			let answered = null;
			while (answered === null && Date.now() - start < 20000) {
				answered = await new Promise((resolve) => {
					const request = http.get({ host: "127.0.0.1", port: child.port, path: "/", agent: false }, (response) => {
						response.resume();
						resolve(response.statusCode);
					});
					request.on("error", () => setTimeout(() => resolve(null), 100));
				});
			}
			const seconds = (Date.now() - start) / 1000;
			assert.equal(answered, 200);
			// Before, new requests were refused for 90 s; now the idle sockets
			// go when their header time (and the half-second check) is up.
			assert.ok(seconds < headerSeconds + 3, `a new request waited ${seconds} s`);
			await new Promise((resolve) => setTimeout(resolve, 200));
			assert.equal(closed, 400, "every idle socket is closed by the server: past the cap at once, the others in their time");
		} finally {
			sockets.forEach((s) => s.destroy());
			await child.stop();
		}
	},
);
