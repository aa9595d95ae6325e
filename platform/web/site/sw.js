// Keeps the game for starts without a network. The page and the game are
// kept at install; pictures, sounds and replays as they are first fetched
// (the page also names what it fetched before this worker ran), so a visit
// keeps one language's pictures and the music that was played.
"use strict";

const CACHE = "felbrook-@VERSION@";
const CORE = [
	"./", "index.html", "shell.js", "felbrook.js", "felbrook.wasm", "manifest.webmanifest",
	"assets/atlas/index-en.txt", "assets/atlas/index-ja.txt", "assets/music.json",
	"icons/icon-192.png", "icons/icon-512.png",
];

self.addEventListener("install", (event) => {
	event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(CORE)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
	event.waitUntil(caches.keys()
		.then((names) => Promise.all(names.filter((n) => n.startsWith("felbrook-") && n !== CACHE).map((n) => caches.delete(n))))
		.then(() => self.clients.claim()));
});

async function fromCacheOrNetwork(request) {
	const cache = await caches.open(CACHE);
	// The page's own address carries the test settings (?seed=, ?lang=); it is one page.
	const kept = await cache.match(request, { ignoreSearch: request.mode === "navigate" });
	if (kept) {
		return kept;
	}
	const response = await fetch(request);
	if (response.ok && response.type === "basic") {
		cache.put(request, response.clone());
	}
	return response;
}

self.addEventListener("fetch", (event) => {
	const url = new URL(event.request.url);
	if (event.request.method !== "GET" || url.origin !== self.location.origin) {
		return;
	}
	event.respondWith(fromCacheOrNetwork(event.request));
});

self.addEventListener("message", (event) => {
	const data = event.data || {};
	if (data.type !== "keep" || !Array.isArray(data.urls)) {
		return;
	}
	const mine = data.urls.filter((u) => typeof u === "string" && new URL(u).origin === self.location.origin);
	event.waitUntil(caches.open(CACHE).then(async (cache) => {
		for (const u of mine) {
			if (!(await cache.match(u))) {
				try {
					await cache.add(u);
				} catch (e) {
					// Gone from the server meanwhile: it is fetched again next time.
				}
			}
		}
	}));
});
