// Keeps the game for starts without a network. The build writes into FILES
// the size and SHA-256 of every file of the site, and names the cache after
// that list: a file is kept only when what came from the network is exactly
// the file of this build, so a cut or damaged download is never kept and is
// fetched again next time. After its first frame the page asks for the
// whole game (its language's picture pages, its music format, every effect),
// which is fetched and kept in the background.
//
// A page load asks the network first and takes the kept page only when the
// network fails, so whatever the server has now is what loads. The files of
// a page that is not this build's (another site on the same address, a newer
// build) come from the network; only a page this worker knows reads them
// from the cache first.
"use strict";

const CACHE = "felbrook-@VERSION@";
const FILES = /* @FILES@ */ {};
const FOLDER = new URL("./", self.location).href;
const PAGE = "index.html";
// At most this many background fetches at once, to leave the line to the game.
const KEEPING_AT_ONCE = 3;

// Clients whose page load this worker answered with this build's page. A
// worker restarted since does not know them: their files go to the network
// first, which is always correct, only slower.
const ours = new Set();

function fileName(url) {
	if (!url.startsWith(FOLDER)) {
		return null;
	}
	const name = decodeURIComponent(new URL(url).pathname.slice(new URL(FOLDER).pathname.length));
	return name === "" ? PAGE : name;
}

const fileUrl = (name) => new URL(name, FOLDER).href;

async function sha256(bytes) {
	const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
	return Array.from(digest, (b) => b.toString(16).padStart(2, "0")).join("");
}

// The body, or null once it is longer than `size`: a file far larger than
// this build's (1.5 GB in place of an effect) is not read to its end.
async function bodyOf(response, size) {
	if (!response.body) {
		return response.arrayBuffer();
	}
	const reader = response.body.getReader();
	const bytes = new Uint8Array(size);
	let total = 0;
	for (;;) {
		const { done, value } = await reader.read();
		if (done) {
			return total === size ? bytes.buffer : bytes.slice(0, total).buffer;
		}
		if (total + value.length > size) {
			reader.cancel().catch(() => {});
			return null;
		}
		bytes.set(value, total);
		total += value.length;
	}
}

// Keeps `response` as `name` when its body is this build's file; says why not otherwise.
async function keep(cache, name, response) {
	const [size, hash] = FILES[name];
	const bytes = await bodyOf(response, size);
	if (bytes === null) {
		console.warn(`felbrook: ${name} came as more than this build's file (${size} bytes); not kept`);
		return false;
	}
	if (bytes.byteLength !== size || (await sha256(bytes)) !== hash) {
		console.warn(`felbrook: ${name} came as ${bytes.byteLength} bytes that are not this build's file (${size} bytes); not kept`);
		return false;
	}
	// The body is decoded already; the kept copy must not claim otherwise.
	const headers = new Headers(response.headers);
	headers.delete("Content-Encoding");
	headers.delete("Content-Length");
	await cache.put(fileUrl(name), new Response(bytes, { status: 200, statusText: "OK", headers }));
	return true;
}

async function fetchAndKeep(cache, name) {
	try {
		const response = await fetch(fileUrl(name), { cache: "no-cache" });
		return response.ok && (await keep(cache, name, response));
	} catch (e) {
		return false; // the network failed; asked for again next time
	}
}

async function pageLoad(event) {
	const cache = await caches.open(CACHE);
	let response;
	try {
		response = await fetch(event.request);
	} catch (e) {
		const kept = fileName(event.request.url) === PAGE ? await cache.match(fileUrl(PAGE)) : null;
		if (!kept) {
			throw e;
		}
		ours.add(event.resultingClientId);
		return kept;
	}
	if (response.ok && fileName(event.request.url) === PAGE) {
		const copy = response.clone();
		event.waitUntil(
			keep(cache, PAGE, copy).then((same) => {
				if (same) {
					ours.add(event.resultingClientId);
				}
			}),
		);
	}
	return response;
}

async function file(event, name) {
	const cache = await caches.open(CACHE);
	const known = ours.has(event.clientId);
	if (known) {
		const kept = await cache.match(fileUrl(name));
		if (kept) {
			return kept;
		}
	}
	let response;
	try {
		response = await fetch(event.request);
	} catch (e) {
		const kept = known ? null : await cache.match(fileUrl(name));
		if (!kept) {
			throw e;
		}
		return kept;
	}
	if (response.ok) {
		event.waitUntil(keep(cache, name, response.clone()));
	}
	return response;
}

self.addEventListener("install", () => self.skipWaiting());

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

self.addEventListener("fetch", (event) => {
	const request = event.request;
	const name = request.method === "GET" ? fileName(request.url) : null;
	if (name === null) {
		return; // outside the game's folder: not this worker's business
	}
	if (request.mode === "navigate") {
		event.respondWith(pageLoad(event));
	} else if (Object.prototype.hasOwnProperty.call(FILES, name) && new URL(request.url).search === "") {
		event.respondWith(file(event, name));
	}
});

// Everything a game needs: every file but the picture pages and music
// tracks, of which only those the page names (its language's pages, its
// music format). What a start reads before its first frame comes first
// (the page, its scripts, the game, the lists of pictures and music), so
// that a keep cut short by a lost network still leaves a game that starts.
function wanted(pages, music) {
	const chosen = new Set([...pages, ...music]);
	const all = Object.keys(FILES).filter(
		(name) => chosen.has(name) || !(/^assets\/atlas\/.*\.(png|webp)$/.test(name) || name.startsWith("assets/sound/bgm/")),
	);
	const forStart = (name) => !name.startsWith("assets/") || /^assets\/(atlas\/)?[^/]+\.(json|txt)$/.test(name);
	return [...all.filter(forStart), ...all.filter((name) => !forStart(name))];
}

async function keepGame(pages, music) {
	const cache = await caches.open(CACHE);
	const kept = new Set((await cache.keys()).map((r) => fileName(r.url)));
	const missing = wanted(pages, music).filter((name) => !kept.has(name));
	let whole = true;
	const worker = async () => {
		while (missing.length > 0) {
			whole = (await fetchAndKeep(cache, missing.shift())) && whole;
		}
	};
	await Promise.all(Array.from({ length: KEEPING_AT_ONCE }, worker));
	if (whole) {
		// This build is complete: the caches of earlier builds can go.
		const names = await caches.keys();
		await Promise.all(names.filter((n) => n.startsWith("felbrook-") && n !== CACHE).map((n) => caches.delete(n)));
	}
}

const strings = (list) => (Array.isArray(list) ? list.filter((s) => typeof s === "string") : []);

self.addEventListener("message", (event) => {
	const data = event.data || {};
	if (data.type === "keep") {
		event.waitUntil(keepGame(strings(data.pages), strings(data.music)));
	} else if (data.type === "drop") {
		// The game failed to start from what this cache gave it.
		event.waitUntil(
			caches
				.delete(CACHE)
				.then(() => self.registration.update())
				.catch(() => {}),
		);
	}
});
