// Serves a built site through Debian's nginx with the tree's felbrook.conf,
// as a static host would, on 127.0.0.1 only, for `./dev.sh web --nginx` and
// the browser suite. nginx runs in the foreground as whoever starts it: its
// configuration, pid file, logs and temporary folders live in a folder of
// its own, removed when it stops.
//   node host.mjs SITE_DIR [PORT]
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
export const SITE_CONFIG = path.join(here, "felbrook.conf");
export const NGINX = "/usr/sbin/nginx";
const BROTLI = "/usr/lib/nginx/modules/ngx_http_brotli_static_module.so";

// What is missing to serve through nginx, or null.
export function nginxMissing() {
	for (const [file, pkg] of [
		[NGINX, "nginx"],
		[BROTLI, "libnginx-mod-http-brotli-static"],
	]) {
		if (!fs.existsSync(file)) {
			return `${file} is missing (Debian's ${pkg}; ./dev.sh deps installs it)`;
		}
	}
	return null;
}

// nginx's own quoting: a path with a quote, a backslash or a control
// character could end a directive early, so such a path is refused.
function quoted(text) {
	// eslint-disable-next-line no-control-regex -- the control characters are what is refused
	if (/["\\\x00-\x1f$;{}]/.test(text)) {
		throw new Error(`nginx cannot be given the path ${JSON.stringify(text)}`);
	}
	return `"${text}"`;
}

// The whole configuration around the site's: the module, a foreground
// master, everything it writes in `dir`, and one server on 127.0.0.1:port.
export function nginxConfig({ site, port, dir }) {
	const inDir = (name) => quoted(path.join(dir, name));
	// Only a master started as root changes user; it keeps to the one that started it.
	const user = process.getuid?.() === 0 ? `user ${os.userInfo().username};\n` : "";
	return `load_module ${quoted(BROTLI)};
daemon off;
${user}worker_processes 1;
pid ${inDir("nginx.pid")};
error_log ${inDir("error.log")} warn;
events {
	worker_connections 512;
}
http {
	access_log off;
	client_body_temp_path ${inDir("body")};
	proxy_temp_path ${inDir("proxy")};
	fastcgi_temp_path ${inDir("fastcgi")};
	uwsgi_temp_path ${inDir("uwsgi")};
	scgi_temp_path ${inDir("scgi")};
	server {
		listen 127.0.0.1:${port};
		root ${quoted(path.resolve(site))};
		include ${quoted(SITE_CONFIG)};
	}
}
`;
}

// A folder holding the configuration for `site` on `port`, and nginx's
// command line for it (-p and -e keep it off the system's folders from its
// first line on).
export function prepareNginx(site, port) {
	if (!fs.existsSync(path.join(site, "index.html"))) {
		throw new Error(`no site in ${site} (build it with ./dev.sh web)`);
	}
	const dir = fs.mkdtempSync(path.join(os.tmpdir(), "felbrook-nginx-"));
	const config = path.join(dir, "nginx.conf");
	fs.writeFileSync(config, nginxConfig({ site, port, dir }));
	return { dir, args: ["-p", dir + "/", "-e", path.join(dir, "error.log"), "-c", config] };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
	const site = process.argv[2];
	const portText = process.argv[3] || "8000";
	const port = Number(portText);
	if (!/^\d{1,5}$/.test(portText) || port < 1 || port > 65535) {
		console.error(`host.mjs: the port must be a number from 1 to 65535, not ${JSON.stringify(portText.slice(0, 40))}`);
		process.exit(2);
	}
	const missing = nginxMissing();
	if (missing) {
		console.error(`host.mjs: ${missing}`);
		process.exit(2);
	}
	let prepared;
	try {
		prepared = prepareNginx(site || "", port);
	} catch (e) {
		console.error(`host.mjs: ${e.message}`);
		process.exit(2);
	}
	const { dir, args } = prepared;
	const nginx = spawn(NGINX, args, { stdio: "inherit" });
	const clean = () => fs.rmSync(dir, { recursive: true, force: true });
	for (const signal of ["SIGINT", "SIGTERM", "SIGHUP"]) {
		process.on(signal, () => nginx.kill("SIGTERM"));
	}
	nginx.on("exit", (code, signal) => {
		const log = fs.existsSync(path.join(dir, "error.log")) ? fs.readFileSync(path.join(dir, "error.log"), "utf8") : "";
		if (code !== 0 && signal !== "SIGTERM") {
			console.error(`host.mjs: nginx stopped (${signal || code}):\n${log}`);
		}
		clean();
		process.exit(code === 0 || signal === "SIGTERM" ? 0 : 1);
	});
	// nginx says nothing once it listens: the port answering is the sign.
	const started = Date.now();
	const poll = setInterval(async () => {
		try {
			await fetch(`http://127.0.0.1:${port}/`, { method: "HEAD" });
			clearInterval(poll);
			console.log(`Felbrook is served by nginx on http://127.0.0.1:${port}/ (Ctrl-C stops)`);
		} catch {
			if (Date.now() - started > 10000) {
				clearInterval(poll);
				console.error("host.mjs: nginx does not answer after 10 s");
			}
		}
	}, 100);
}
