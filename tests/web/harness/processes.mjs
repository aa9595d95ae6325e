// The helper processes a browser run needs: an X server for the WebKit
// window and a sound server with a sink that plays into nothing (Firefox
// and WebKit open no audio context without one). Each starts on first use,
// in a folder of its own, and is stopped when the run ends, even when it
// ends by a failure.
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

const started = [];

function stopAll() {
	for (const child of started.splice(0)) {
		if (child.exitCode === null && child.signalCode === null) {
			try {
				process.kill(-child.pid, "SIGTERM");
			} catch {
				// Gone already.
			}
		}
	}
}
process.on("exit", stopAll);
for (const signal of ["SIGINT", "SIGTERM"]) {
	process.once(signal, () => {
		stopAll();
		process.exit(130);
	});
}

// Starts `command` in a process group of its own (so that stopping it stops
// what it started too), kept for the stop at exit.
export function startProcess(command, args, options = {}) {
	const child = spawn(command, args, { detached: true, stdio: ["ignore", "pipe", "pipe"], ...options });
	started.push(child);
	child.output = "";
	const keep = (d) => {
		child.output = (child.output + d).slice(-20000);
	};
	child.stdout?.on("data", keep);
	child.stderr?.on("data", keep);
	// Neither the process nor its pipes keep this run alive.
	child.unref();
	for (const pipe of child.stdio) {
		pipe?.unref?.();
	}
	return child;
}

export async function stopProcess(child) {
	if (child.exitCode !== null || child.signalCode !== null) {
		return;
	}
	const gone = new Promise((resolve) => child.once("exit", resolve));
	try {
		process.kill(-child.pid, "SIGTERM");
	} catch {
		return;
	}
	const late = setTimeout(() => {
		try {
			process.kill(-child.pid, "SIGKILL");
		} catch {
			// Gone meanwhile.
		}
	}, 3000);
	await gone;
	clearTimeout(late);
	const i = started.indexOf(child);
	if (i >= 0) {
		started.splice(i, 1);
	}
}

export function tempFolder(name) {
	return fs.mkdtempSync(path.join(os.tmpdir(), `felbrook-${name}-`));
}

async function until(what, check, timeout = 10000) {
	const end = Date.now() + timeout;
	for (;;) {
		const value = await check();
		if (value) {
			return value;
		}
		if (Date.now() > end) {
			throw new Error(`${what} did not start in ${timeout} ms`);
		}
		await new Promise((r) => setTimeout(r, 50));
	}
}

let display = null;
let sound = null;
const helpers = [];

// Stops the display and the sound server (they start again when next needed).
export async function stopHelpers() {
	display = null;
	sound = null;
	await Promise.all(helpers.splice(0).map(stopProcess));
}

// A private X display large enough for a phone window at device pixel ratio 3.
export async function xDisplay() {
	if (!display) {
		display = (async () => {
			const child = startProcess("Xvfb", ["-displayfd", "3", "-screen", "0", "1600x2800x24", "-nolisten", "tcp"], {
				stdio: ["ignore", "ignore", "pipe", "pipe"],
			});
			helpers.push(child);
			let number = "";
			child.stdio[3].on("data", (d) => {
				number += d;
			});
			await until("Xvfb", () => number.endsWith("\n") || child.exitCode !== null);
			if (child.exitCode !== null) {
				throw new Error(`Xvfb failed: ${child.output}`);
			}
			return `:${number.trim()}`;
		})();
	}
	return display;
}

// A PulseAudio server of our own with one null sink; resolves to its address
// for PULSE_SERVER.
export async function soundServer() {
	if (!sound) {
		sound = (async () => {
			const dir = tempFolder("pulse");
			const socket = path.join(dir, "native");
			const child = startProcess(
				"pulseaudio",
				[
					"-n",
					"--daemonize=no",
					"--exit-idle-time=-1",
					"--disable-shm=true",
					"--use-pid-file=false",
					"--load=module-null-sink sink_name=felbrook",
					`--load=module-native-protocol-unix auth-anonymous=1 socket=${socket}`,
				],
				{ env: { ...process.env, HOME: dir, XDG_RUNTIME_DIR: dir, XDG_CONFIG_HOME: dir } },
			);
			helpers.push(child);
			await until("pulseaudio", () => fs.existsSync(socket) || child.exitCode !== null);
			if (child.exitCode !== null) {
				throw new Error(`pulseaudio failed: ${child.output}`);
			}
			process.on("exit", () => fs.rmSync(dir, { recursive: true, force: true }));
			return `unix:${socket}`;
		})();
	}
	return sound;
}
