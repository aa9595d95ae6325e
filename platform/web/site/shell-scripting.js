// The page's scripting interface, window.felbrook: what tests and the
// curious ask the running game (its frame, values, dumps, board, record).
"use strict";

window.FelbrookParts = window.FelbrookParts || {};

window.FelbrookParts.scripting = function ({ shots, audio, layout, records }) {
	// The game's answers once its wasm runs; before that (the toolchain's
	// exports exist, but call into nothing) each answers as for no game:
	// frame 0, no state, no stats, no dumps, an empty board and record.
	const ask = (call, none) => (felbrook.started && window.Module ? call() : none);
	const askText = (name, none) => ask(() => Module.UTF8ToString(Module[name]()), none);
	const felbrook = {
		frame: () => ask(() => Module._felbrook_frame(), 0),
		dumps: () => JSON.parse(askText("_felbrook_dumps", "[]")),
		stats: () => JSON.parse(askText("_felbrook_stats", "null")),
		// The game's values now, as a dump line shows them.
		state: () => JSON.parse(askText("_felbrook_state", "null")),
		shots: () => Object.assign({}, shots),
		audio: () => audio.describe(),
		// The board's tips, "colour.state" a cell, a row a line, from the bottom.
		board: () => askText("_felbrook_board", ""),
		// This run's record (the replay format): what to attach to a bug report.
		lastRun: () => askText("_felbrook_last_run", ""),
		// Where the game is laid out on the page, in CSS pixels: the design
		// area and the safe-area insets it keeps out of.
		layout: () => layout(),
		// The record kept in this browser now, and the one set aside (kept a
		// day), as promises of their text.
		keptRun: () => (records ? records.kept() : Promise.resolve("")),
		asideRun: () => (records ? records.aside() : Promise.resolve("")),
		started: false,
	};

	return felbrook;
};
