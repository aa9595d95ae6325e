// The game's sound through WebAudio: effects, music in the form this
// browser decodes, and the unlock, pause and wake of the audio context.
"use strict";

window.FelbrookParts = window.FelbrookParts || {};

window.FelbrookParts.sound = function ({ printable, cappedBody, MAX_EFFECT_BYTES, MAX_MUSIC_BYTES }) {
	// Browsers keep audio suspended until a gesture; Chromium refuses to
	// resume inside touchstart, so the gestures that end a touch unlock it.
	// Once unlocked, sound comes back by itself after the page was hidden or
	// the system took the audio away (a call): where the browser lets a page
	// resume without a gesture it resumes at once, elsewhere on the next
	// gesture.
	const audio = {
		context: null,
		musicGain: null,
		effectsGain: null,
		effects: new Map(), // path -> AudioBuffer, null while decoding, false when it failed
		playing: new Set(), // effect sources sounding now
		musicFiles: [], // the music files the site has
		music: null, // { path, loop, token, buffer, source, startedAt, offset, paused, ended }
		decoded: new Map(), // music path -> AudioBuffer (the last two played)
		token: 0,
		reported: new Set(),
		unlocked: null,
		oggFails: false, // an Ogg track failed to decode: other forms first
		musicSource: new Map(), // music path -> the file that decoded

		start() {
			const Context = window.AudioContext || window.webkitAudioContext;
			if (!Context) {
				console.error("felbrook: this browser has no WebAudio; playing silent");
				return;
			}
			// The ambient session where the browser has one: the player's own
			// music goes on beside the game's, and the silent switch silences it.
			try {
				if (navigator.audioSession && "type" in navigator.audioSession) {
					navigator.audioSession.type = "ambient";
				}
			} catch (e) {
				console.warn(`felbrook: the ambient audio session was refused: ${printable(e.message || e)}`);
			}
			this.context = new Context();
			this.musicGain = this.context.createGain();
			this.effectsGain = this.context.createGain();
			this.musicGain.connect(this.context.destination);
			this.effectsGain.connect(this.context.destination);
			// Silent until the player's first gesture in every browser, also
			// in those that would let the page sound at once: a phone's would not.
			let unlocked = false;
			if (this.context.state === "running") {
				this.context.suspend().catch(() => {});
			}
			const unlock = () => {
				unlocked = true;
				this.wake();
			};
			this.unlocked = () => unlocked;
			for (const type of ["touchend", "pointerup", "mouseup", "keydown"]) {
				document.addEventListener(type, unlock, true);
			}
			// Hidden, the page is silent (the game pauses its music too); shown
			// again, it sounds again. A context the system suspended or
			// interrupted while the page is shown is woken as well.
			const shown = () => {
				if (document.hidden) {
					this.context.suspend().catch(() => {});
				} else if (unlocked) {
					this.wake();
				}
			};
			document.addEventListener("visibilitychange", shown);
			window.addEventListener("pageshow", shown);
			window.addEventListener("focus", shown);
			this.context.addEventListener("statechange", () => {
				if (unlocked && !document.hidden && this.context.state !== "running" && this.context.state !== "closed") {
					setTimeout(shown, 250); // not at once: a context the system holds would bounce
				}
			});
		},

		// Resumes the context; a browser that wants a gesture for it refuses
		// now and the next gesture's unlock resumes it.
		wake() {
			if (this.context && this.context.state !== "running" && this.context.state !== "closed") {
				this.context.resume().catch(() => {});
			}
		},

		report(path, why) {
			if (!this.reported.has(path)) {
				this.reported.add(path);
				console.error(`felbrook: cannot load sound ${printable(path)}: ${printable(why)}; it plays as silence`);
			}
		},

		async decode(url, cap) {
			const response = await fetch(url);
			if (!response.ok) {
				throw new Error(`${response.status} ${response.statusText}`);
			}
			const bytes = (await cappedBody(response, cap)).buffer;
			return await new Promise((resolve, reject) => {
				// Callbacks for the browsers whose decodeAudioData returns
				// nothing; where it also returns a promise, its rejection is
				// the one already passed on, not one left unhandled.
				const returned = this.context.decodeAudioData(bytes, resolve, (e) => {
					// Browsers differ in what they reject with (WebKit: nothing).
					const error = e instanceof Error || e instanceof DOMException ? e : new Error("it does not decode");
					error.undecodable = true;
					reject(error);
				});
				if (returned && returned.catch) {
					returned.catch(() => {});
				}
			});
		},

		// Until the first frame is shown the effects wait, so that on a slow
		// line they do not slow its pictures (no sound plays before a tap).
		waiting: new Set(),
		holding: true,

		release() {
			this.holding = false;
			for (const path of this.waiting) {
				this.preloadEffect(path);
			}
			this.waiting.clear();
		},

		preloadEffect(path) {
			if (!this.context || this.effects.has(path)) {
				return;
			}
			if (this.holding) {
				this.waiting.add(path);
				return;
			}
			this.effects.set(path, null);
			// The fetch starts once the game's steps have returned to the
			// browser, so starting it is not charged to the logic step.
			queueMicrotask(() =>
				this.decode("assets/" + path, MAX_EFFECT_BYTES)
					.then((buffer) => this.effects.set(path, buffer))
					.catch((e) => {
						this.effects.set(path, false);
						this.report(path, e.message || "it does not decode");
					}),
			);
		},

		playEffect(path, volume) {
			if (!this.context) {
				return;
			}
			const buffer = this.effects.get(path);
			if (buffer === undefined) {
				this.preloadEffect(path); // heard from its next play on
				return;
			}
			// An effect is of its moment: one started on a suspended context
			// (before the first gesture, or while the system holds the audio)
			// would sound late, all of them at once, when the context resumes.
			if (this.context.state !== "running") {
				return;
			}
			// As a phone's mixer would, a busy one drops the effect.
			if (!buffer || this.playing.size >= 32) {
				return;
			}
			this.effectsGain.gain.value = volume;
			const source = this.context.createBufferSource();
			source.buffer = buffer;
			source.connect(this.effectsGain);
			source.onended = () => this.playing.delete(source);
			this.playing.add(source);
			source.start();
		},

		stopEffects() {
			for (const source of this.playing) {
				source.stop();
			}
			this.playing.clear();
		},

		// The files of a music track to try in turn: the Ogg Vorbis one the
		// game names, then the same track as MP3 (or WAV) where the site has
		// it. What decodes decides: a browser's WebAudio may not decode what
		// its <audio> claims to play. The MP3 copy goes first where <audio>
		// has no Vorbis, or once an Ogg file failed to decode.
		musicCandidates(path) {
			const stem = path.replace(/\.(ogg|wav)$/, "");
			const vorbis = !this.oggFails && document.createElement("audio").canPlayType('audio/ogg; codecs="vorbis"') !== "";
			const order = vorbis ? [".ogg", ".mp3", ".wav"] : [".mp3", ".wav", ".ogg"];
			const files = order.map((ext) => stem + ext).filter((f) => this.musicFiles.includes(f));
			return files.length > 0 ? files : [path];
		},

		// The file of a track most likely to decode here.
		musicFile(path) {
			return this.musicCandidates(path)[0];
		},

		async decodeMusic(path) {
			let failure = null;
			for (const file of this.musicCandidates(path)) {
				try {
					const buffer = await this.decode("assets/" + file, MAX_MUSIC_BYTES);
					this.musicSource.set(path, file);
					return buffer;
				} catch (e) {
					failure = e;
					if (e.undecodable && file.endsWith(".ogg")) {
						this.oggFails = true;
					}
					console.warn(`felbrook: sound ${printable(file)}: ${printable(e.message || e.name)}; trying the next form`);
				}
			}
			throw failure;
		},

		playMusic(path, loop, volume) {
			this.stopMusic();
			if (!this.context) {
				return;
			}
			this.musicGain.gain.value = volume;
			const music = {
				path,
				loop,
				token: ++this.token,
				buffer: null,
				source: null,
				startedAt: 0,
				offset: 0,
				paused: false,
				ended: false,
			};
			this.music = music;
			const ready = this.decoded.get(path);
			const decoding = ready ? Promise.resolve(ready) : this.decodeMusic(path);
			decoding
				.then((buffer) => {
					this.decoded.delete(path);
					this.decoded.set(path, buffer);
					while (this.decoded.size > 2) {
						this.decoded.delete(this.decoded.keys().next().value);
					}
					if (this.music === music) {
						music.buffer = buffer;
						if (!music.paused) {
							this.startMusic(music);
						}
					}
				})
				.catch((e) => {
					this.report(path, (e && (e.message || e.name)) || "it does not decode");
					if (this.music === music) {
						music.ended = true;
					}
				});
		},

		startMusic(music) {
			const source = this.context.createBufferSource();
			source.buffer = music.buffer;
			source.loop = music.loop;
			source.connect(this.musicGain);
			source.onended = () => {
				if (music.source === source && !music.loop) {
					music.ended = true;
				}
			};
			const offset = music.offset % music.buffer.duration;
			source.start(0, offset);
			music.source = source;
			music.startedAt = this.context.currentTime - offset;
		},

		stopMusic() {
			const music = this.music;
			this.music = null;
			if (music && music.source) {
				music.source.onended = null;
				music.source.stop();
			}
		},

		pauseMusic(paused) {
			const music = this.music;
			if (!music || music.paused === paused) {
				return;
			}
			music.paused = paused;
			if (paused && music.source) {
				music.offset = this.context.currentTime - music.startedAt;
				music.source.onended = null;
				music.source.stop();
				music.source = null;
			} else if (!paused && music.buffer && !music.ended) {
				this.startMusic(music);
			}
		},

		setVolumes(music, effects) {
			if (this.context) {
				this.musicGain.gain.value = music;
				this.effectsGain.gain.value = effects;
			}
		},

		musicSounding() {
			return !this.music || !this.music.ended;
		},

		describe() {
			const music = this.music;
			return {
				state: this.context ? this.context.state : "none",
				unlocked: this.unlocked ? this.unlocked() : false,
				// Playing: its source started (and not ended); sounding: heard
				// now, playing in a running context.
				music: music
					? {
							path: music.path,
							file: this.musicSource.get(music.path) || null,
							loaded: music.buffer !== null,
							playing: music.source !== null && !music.ended,
							sounding: music.source !== null && !music.ended && this.context.state === "running",
							paused: music.paused,
						}
					: null,
				musicVolume: this.musicGain ? this.musicGain.gain.value : 0,
				effectsVolume: this.effectsGain ? this.effectsGain.gain.value : 0,
			};
		},
	};

	return audio;
};
