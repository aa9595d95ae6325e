// Chromium (over the DevTools protocol) and Firefox ESR (over WebDriver
// BiDi), both through puppeteer-core and the system's browsers.
import { createRequire } from "node:module";
import path from "node:path";
import { BasePage, callSource, fromJson, languageScript } from "./page.mjs";
import { soundServer, xDisplay } from "./processes.mjs";

function loadPuppeteer(npm) {
	return createRequire(path.join(npm, "package.json"))("puppeteer-core");
}

const CHROMIUM = "/usr/bin/chromium";
const FIREFOX = "/usr/bin/firefox-esr";

async function launchBrowser(puppeteer, name) {
	if (name === "chromium") {
		// Software WebGL; the sandbox needs a user other than root.
		const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
		if (process.getuid && process.getuid() === 0) {
			args.push("--no-sandbox");
		}
		return puppeteer.launch({ executablePath: CHROMIUM, headless: true, args });
	}
	const pulse = await soundServer();
	// In a window of a private display: headless, it has no WebGL.
	const display = await xDisplay();
	return puppeteer.launch({
		browser: "firefox",
		executablePath: FIREFOX,
		headless: false,
		env: { ...process.env, DISPLAY: display, PULSE_SERVER: pulse },
		extraPrefsFirefox: {
			// A page may not start sound before the player's gesture, as on a phone.
			"media.autoplay.default": 1,
			"media.autoplay.blocking_policy": 0,
			// Without a graphics card the blocklist turns WebGL off; Mesa's
			// software renderer draws it.
			"webgl.force-enabled": true,
		},
	});
}

class PuppeteerPage extends BasePage {
	constructor(engine, page, viewport, owner) {
		super(engine, viewport);
		this.page = page;
		this.owner = owner;
		this.opened = [];
		page.on("console", (m) => {
			// The browser's own lines (a failed load) name their address only there.
			const where = m.location()?.url;
			const text = where && !m.text().includes(where) && m.text().startsWith("Failed to load") ? `${m.text()}: ${where}` : m.text();
			this.addMessage(m.type() === "warning" ? "warn" : m.type(), text);
		});
		page.on("pageerror", (e) => this.addMessage("pageerror", `pageerror: ${e.message}`));
		// The page's own target came before this listener.
		page.browserContext().on("targetcreated", (target) => {
			if (target.type() === "page") {
				this.opened.push(target);
			}
		});
	}

	async goto(url) {
		await this.page.goto(url, { waitUntil: "load" });
	}

	async reload() {
		await this.page.reload({ waitUntil: "load" });
	}

	async evaluate(fn, ...args) {
		return fromJson(await this.rawEvaluate(callSource(fn, args)));
	}

	async evaluateWithGesture(fn, ...args) {
		return this.page.evaluate(fn, ...args);
	}

	async clickAt(x, y) {
		await this.page.mouse.click(x, y);
	}

	async bringToFront() {
		await this.page.bringToFront();
	}

	async evaluateOnNewDocument(fn, ...args) {
		await this.page.evaluateOnNewDocument(fn, ...args);
	}

	async waitForNavigation(options) {
		await this.page.waitForNavigation(options);
	}

	async screenshot() {
		return Buffer.from(await this.page.screenshot({ type: "png" }));
	}

	async windows() {
		return this.opened.map((t) => t.url());
	}

	async close() {
		await this.owner.close();
	}
}

class ChromiumPage extends PuppeteerPage {
	// The DevTools protocol itself, for what only Chromium can do (network and CPU throttling).
	createCDPSession() {
		return this.page.createCDPSession();
	}

	async rawEvaluate(expression) {
		this.cdp ??= await this.page.createCDPSession();
		const { result, exceptionDetails } = await this.cdp.send("Runtime.evaluate", {
			expression,
			awaitPromise: true,
			returnByValue: true,
			userGesture: false,
		});
		if (exceptionDetails) {
			throw new Error(exceptionDetails.exception?.description ?? exceptionDetails.text);
		}
		return result.value;
	}

	async touchStart(x, y) {
		await this.page.touchscreen.touchStart(x, y);
	}

	async touchEnd() {
		await this.page.touchscreen.touchEnd();
	}
}

// Firefox's own touch helper of puppeteer fails; the protocol's pointer
// actions of type touch (with no contact size) give real touch events.
class FirefoxPage extends PuppeteerPage {
	get context() {
		return this.page.mainFrame().browsingContext;
	}

	send(method, params) {
		return this.context.userContext.browser.session.send(method, params);
	}

	async rawEvaluate(expression) {
		const { result } = await this.send("script.evaluate", {
			expression,
			target: { context: this.context.id },
			awaitPromise: true,
			userActivation: false,
			resultOwnership: "none",
		});
		if (result.type === "exception") {
			throw new Error(result.exceptionDetails.text);
		}
		return result.result.type === "undefined" ? undefined : result.result.value;
	}

	touch(actions) {
		return this.send("input.performActions", {
			context: this.context.id,
			actions: [{ type: "pointer", id: "finger", parameters: { pointerType: "touch" }, actions }],
		});
	}

	async touchStart(x, y) {
		await this.touch([
			{ type: "pointerMove", x: Math.round(x), y: Math.round(y) },
			{ type: "pointerDown", button: 0 },
		]);
	}

	async touchEnd() {
		await this.touch([{ type: "pointerUp", button: 0 }]);
	}
}

export async function launchPuppeteer(name, { npm }) {
	const puppeteer = loadPuppeteer(npm);
	const browser = await launchBrowser(puppeteer, name);
	const Page = name === "chromium" ? ChromiumPage : FirefoxPage;
	return {
		name,
		async newPage({
			width = 360,
			height = 640,
			ratio = 1,
			touch = false,
			language = null,
			init = [],
			own = false,
			beside = null,
		} = {}) {
			// A browser of its own starts with nothing an earlier page did
			// (no gesture, no site engagement); `beside` shares that page's
			// profile, as a second tab; otherwise a fresh context (its own
			// storage and service worker).
			const owner = beside
				? { close: () => page.close() }
				: own
					? await launchBrowser(puppeteer, name)
					: await browser.createBrowserContext();
			const context = beside ? beside.page.browserContext() : own ? owner.defaultBrowserContext() : owner;
			const page = await context.newPage();
			// Only the tab in front draws (Firefox runs in a window).
			await page.bringToFront();
			await page.setViewport({ width, height, deviceScaleFactor: ratio, isMobile: touch, hasTouch: touch });
			for (const source of [...(language ? [languageScript(language)] : []), ...init]) {
				await page.evaluateOnNewDocument(source);
			}
			return new Page(name, page, { width, height, ratio }, owner);
		},
		async close() {
			await browser.close();
		},
	};
}
