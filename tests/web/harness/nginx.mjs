// The site served by Debian's nginx with the tree's configuration
// (platform/web/nginx/felbrook.conf), as a static host serves it: the same
// interface as the test's own server (origin, port, start, stop), so a test
// can run against either. A stop ends nginx at once, every open connection
// cut; a start brings it back on the same port. nginx runs as whoever runs
// the suite, from a folder of its own, and stops when the run ends.
import fs from "node:fs";
import net from "node:net";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { startProcess, stopProcess } from "./processes.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const { NGINX, nginxMissing, prepareNginx } = await import(path.resolve(here, "../../../platform/web/nginx/host.mjs"));

export { nginxMissing };

// A port free now (nginx cannot be asked to pick one).
function freePort() {
	return new Promise((resolve, reject) => {
		const probe = net.createServer();
		probe.once("error", reject);
		probe.listen(0, "127.0.0.1", () => {
			const { port } = probe.address();
			probe.close(() => resolve(port));
		});
	});
}

async function answers(origin) {
	try {
		await fetch(`${origin}/`, { method: "HEAD" });
		return true;
	} catch {
		return false;
	}
}

export class NginxServer {
	constructor(site, port = 0) {
		this.site = site;
		this.port = port;
		this.child = null;
		this.dir = null;
	}

	get origin() {
		return `http://127.0.0.1:${this.port}`;
	}

	get running() {
		return this.child !== null;
	}

	// What nginx wrote to its error log so far.
	get log() {
		const file = this.dir && path.join(this.dir, "error.log");
		return file && fs.existsSync(file) ? fs.readFileSync(file, "utf8") : "";
	}

	async start() {
		if (this.child) {
			return;
		}
		if (this.port === 0) {
			this.port = await freePort();
		}
		if (this.dir) {
			fs.rmSync(this.dir, { recursive: true, force: true });
		} else {
			process.on("exit", () => this.dir && fs.rmSync(this.dir, { recursive: true, force: true }));
		}
		const { dir, args } = prepareNginx(this.site, this.port);
		this.dir = dir;
		this.child = startProcess(NGINX, args);
		const end = Date.now() + 10000;
		while (!(await answers(this.origin))) {
			if (this.child.exitCode !== null || Date.now() > end) {
				const why = `nginx did not answer on ${this.origin}: ${this.child.output}${this.log}`;
				await this.stop();
				throw new Error(why);
			}
			await new Promise((r) => setTimeout(r, 50));
		}
	}

	async stop() {
		if (!this.child) {
			return;
		}
		const child = this.child;
		this.child = null;
		await stopProcess(child);
	}
}

// Port 0 takes a free one; nginx keeps it across a stop and start.
export async function startNginx(site, port = 0) {
	const server = new NginxServer(site, port);
	await server.start();
	return server;
}
