// Serves the site folder on 127.0.0.1 for `./dev.sh web` and the browser
// tests: static files only, nothing outside the folder (symbolic links
// included), no caching headers beyond what the service worker does. The
// build's brotli and gzip copies (felbrook.wasm.br, felbrook.wasm.gz) are
// sent in place of the file to a browser that accepts them. A request that
// fails in any way gets its status; the server goes on.
//   node serve.mjs SITE_DIR [PORT]
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const TYPES = {
	".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript; charset=utf-8",
	".wasm": "application/wasm", ".json": "application/json", ".webmanifest": "application/manifest+json",
	".png": "image/png", ".webp": "image/webp", ".wav": "audio/wav", ".ogg": "audio/ogg", ".mp3": "audio/mpeg",
	".txt": "text/plain; charset=utf-8",
};

// The copies the build writes, best first.
const ENCODINGS = [["br", ".br"], ["gzip", ".gz"]];

class Refusal extends Error {
	constructor(status) {
		super(String(status));
		this.status = status;
	}
}

// The codings a request's Accept-Encoding allows ("br;q=0" refuses br).
export function acceptedEncodings(header) {
	const accepted = new Set();
	for (const part of String(header || "").split(",")) {
		const [name, ...params] = part.trim().toLowerCase().split(";").map((s) => s.trim());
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
		links.push(`<${href}>; rel=preload; as=${as}` + (type && /^[\w/.+-]+$/.test(type) ? `; type="${type}"` : "") +
			(cors === "anonymous" || cors === "use-credentials" ? `; crossorigin=${cors}` : ""));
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
		if (e.code === "ENOENT" || e.code === "ENOTDIR") {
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
		throw new Refusal(405);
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
	// A revalidation (the service worker's, or a no-cache reload) costs a
	// round trip and no body when the file is unchanged.
	const stat = await fs.promises.stat(sent);
	headers.ETag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}-${headers["Content-Encoding"] || "identity"}"`;
	if (request.headers["if-none-match"] === headers.ETag) {
		delete headers["Content-Type"];
		response.writeHead(304, headers).end();
		return;
	}
	const data = await fs.promises.readFile(sent);
	if (path.extname(file) === ".html") {
		const links = preloadLinks(await fs.promises.readFile(real, "utf8"));
		if (links) {
			headers.Link = links;
		}
	}
	headers["Content-Length"] = data.length;
	response.writeHead(200, headers);
	response.end(request.method === "HEAD" ? undefined : data);
}

// A server for `root`; resolves to the listening server (port 0 picks a free
// one). `mounts` serves more folders under their own prefixes ("/replays/").
export function serve(root, port = 0, host = "127.0.0.1", mounts = {}) {
	const server = http.createServer((request, response) => {
		answer(request, response, root, mounts).catch((e) => {
			const status = e instanceof Refusal ? e.status : 500;
			if (status === 500) {
				console.error(`serve.mjs: ${request.method} ${JSON.stringify(request.url)}: ${e.message}`);
			}
			if (response.headersSent) {
				response.destroy();
				return;
			}
			response.writeHead(status, { "Content-Type": "text/plain" }).end(status === 404 ? "not found\n" : `${status}\n`);
		});
	});
	// A request the HTTP parser cannot read closes its connection only.
	server.on("clientError", (e, socket) => {
		if (socket.writable) {
			socket.end("HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n");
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
	serve(root, port).then(() => console.log(`Felbrook is served on http://127.0.0.1:${port}/ (Ctrl-C stops)`),
		(e) => { console.error(`serve.mjs: cannot listen on 127.0.0.1:${port}: ${e.message}`); process.exit(1); });
}
