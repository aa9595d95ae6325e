// One page interface over three browser engines, for the browser tests.
//
//   const engine = await launchEngine("chromium" | "firefox" | "webkit", { npm });
//   const page = await engine.newPage({ width, height, ratio, touch, language, init, own, beside });
//
// A page is a fresh profile (its own storage and service worker) at a
// viewport of width x height CSS pixels and device pixel ratio `ratio`;
// `language` is what navigator.language says; `init` holds script sources
// (see initScript) that run before the page's own; `own` gives it a browser
// of its own where the engine shares one; `beside` (not in WebKit) opens it
// as a second tab on that page's profile. Then:
//
//   await page.goto(url); await page.reload();
//   await page.evaluate(fn, ...args)             no user activation; JSON in and out
//   await page.evaluateWithGesture(fn, ...args)  with it (not in WebKit)
//   await page.waitFor(fn, arg, { timeout, polling })
//   await page.tap(x, y); await page.touchStart(x, y); await page.touchEnd();
//   await page.click(x, y)                       real input at CSS points
//   await page.click(selector)                   at the middle of that element
//   await page.screenshot()                      PNG of the viewport, device pixels
//   page.messages, page.console, page.clearMessages()
//   await page.windows()                         addresses of windows the page opened
//   await page.waitForWindow((url) => ..., { timeout })
//   await page.close()
//
// and puppeteer's names for the same: waitForFunction(fn, options, ...args),
// touchscreen.tap/touchStart/touchEnd, mouse.click, $eval, waitForNavigation(),
// bringToFront(), evaluateOnNewDocument (not in WebKit: use `init`).
//
// stopHelpers() stops the X display and the sound server the engines use.
// startServer(site, mounts, port) serves the site on 127.0.0.1 (server.origin,
// server.port); server.stop() cuts every connection, as a network that went
// away, and server.start() brings it back on the same port. startNginx(site,
// port) does the same through Debian's nginx with the tree's configuration;
// nginxMissing() says what it lacks, or null.
import { launchPuppeteer } from "./puppeteer.mjs";
import { launchWebKit } from "./webkit.mjs";

export { startServer } from "./server.mjs";
export { startNginx, nginxMissing } from "./nginx.mjs";
export { initScript } from "./page.mjs";
export { stopHelpers } from "./processes.mjs";

export const ENGINES = ["chromium", "firefox", "webkit"];

export async function launchEngine(name, { npm }) {
	if (name === "chromium" || name === "firefox") {
		return launchPuppeteer(name, { npm });
	}
	if (name === "webkit") {
		return launchWebKit();
	}
	throw new Error(`no browser engine "${name}" (${ENGINES.join(", ")})`);
}
