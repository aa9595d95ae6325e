// What every engine's page offers the tests (see index.mjs), and the parts
// all of them share: polling waits and the console list.

// A script that runs `fn(...args)` in the page and gives its result as JSON
// text (undefined stays undefined), so that every engine returns plain data.
export function callSource(fn, args) {
	return (
		`(async () => { const result = await (${fn})(...${JSON.stringify(args)}); ` +
		"return result === undefined ? undefined : JSON.stringify(result); })()"
	);
}

export function fromJson(text) {
	return text === undefined || text === null ? undefined : JSON.parse(text);
}

// The source of a script that runs `fn(...args)` before the page's own scripts.
export function initScript(fn, ...args) {
	return `(${fn})(...${JSON.stringify(args)});`;
}

// Makes navigator.language and navigator.languages say `language`.
export function languageScript(language) {
	return initScript((language) => {
		Object.defineProperty(Navigator.prototype, "language", { get: () => language, configurable: true });
		Object.defineProperty(Navigator.prototype, "languages", { get: () => [language], configurable: true });
	}, language);
}

export class BasePage {
	constructor(engine, viewport) {
		this.engine = engine;
		this.viewport = viewport;
		this.entries = [];
		this.texts = [];
	}

	// Brings in console lines an engine delivers late (see WebKit).
	syncConsole() {}

	// The console texts since the page opened or was last cleared; emptying
	// the array (messages.length = 0) clears them too.
	get messages() {
		this.syncConsole();
		return this.texts;
	}

	// The console as { type, text }: type is log, info, warn, error, debug or
	// pageerror (an exception nothing caught).
	get console() {
		this.syncConsole();
		return this.entries;
	}

	addMessage(type, text) {
		this.entries.push({ type, text });
		this.texts.push(text);
	}

	// Text going on over more lines, for engines that give it line by line.
	continueMessage(line) {
		if (this.entries.length > 0) {
			this.entries[this.entries.length - 1].text += `\n${line}`;
		}
		if (this.texts.length > 0) {
			this.texts[this.texts.length - 1] += `\n${line}`;
		}
	}

	clearMessages() {
		this.syncConsole();
		this.entries.length = 0;
		this.texts.length = 0;
	}

	// Polls `fn(...args)` in the page (without user activation) until it
	// gives a truthy value, and returns that value.
	async poll(fn, args, { timeout = 30000, polling = 100 } = {}) {
		const end = Date.now() + timeout;
		let last;
		for (;;) {
			try {
				const value = await this.evaluate(fn, ...args);
				if (value) {
					return value;
				}
			} catch (e) {
				if (e.gone) {
					throw e;
				}
				// A page between two documents cannot answer; asked again.
				last = e;
			}
			if (Date.now() > end) {
				throw new Error(`${this.engine}: waited ${timeout} ms for ${fn}${last ? ` (last error: ${last.message})` : ""}`);
			}
			await new Promise((r) => setTimeout(r, polling));
		}
	}

	waitFor(fn, arg, options) {
		return this.poll(fn, arg === undefined ? [] : [arg], options);
	}

	// As puppeteer's: waitForFunction(fn, { timeout, polling }, ...args).
	waitForFunction(fn, options = {}, ...args) {
		return this.poll(fn, args, { ...options, polling: typeof options.polling === "number" ? options.polling : 100 });
	}

	async tap(x, y) {
		await this.touchStart(x, y);
		await this.touchEnd();
	}

	// A click at CSS point (x, y), or at the middle of the element `selector`.
	async click(x, y) {
		if (typeof x === "string") {
			const box = await this.evaluate((selector) => {
				const r = document.querySelector(selector)?.getBoundingClientRect();
				return r && [r.left + r.width / 2, r.top + r.height / 2];
			}, x);
			if (!box) {
				throw new Error(`${this.engine}: no element ${x} to click`);
			}
			[x, y] = box;
		}
		await this.clickAt(x, y);
	}

	// The next document's load, as puppeteer's waitForNavigation.
	async waitForNavigation({ timeout = 30000 } = {}) {
		const before = await this.evaluate(() => performance.timeOrigin);
		await this.poll((before) => performance.timeOrigin !== before && document.readyState === "complete", [before], { timeout });
	}

	// As puppeteer's $eval: fn(the first element `selector` names, ...args).
	$eval(selector, fn, ...args) {
		return this.evaluate(`(selector, ...args) => (${fn})(document.querySelector(selector), ...args)`, selector, ...args);
	}

	// Waits until a window the page opened has an address `wanted(url)` takes; returns it.
	async waitForWindow(wanted, { timeout = 30000 } = {}) {
		const end = Date.now() + timeout;
		for (;;) {
			const found = (await this.windows()).find(wanted);
			if (found !== undefined) {
				return found;
			}
			if (Date.now() > end) {
				throw new Error(`${this.engine}: no such window in ${timeout} ms (opened: ${(await this.windows()).join(", ")})`);
			}
			await new Promise((r) => setTimeout(r, 100));
		}
	}

	get touchscreen() {
		return { tap: (x, y) => this.tap(x, y), touchStart: (x, y) => this.touchStart(x, y), touchEnd: () => this.touchEnd() };
	}

	get mouse() {
		return { click: (x, y) => this.click(x, y) };
	}

	async bringToFront() {}

	async evaluateOnNewDocument() {
		throw new Error(`${this.engine}: scripts that run before the page's own are given when it opens: newPage({ init })`);
	}
}
