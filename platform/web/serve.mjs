// Serves the site folder on 127.0.0.1 for `./dev.sh web` and the browser
// tests: static files only, nothing outside the folder (symbolic links
// included), no caching headers beyond what the service worker does. The
// build's brotli and gzip copies (felbrook.wasm.br, felbrook.wasm.gz) are
// sent in place of the file to a browser that accepts them. A request that
// fails in any way gets its status; the server goes on.
//
// Files are streamed, never read whole, so a connection costs the same
// little memory however large the file and however slowly it is read; a
// single byte range is served (media elements ask for them). Connections
// are capped below what a small file-descriptor limit allows, and one that
// sends no request in time is closed, so idle sockets cannot lock others out.
//   node serve.mjs SITE_DIR [PORT]
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import { pipeline } from "node:stream";
import { fileURLToPath } from "node:url";

const TYPES = {
	".html": "text/html; charset=utf-8",
	".js": "text/javascript; charset=utf-8",
	".mjs": "text/javascript; charset=utf-8",
	".wasm": "application/wasm",
	".json": "application/json",
	".webmanifest": "application/manifest+json",
	".png": "image/png",
	".webp": "image/webp",
	".wav": "audio/wav",
	".ogg": "audio/ogg",
	".mp3": "audio/mpeg",
	".txt": "text/plain; charset=utf-8",
};

// The copies the build writes, best first.
const ENCODINGS = [
	["br", ".br"],
	["gzip", ".gz"],
];

// What the server takes at once. Each connection may hold a socket and a
// file open, so 100 stay well inside a limit of 256 descriptors; a browser
// opens at most six to one host.
export const LIMITS = {
	connections: 100,
	headerSeconds: 5, // from the connection (or the last response) to a request's last header
	requestSeconds: 30, // to its whole request
	idleSeconds: 60, // with nothing sent or read during a request (a download that stopped)
};

const METHODS = "GET, HEAD";
const PRELOAD_BYTES = 64 * 1024;

class Refusal extends Error {
	constructor(status, headers = {}) {
		super(String(status));
		this.status = status;
		this.headers = headers;
	}
}

// Outside text (a path, an error naming it) for the terminal: control
// characters, C1 controls and the marks that turn text around are escaped,
// and a long text is cut and marked as cut. The page's shell does the same.
export function printable(text, max = 200) {
	const s = String(text);
	let out = "";
	for (const ch of s.slice(0, max)) {
		const c = ch.codePointAt(0);
		if (ch === "\\") {
			out += "\\\\";
		} else if (
			c < 0x20 ||
			(c >= 0x7f && c <= 0x9f) ||
			c === 0x061c ||
			c === 0x200e ||
			c === 0x200f ||
			(c >= 0x202a && c <= 0x202e) ||
			(c >= 0x2066 && c <= 0x2069) ||
			(c >= 0xd800 && c <= 0xdfff)
		) {
			out += "\\u" + c.toString(16).toUpperCase().padStart(4, "0");
		} else {
			out += ch;
		}
	}
	return s.length > max ? `${out}...[${s.length} characters in all]` : out;
}

// The bytes a Range header asks of a file of `size` bytes: { start, end }
// (end included), "unsatisfiable", or null for the whole file (no header, one
// that is not a single byte range, or several ranges: sent whole).
export function byteRange(header, size) {
	const m = /^\s*bytes\s*=\s*(\d*)\s*-\s*(\d*)\s*$/i.exec(String(header || ""));
	if (!m || (m[1] === "" && m[2] === "")) {
		return null;
	}
	if (m[1] === "") {
		const last = Number(m[2]);
		return last === 0 || size === 0 ? "unsatisfiable" : { start: Math.max(0, size - last), end: size - 1 };
	}
	const start = Number(m[1]);
	if (m[2] !== "" && Number(m[2]) < start) {
		return null; // not a valid range: ignored
	}
	return start >= size ? "unsatisfiable" : { start, end: m[2] === "" ? size - 1 : Math.min(Number(m[2]), size - 1) };
}

// The codings a request's Accept-Encoding allows ("br;q=0" refuses br).
export function acceptedEncodings(header) {
	const accepted = new Set();
	for (const part of String(header || "").split(",")) {
		const [name, ...params] = part
			.trim()
			.toLowerCase()
			.split(";")
			.map((s) => s.trim());
		const q = params.find((p) => p.startsWith("q="));
		if (name && !(q && !(Number(q.slice(2)) > 0))) {
			accepted.add(name);
		}
	}
	return accepted;
}

// A page's own preloads (its <link rel="preload"> elements) as a Link
// header, so the browser starts those downloads when the page's headers
// come in, before it has parsed the page.
export function preloadLinks(html) {
	const links = [];
	for (const [tag] of html.matchAll(/<link\s[^>]*>/gi)) {
		const attribute = (name) => (new RegExp(`\\s${name}="([^"]*)"`, "i").exec(tag) || [])[1];
		const href = attribute("href");
		const as = attribute("as");
		if (attribute("rel") !== "preload" || !href || !as || !/^[\w./-]+$/.test(href) || !/^\w+$/.test(as)) {
			continue;
		}
		const type = attribute("type");
		const cors = attribute("crossorigin");
		links.push(
			`<${href}>; rel=preload; as=${as}` +
				(type && /^[\w/.+-]+$/.test(type) ? `; type="${type}"` : "") +
				(cors === "anonymous" || cors === "use-credentials" ? `; crossorigin=${cors}` : ""),
		);
	}
	return links.join(", ");
}

// The file a request names, by its real path, and only when that real path
// is inside the folder it is served from; a Refusal otherwise.
async function fileFor(url, root, mounts) {
	let name;
	try {
		name = decodeURIComponent(new URL(url, "http://localhost").pathname);
	} catch (e) {
		throw new Refusal(400);
	}
	if (name.includes("\0")) {
		throw new Refusal(400);
	}
	let base = path.resolve(root);
	for (const [prefix, folder] of Object.entries(mounts)) {
		if (name.startsWith(prefix)) {
			base = path.resolve(folder);
			name = "/" + name.slice(prefix.length);
		}
	}
	const file = path.join(base, name.endsWith("/") ? name + "index.html" : name);
	if (file !== base && !file.startsWith(base + path.sep)) {
		throw new Refusal(403);
	}
	return { file, base };
}

async function realInside(file, base) {
	let real;
	let realBase;
	try {
		[real, realBase] = await Promise.all([fs.promises.realpath(file), fs.promises.realpath(base)]);
	} catch (e) {
		// A name longer than the file system takes names no file either.
		if (e.code === "ENOENT" || e.code === "ENOTDIR" || e.code === "ENAMETOOLONG") {
			return null;
		}
		throw e;
	}
	if (real !== realBase && !real.startsWith(realBase + path.sep)) {
		throw new Refusal(403);
	}
	const stat = await fs.promises.stat(real);
	return stat.isFile() ? real : null;
}

async function answer(request, response, root, mounts) {
	if (request.method !== "GET" && request.method !== "HEAD") {
		throw new Refusal(405, { Allow: METHODS });
	}
	const { file, base } = await fileFor(request.url, root, mounts);
	const real = await realInside(file, base);
	if (!real) {
		throw new Refusal(404);
	}
	const headers = {
		"Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
		"Cache-Control": "no-cache",
		// Cross-origin isolation gives performance.now() its fine resolution,
		// which the step timings of window.felbrook.stats() need.
		"Cross-Origin-Opener-Policy": "same-origin",
		"Cross-Origin-Embedder-Policy": "require-corp",
		"Accept-Ranges": "bytes",
	};
	let sent = real;
	const accepted = acceptedEncodings(request.headers["accept-encoding"]);
	let varies = false;
	for (const [coding, suffix] of ENCODINGS) {
		const copy = await realInside(file + suffix, base);
		varies = varies || copy !== null;
		if (copy && accepted.has(coding) && sent === real) {
			sent = copy;
			headers["Content-Encoding"] = coding;
		}
	}
	if (varies) {
		headers.Vary = "Accept-Encoding";
	}
	// The size, tag and bytes all come from the one open file, so a file
	// replaced meanwhile cannot be sent with another's length.
	const handle = await fs.promises.open(sent, "r");
	try {
		await send(request, response, { handle, real, file, headers });
	} catch (e) {
		// the stream closes it once it runs
		await handle.close().catch(() => {});
		throw e;
	}
}

async function send(request, response, { handle, real, file, headers }) {
	const stat = await handle.stat();
	const sentPlain = !headers["Content-Encoding"];
	// A revalidation (the service worker's, or a no-cache reload) costs a
	// round trip and no body when the file is unchanged.
	headers.ETag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}-${headers["Content-Encoding"] || "identity"}"`;
	if (request.headers["if-none-match"] === headers.ETag) {
		delete headers["Content-Type"];
		await handle.close();
		response.writeHead(304, headers).end();
		return;
	}
	if (path.extname(file) === ".html") {
		// The preloads are in a page's head: its first bytes are enough, and
		// a huge page is not read whole.
		const head = Buffer.alloc(PRELOAD_BYTES);
		const plain = sentPlain ? handle : await fs.promises.open(real, "r");
		let read;
		try {
			read = (await plain.read(head, 0, head.length, 0)).bytesRead;
		} finally {
			if (!sentPlain) {
				await plain.close();
			}
		}
		const links = preloadLinks(head.subarray(0, read).toString("utf8"));
		if (links) {
			headers.Link = links;
		}
	}
	// A range of a changed file (If-Range names another tag) is the whole new file.
	const ifRange = request.headers["if-range"];
	const range = ifRange === undefined || ifRange === headers.ETag ? byteRange(request.headers.range, stat.size) : null;
	if (range === "unsatisfiable") {
		throw new Refusal(416, { "Content-Range": `bytes */${stat.size}` });
	}
	const { start, end } = range || { start: 0, end: stat.size - 1 };
	headers["Content-Length"] = end - start + 1;
	if (range) {
		headers["Content-Range"] = `bytes ${start}-${end}/${stat.size}`;
	}
	response.writeHead(range ? 206 : 200, headers);
	if (request.method === "HEAD" || stat.size === 0) {
		await handle.close();
		response.end();
		return;
	}
	// Read as fast as the client takes it: a slow download holds one
	// buffer, not the file.
	pipeline(handle.createReadStream({ start, end }), response, (e) => {
		if (e && e.code !== "ERR_STREAM_PREMATURE_CLOSE") {
			console.error(`serve.mjs: ${printable(request.method)} ${printable(request.url)}: ${printable(e.message)}`);
		}
	});
}

// A server for `root`; resolves to the listening server (port 0 picks a free
// one). `mounts` serves more folders under their own prefixes ("/replays/");
// `limits` changes some of LIMITS.
export function serve(root, port = 0, host = "127.0.0.1", mounts = {}, limits = {}) {
	const { connections, headerSeconds, requestSeconds, idleSeconds } = { ...LIMITS, ...limits };
	const server = http.createServer(
		{
			headersTimeout: headerSeconds * 1000,
			requestTimeout: requestSeconds * 1000,
			// How often those two are checked: a socket that never sends a
			// request is closed this long after its time is up.
			connectionsCheckingInterval: 500,
		},
		(request, response) => {
			answer(request, response, root, mounts).catch((e) => {
				const status = e instanceof Refusal ? e.status : 500;
				if (status === 500) {
					// The message may hold the decoded path, which anyone who can
					// reach the port chooses.
					console.error(`serve.mjs: ${printable(request.method)} ${printable(request.url)}: ${printable(e.message)}`);
				}
				if (response.headersSent) {
					response.destroy();
					return;
				}
				response
					.writeHead(status, { "Content-Type": "text/plain", ...(e.headers || {}) })
					.end(status === 404 ? "not found\n" : `${status}\n`);
			});
		},
	);
	// Past the cap a connection is closed at once, before it holds anything.
	server.maxConnections = connections;
	server.keepAliveTimeout = headerSeconds * 1000;
	// The parser's header time starts with a request's first byte, so a
	// socket that sends none is given its header time here.
	server.on("connection", (socket) => socket.setTimeout(headerSeconds * 1000));
	server.on("request", (request) => request.socket.setTimeout(idleSeconds * 1000));
	server.on("timeout", (socket) => socket.destroy());
	// A request the HTTP parser cannot read, or that came too slowly, closes
	// its connection only.
	server.on("clientError", (e, socket) => {
		const status =
			e.code === "ERR_HTTP_REQUEST_TIMEOUT"
				? "408 Request Timeout"
				: e.code === "HPE_HEADER_OVERFLOW"
					? "431 Request Header Fields Too Large"
					: "400 Bad Request";
		if (socket.writable) {
			socket.end(`HTTP/1.1 ${status}\r\nConnection: close\r\n\r\n`);
		} else {
			socket.destroy();
		}
	});
	return new Promise((resolve, reject) => {
		server.once("error", reject);
		server.listen(port, host, () => resolve(server));
	});
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
	const root = process.argv[2];
	const port = Number(process.argv[3] || 8000);
	if (!root || !fs.existsSync(path.join(root, "index.html"))) {
		console.error(`serve.mjs: no site in ${root} (build it with ./dev.sh web)`);
		process.exit(2);
	}
	serve(root, port).then(
		(server) => console.log(`Felbrook is served on http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`),
		(e) => {
			console.error(`serve.mjs: cannot listen on 127.0.0.1:${port}: ${e.message}`);
			process.exit(1);
		},
	);
}
