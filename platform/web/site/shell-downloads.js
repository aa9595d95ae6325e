// What the page downloads for the game: bodies read up to a cap, and the
// small texts of its start.
"use strict";

window.FelbrookParts = window.FelbrookParts || {};

window.FelbrookParts.downloads = function ({ say }) {
	// The largest files decoded, as on the desktop: a few times the largest
	// the game ships (an effect 199 KiB, the music 824 KB as MP3, a picture
	// page 508 KB). A larger one is refused by its length, or once that many
	// bytes came, before any decoder sees it.
	const MAX_EFFECT_BYTES = 1024 * 1024;
	const MAX_MUSIC_BYTES = 4 * 1024 * 1024;
	const MAX_PICTURE_BYTES = 4 * 1024 * 1024;

	async function cappedBody(response, cap) {
		const tooLarge = () => new Error(`it is larger than ${cap} bytes`);
		if (Number(response.headers.get("Content-Length")) > cap) {
			if (response.body) {
				response.body.cancel().catch(() => {});
			}
			throw tooLarge();
		}
		if (!response.body) {
			const whole = new Uint8Array(await response.arrayBuffer());
			if (whole.length > cap) {
				throw tooLarge();
			}
			return whole;
		}
		const reader = response.body.getReader();
		const chunks = [];
		let total = 0;
		for (;;) {
			const { done, value } = await reader.read();
			if (done) {
				break;
			}
			total += value.length;
			if (total > cap) {
				reader.cancel().catch(() => {});
				throw tooLarge();
			}
			chunks.push(value);
		}
		const bytes = new Uint8Array(total);
		let at = 0;
		for (const chunk of chunks) {
			bytes.set(chunk, at);
			at += chunk.length;
		}
		return bytes;
	}

	async function fetchText(url, what) {
		try {
			const response = await fetch(url);
			if (!response.ok) {
				throw new Error(`${response.status} ${response.statusText}`);
			}
			return await response.text();
		} catch (e) {
			console.error(`felbrook: cannot load ${what} ${url}: ${e.message}`);
			say("download", () => location.reload());
			return null;
		}
	}

	return { cappedBody, fetchText, MAX_EFFECT_BYTES, MAX_MUSIC_BYTES, MAX_PICTURE_BYTES };
};
