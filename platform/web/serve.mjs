// Serves the site folder on 127.0.0.1 for `./dev.sh web` and the browser
// tests: static files only, nothing outside the folder, no caching headers
// beyond what the service worker does.
//   node serve.mjs SITE_DIR [PORT]
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const TYPES = {
	".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript; charset=utf-8",
	".wasm": "application/wasm", ".json": "application/json", ".webmanifest": "application/manifest+json",
	".png": "image/png", ".wav": "audio/wav", ".ogg": "audio/ogg", ".mp3": "audio/mpeg", ".txt": "text/plain; charset=utf-8",
};

// A server for `root`; resolves to the listening server (port 0 picks a free
// one). `mounts` serves more folders under their own prefixes ("/replays/").
export function serve(root, port = 0, host = "127.0.0.1", mounts = {}) {
	const server = http.createServer((request, response) => {
		let name;
		try {
			name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
		} catch (e) {
			response.writeHead(400).end();
			return;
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
			response.writeHead(403).end();
			return;
		}
		fs.readFile(file, (error, data) => {
			if (error) {
				response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
				return;
			}
			response.writeHead(200, {
				"Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
				"Cache-Control": "no-cache",
				// Cross-origin isolation gives performance.now() its fine resolution,
				// which the step timings of window.felbrook.stats() need.
				"Cross-Origin-Opener-Policy": "same-origin",
				"Cross-Origin-Embedder-Policy": "require-corp",
			});
			response.end(data);
		});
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
