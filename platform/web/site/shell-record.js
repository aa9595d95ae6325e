// The run record's face to the game: records.js keeps it in IndexedDB, and
// the player is told when this page cannot keep it or another tab took it.
"use strict";

window.FelbrookParts = window.FelbrookParts || {};

window.FelbrookParts.record = function ({ printable, notices }) {
	const records = window.FelbrookRecords
		? window.FelbrookRecords.create({
				onYield: () => {
					console.warn(
						"felbrook: another tab of the game keeps its own run now; this tab's is not kept until it is played again",
					);
					notices.note("yielded");
				},
			})
		: null;
	let keptRecord = ""; // the record kept when the page opened
	let notKeptSaid = false;

	// Once a page that plays finds it cannot keep its run (the game says
	// why in the console): on the screen, for the player to know that a
	// game left will start again.
	function notKept() {
		if (!notKeptSaid) {
			notKeptSaid = true;
			notices.note("notKept", 12000);
		}
	}

	async function bootRecords() {
		if (!records) {
			return;
		}
		let got;
		try {
			got = await records.boot();
		} catch (e) {
			console.error(`felbrook: the run records cannot be opened: ${printable(e && e.message ? e.message : e)}`);
			return;
		}
		keptRecord = got.text;
		if (got.old.found > 0 || got.old.error) {
			const where = got.available ? "is set aside in IndexedDB for a day" : "is dropped (there is no IndexedDB)";
			console.warn(
				got.old.error
					? `felbrook: the run record an earlier version kept in local storage could not be moved out: ${printable(got.old.error)}`
					: `felbrook: the run record an earlier version kept in local storage (${got.old.found} characters) ${where}; local storage is freed`,
			);
		}
		if (got.available && got.why) {
			console.error(`felbrook: the last run's record cannot be read: ${printable(got.why)}`);
		}
	}

	function recordTake(owner, text) {
		const error = records ? records.take(owner, text) : "records.js did not load";
		if (error) {
			notKept();
		} else if (notices.showing() === "yielded") {
			notices.say(null);
		}
		return error;
	}

	// "" kept, "yielded" (another tab owns the record), else the error.
	function recordAppend(text) {
		const result = records ? records.append(text) : "records.js did not load";
		if (result !== "" && result !== "yielded") {
			notKept();
		}
		return result;
	}

	return {
		records,
		bootRecords,
		recordText: () => keptRecord,
		recordTake,
		recordAppend,
		recordSetAside: (text, why) => (records ? records.setAside(text, why) : "records.js did not load"),
		recordOwned: () => Boolean(records && records.owned()),
	};
};
