// The texture pages: fetched in the game's order a few at a time, decoded
// as the desktop reads them, handed to the game's GL tables.
"use strict";

window.FelbrookParts = window.FelbrookParts || {};

window.FelbrookParts.pictures = function ({ cappedBody, MAX_PICTURE_BYTES, printable, say }) {
	const pages = new Map(); // file -> { state: "loading" | "ready" | "failed", bitmap, texture }

	// The pages are fetched in the order the game asks for them (the logo's
	// first), a few at a time, so that on a slow line the first page is not
	// slowed by all the others.
	const PAGES_AT_ONCE = 2;
	const pageQueue = [];
	let pagesFetching = 0;

	function loadPage(file) {
		if (pages.has(file)) {
			return;
		}
		pages.set(file, { state: "loading", bitmap: null, texture: 0 });
		pageQueue.push(file);
		fetchPages();
	}

	function fetchPages() {
		while (pagesFetching < PAGES_AT_ONCE && pageQueue.length > 0) {
			const file = pageQueue.shift();
			pagesFetching++;
			fetchPage(file, pages.get(file)).finally(() => {
				pagesFetching--;
				fetchPages();
			});
		}
	}

	function fetchPage(file, page) {
		return (
			fetch(file)
				.then((r) => (r.ok ? cappedBody(r, MAX_PICTURE_BYTES) : Promise.reject(new Error(`${r.status} ${r.statusText}`))))
				// Straight alpha, no colour conversion: the pixels as the desktop reads them.
				.then((bytes) => createImageBitmap(new Blob([bytes]), { premultiplyAlpha: "none", colorSpaceConversion: "none" }))
				.then((bitmap) => {
					page.bitmap = bitmap;
					page.state = "ready";
				})
				.catch((e) => {
					page.state = "failed";
					console.error(
						`felbrook: cannot load picture page ${printable(file)}: ${printable(e.message)}; its pictures will be missing`,
					);
					say("download", () => location.reload());
				})
		);
	}

	function pageLoading(file) {
		const page = pages.get(file);
		return page !== undefined && page.state === "loading";
	}

	function pagesSettled() {
		for (const page of pages.values()) {
			if (page.state === "loading") {
				return false;
			}
		}
		return true;
	}

	// The WebGL texture of a decoded page, registered with emscripten's GL
	// tables so the game binds it by number; 0 while it loads or when it failed.
	function pageTexture(file, gl, GL) {
		const page = pages.get(file);
		if (!page || page.state !== "ready") {
			return 0;
		}
		if (page.texture === 0) {
			const texture = gl.createTexture();
			gl.bindTexture(gl.TEXTURE_2D, texture);
			gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
			gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
			gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, page.bitmap);
			gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
			gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
			gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
			gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
			const id = GL.getNewId(GL.textures);
			texture.name = id;
			GL.textures[id] = texture;
			page.texture = id;
			page.bitmap.close();
			page.bitmap = null;
		}
		return page.texture;
	}

	// Whether this browser decodes WebP, the format of the sharper picture
	// pages; one that does not draws the one-unit PNG pages.
	async function decodesWebp() {
		try {
			const tiny = "data:image/webp;base64,UklGRhoAAABXRUJQVlA4TA0AAAAvAAAAEAcQERGIiP4HAA==";
			const bitmap = await createImageBitmap(await (await fetch(tiny)).blob());
			bitmap.close();
			return true;
		} catch (e) {
			return false;
		}
	}

	return { loadPage, pageLoading, pagesSettled, pageTexture, decodesWebp, files: () => [...pages.keys()] };
};
