// The JavaScript's lint rules: the recommended set, with the globals of
// where each file runs (the page, the service worker, node). The browser
// tests are node programs whose evaluated functions run in the page.
import js from "@eslint/js";
import globals from "globals";

export default [
	js.configs.recommended,
	{
		// Module: the object the page hands emscripten's JavaScript, which
		// fills in the game's exports.
		files: ["platform/web/site/**/*.js"],
		languageOptions: { sourceType: "script", globals: { ...globals.browser, Module: "readonly" } },
	},
	{
		files: ["platform/web/site/sw.js"],
		languageOptions: { globals: { ...globals.serviceworker } },
	},
	{
		files: ["**/*.mjs"],
		languageOptions: { sourceType: "module", globals: { ...globals.node } },
	},
	{
		// What the page has for them: the scripting interface, the shell's
		// face to the game and the canvas (the element named "canvas").
		files: ["tests/web/**/*.mjs", "bench/**/*.mjs"],
		languageOptions: { globals: { ...globals.browser, felbrook: "readonly", FelbrookShell: "readonly", canvas: "readonly" } },
	},
	{
		rules: {
			"no-unused-vars": ["error", { args: "none", caughtErrors: "none" }],
		},
	},
];
