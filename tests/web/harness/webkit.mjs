// WebKitGTK through Debian's WebKitWebDriver (W3C WebDriver over HTTP),
// driving webkit_shell.py in a private X display. Each page is a driver and
// a browser of its own, with a fresh profile. The driver's touch actions
// arrive in the page as mouse events; its scripts run without user activation.
import fs from "node:fs";
import net from "node:net";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { BasePage, callSource, fromJson, languageScript } from "./page.mjs";
import { soundServer, startProcess, stopProcess, tempFolder, xDisplay } from "./processes.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const DRIVER = "/usr/bin/WebKitWebDriver";
const SHELL = path.join(here, "webkit_shell.py");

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

class WebDriver {
	constructor(base) {
		this.base = base;
		this.session = null;
	}

	async command(method, route, body) {
		const url = this.session ? `${this.base}/session/${this.session}${route}` : `${this.base}${route}`;
		const response = await fetch(url, {
			method,
			headers: { "Content-Type": "application/json; charset=utf-8" },
			body: body === undefined ? undefined : JSON.stringify(body),
		});
		const answer = await response.json();
		if (!response.ok) {
			const error = new Error(`webkit: ${method} ${route}: ${answer.value?.error}: ${answer.value?.message}`);
			if (answer.value?.error === "invalid session id" && this.session) {
				// The browser is gone: no later command can answer, so say at
				// once what its driver and its log last said.
				error.gone = true;
				error.message += `\n${this.lastWords?.() ?? ""}`;
			}
			throw error;
		}
		return answer.value;
	}
}

// The engine's console lines: "URL:LINE:COLUMN: CONSOLE [SOURCE ]LEVEL text",
// a text of several lines going on in the lines after it.
const CONSOLE_LINE = /^(?:.*:\d+:\d+: )?CONSOLE ((?:[A-Z]+ )*?)(LOG|INFO|WARN|WARNING|ERROR|DEBUG) (.*)$/;
const WINDOW_LINE = /^felbrook-shell: window (.*)$/;
const NOISE = /^(\*\*|\(webkit_shell\.py|$)/;

class WebKitPage extends BasePage {
	constructor(viewport, driver, process, folder) {
		super("webkit", viewport);
		this.driver = driver;
		this.process = process;
		this.folder = folder;
		this.log = path.join(folder, "log.txt");
		this.read = 0;
		this.partial = "";
		this.opened = [];
	}

	syncConsole() {
		this.readLog();
	}

	readLog() {
		const text = fs.readFileSync(this.log, "utf8");
		const fresh = this.partial + text.slice(this.read);
		this.read = text.length;
		const lines = fresh.split("\n");
		this.partial = lines.pop();
		for (const line of lines) {
			const window = WINDOW_LINE.exec(line);
			const message = CONSOLE_LINE.exec(line);
			if (window) {
				this.opened.push(window[1]);
			} else if (message) {
				const [, source, level, text] = message;
				const type =
					source === "JS " && level === "ERROR"
						? "pageerror"
						: { LOG: "log", INFO: "info", WARN: "warn", WARNING: "warn", ERROR: "error", DEBUG: "debug" }[level];
				this.addMessage(type, type === "pageerror" ? `pageerror: ${text}` : text);
			} else if (!NOISE.test(line)) {
				this.continueMessage(line);
			}
		}
	}

	async goto(url) {
		await this.driver.command("POST", "/url", { url });
	}

	async reload() {
		await this.driver.command("POST", "/refresh", {});
	}

	async evaluate(fn, ...args) {
		const script =
			"const done = arguments[arguments.length - 1];" +
			`${callSource(fn, args)}.then((value) => done({ value }), (e) => done({ error: String(e) + (e && e.stack ? "\\n" + e.stack : "") }));`;
		const answer = await this.driver.command("POST", "/execute/async", { script, args: [] });
		if (answer.error) {
			throw new Error(`webkit: ${answer.error}`);
		}
		return fromJson(answer.value);
	}

	async evaluateWithGesture() {
		throw new Error("webkit: the driver's scripts never run inside a user gesture; use a tap or a click");
	}

	pointer(type, actions) {
		return this.driver.command("POST", "/actions", {
			actions: [{ type: "pointer", id: type, parameters: { pointerType: type }, actions }],
		});
	}

	async touchStart(x, y) {
		await this.pointer("touch", [
			{ type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport" },
			{ type: "pointerDown", button: 0 },
		]);
	}

	async touchEnd() {
		await this.pointer("touch", [{ type: "pointerUp", button: 0 }]);
	}

	async clickAt(x, y) {
		await this.pointer("mouse", [
			{ type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport" },
			{ type: "pointerDown", button: 0 },
			{ type: "pointerUp", button: 0 },
		]);
	}

	async screenshot() {
		return Buffer.from(await this.driver.command("GET", "/screenshot"), "base64");
	}

	async windows() {
		this.readLog();
		return [...this.opened];
	}

	async close() {
		try {
			await this.driver.command("DELETE", "");
		} catch {
			// The driver went first; it is stopped below all the same.
		}
		await stopProcess(this.process);
		fs.rmSync(this.folder, { recursive: true, force: true });
	}
}

export async function launchWebKit() {
	const display = await xDisplay();
	const pulse = await soundServer();
	return {
		name: "webkit",
		async newPage({ width = 360, height = 640, ratio = 1, language = null, init = [], beside = null } = {}) {
			if (beside) {
				throw new Error("webkit: every page here is a browser of its own; no second tab on one profile");
			}
			if (!Number.isInteger(ratio)) {
				throw new Error(`webkit: the device pixel ratio is a whole number here, not ${ratio}`);
			}
			const folder = tempFolder("webkit");
			const scripts = [...(language ? [languageScript(language)] : []), ...init].map((source, i) => {
				const file = path.join(folder, `init-${i}.js`);
				fs.writeFileSync(file, source);
				return `--init=${file}`;
			});
			fs.writeFileSync(path.join(folder, "log.txt"), "");
			const port = await freePort();
			const driverProcess = startProcess(DRIVER, [`--port=${port}`, "--host=127.0.0.1"], {
				// A browser speaks English unless told otherwise, as the other engines do.
				env: {
					...process.env,
					DISPLAY: display,
					GDK_SCALE: String(ratio),
					GDK_BACKEND: "x11",
					PULSE_SERVER: pulse,
					LANGUAGE: "en_US",
				},
			});
			const driver = new WebDriver(`http://127.0.0.1:${port}`);
			const page = new WebKitPage({ width, height, ratio }, driver, driverProcess, folder);
			driver.lastWords = () => {
				const log = fs.existsSync(page.log) ? fs.readFileSync(page.log, "utf8").split("\n").slice(-20).join("\n") : "";
				return `the driver said: ${driverProcess.output.slice(-4000)}\nthe browser's log ended: ${log}`;
			};
			try {
				for (let tries = 0; ; tries++) {
					try {
						await driver.command("GET", "/status");
						break;
					} catch (e) {
						if (tries > 100 || driverProcess.exitCode !== null) {
							throw new Error(`webkit: the driver did not start: ${e.message} ${driverProcess.output}`, { cause: e });
						}
						await new Promise((r) => setTimeout(r, 50));
					}
				}
				const created = await driver.command("POST", "/session", {
					capabilities: {
						alwaysMatch: {
							"webkitgtk:browserOptions": {
								binary: SHELL,
								args: [
									"--automation",
									`--width=${width}`,
									`--height=${height}`,
									`--profile=${path.join(folder, "profile")}`,
									`--log=${page.log}`,
									...scripts,
								],
							},
						},
					},
				});
				driver.session = created.sessionId;
				await driver.command("POST", "/timeouts", { script: 600000, pageLoad: 120000 });
			} catch (e) {
				await page.close();
				throw e;
			}
			return page;
		},
		async close() {},
	};
}
