// The test's web server: the site and the test's own folders on 127.0.0.1,
// which a test can stop (every open connection cut, as a network that went
// away) and start again on the same port.
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const { serve } = await import(path.resolve(here, "../../../platform/web/serve.mjs"));

export class TestServer {
	constructor(site, mounts, port = 0) {
		this.site = site;
		this.mounts = mounts;
		this.server = null;
		this.port = port;
	}

	get origin() {
		return `http://127.0.0.1:${this.port}`;
	}

	get running() {
		return this.server !== null;
	}

	async start() {
		if (this.server) {
			return;
		}
		this.server = await serve(this.site, this.port, "127.0.0.1", this.mounts);
		this.port = this.server.address().port;
	}

	async stop() {
		if (!this.server) {
			return;
		}
		const server = this.server;
		this.server = null;
		const closed = new Promise((resolve) => server.close(resolve));
		server.closeAllConnections();
		await closed;
	}
}

// Port 0 takes a free one; the server keeps it across a stop and start.
export async function startServer(site, mounts = {}, port = 0) {
	const server = new TestServer(site, mounts, port);
	await server.start();
	return server;
}
