// The page's run records, kept in IndexedDB: its own quota, far larger than
// local storage's, which stays for the settings and the checkpoint. Writes
// are asynchronous and cost the frame nothing; each save is one put issued
// at once and committed at once, so what a tab closed without warning had
// saved is there when the game opens again.
//
// Database "felbrook", version 1:
//   "pieces"  key [owner, n] -> text: the record, one piece a save; it is
//             the pieces of the owner in order, up to the first missing one.
//   "meta"    "owner" -> the name of the tab whose record it is;
//             "aside" -> { text, at, why }: the one record set aside, kept
//             for a day (for a bug report), then dropped.
//
// The last tab played owns the record. A tab that takes it (a new run, a
// restored one, or one played again after another tab took it) writes its
// whole record and says so on a BroadcastChannel; the others stop keeping
// theirs until they are played again. Each save also reads the owner in its
// own transaction, so a tab that missed the message finds out at its next
// save; a piece written by a tab that is no longer the owner is under its
// own name and never mixes into the owner's record.
"use strict";

(function () {
	const DB_NAME = "felbrook";
	const PIECES = "pieces";
	const META = "meta";
	// A record set aside is kept this long, then dropped.
	const ASIDE_MS = 24 * 3600 * 1000;
	// An IndexedDB that does not answer by then (blocked, broken) is taken as none.
	const OPEN_MS = 5000;
	// The keys the records had in local storage before they moved here.
	const OLD_KEY = "felbrook/run";
	// The pieces not yet committed, in the tab's session storage too (a few
	// seconds of play): WebKit drops a write started as the page goes to
	// another address, and the page that comes back in that tab takes the
	// pieces from here. { owner, pieces: [[n, text], ...] }
	const TAIL_KEY = "felbrook/run-tail";

	function keepTail(owner, pieces) {
		try {
			if (pieces.size > 0) {
				sessionStorage.setItem(TAIL_KEY, JSON.stringify({ owner, pieces: [...pieces] }));
			} else {
				sessionStorage.removeItem(TAIL_KEY);
			}
		} catch (e) {
			// Without it only a write the browser dropped is lost.
		}
	}

	function readTail() {
		try {
			const tail = JSON.parse(sessionStorage.getItem(TAIL_KEY) || "null");
			return tail && typeof tail.owner === "string" && Array.isArray(tail.pieces) ? tail : null;
		} catch (e) {
			return null;
		}
	}

	const request = (r) =>
		new Promise((resolve, reject) => {
			r.onsuccess = () => resolve(r.result);
			r.onerror = () => reject(r.error);
		});
	const done = (tx) =>
		new Promise((resolve, reject) => {
			tx.oncomplete = () => resolve();
			tx.onerror = () => reject(tx.error);
			tx.onabort = () => reject(tx.error || new Error("the transaction was aborted"));
		});
	const message = (e) => String((e && (e.message || e.name)) || e || "it failed");

	function openDatabase() {
		return new Promise((resolve, reject) => {
			const timer = setTimeout(() => reject(new Error(`IndexedDB gave no answer in ${OPEN_MS / 1000} s`)), OPEN_MS);
			const settle = (fn, value) => {
				clearTimeout(timer);
				fn(value);
			};
			try {
				if (!window.indexedDB) {
					throw new Error("this browser gives the page no IndexedDB");
				}
				const open = indexedDB.open(DB_NAME, 1);
				open.onupgradeneeded = () => {
					open.result.createObjectStore(PIECES);
					open.result.createObjectStore(META);
				};
				open.onsuccess = () => settle(resolve, open.result);
				open.onerror = () => settle(reject, open.error || new Error("IndexedDB refused to open"));
				open.onblocked = () => settle(reject, new Error("IndexedDB is blocked by another tab"));
			} catch (e) {
				settle(reject, e);
			}
		});
	}

	// The pieces of `owner`, joined, up to the first one missing.
	async function readPieces(db, owner) {
		const tx = db.transaction(PIECES, "readonly");
		const range = IDBKeyRange.bound([owner, 0], [owner, Infinity]);
		const [keys, texts] = await Promise.all([
			request(tx.objectStore(PIECES).getAllKeys(range)),
			request(tx.objectStore(PIECES).getAll(range)),
		]);
		let text = "";
		let i = 0;
		for (; i < keys.length && keys[i][1] === i; i++) {
			text += texts[i];
		}
		const tail = readTail();
		for (const [n, piece] of tail && tail.owner === owner && i > 0 ? tail.pieces : []) {
			if (n === i && typeof piece === "string") {
				text += piece;
				i++;
			}
		}
		return text;
	}

	async function readKept(db) {
		const owner = await request(db.transaction(META, "readonly").objectStore(META).get("owner"));
		return typeof owner === "string" ? readPieces(db, owner) : "";
	}

	// The record an earlier version kept in local storage: the pieces under
	// "felbrook/run/<n>" (their count under "felbrook/run") and its set-aside
	// copy. They are gone from local storage after this, whatever happens.
	function takeOldRecord() {
		let text = "";
		let found = 0;
		try {
			const n = parseInt(localStorage.getItem(OLD_KEY) || "0", 10);
			for (let i = 0; i < n && i < 100000 && localStorage.getItem(`${OLD_KEY}/${i}`) !== null; i++) {
				text += localStorage.getItem(`${OLD_KEY}/${i}`);
			}
			const aside = localStorage.getItem(`${OLD_KEY}-aside`);
			for (const key of Object.keys(localStorage)) {
				if (key === OLD_KEY || key === `${OLD_KEY}-aside` || key.startsWith(`${OLD_KEY}/`)) {
					found += localStorage.getItem(key).length;
					localStorage.removeItem(key);
				}
			}
			return { text: text || aside || "", found };
		} catch (e) {
			return { text: "", found, error: message(e) };
		}
	}

	// `onYield()`: another tab took the record this tab kept.
	function create({ onYield }) {
		let db = null;
		let why = "the run records are not open yet";
		let mine = null; // the owner's name this tab writes under, while it is the owner
		let next = 0; // the next piece's number
		let failure = ""; // a write that failed, said at the next save
		let channel = null;
		const pending = new Map(); // n -> text of the pieces not yet committed
		let last = Promise.resolve(); // the last write, settled

		function yieldRecord() {
			if (mine !== null) {
				mine = null;
				onYield();
			}
		}

		// Opens the store, moves an earlier version's record out of local
		// storage, drops an old set-aside record and reads the kept one:
		// { text, available, why, old }.
		async function boot() {
			const old = takeOldRecord();
			try {
				db = await openDatabase();
			} catch (e) {
				why = message(e);
				return { text: "", available: false, why, old };
			}
			why = "";
			db.onversionchange = () => db.close();
			if ("BroadcastChannel" in window) {
				channel = new BroadcastChannel("felbrook-record");
				channel.onmessage = (e) => {
					if (e.data && e.data.owner !== mine) {
						yieldRecord();
					}
				};
			}
			try {
				const tx = db.transaction(META, "readwrite");
				const meta = tx.objectStore(META);
				if (old.text) {
					meta.put({ text: old.text, at: Date.now(), why: "kept in local storage by an earlier version" }, "aside");
				} else {
					const got = meta.get("aside");
					got.onsuccess = () => {
						if (got.result && !(Date.now() - got.result.at < ASIDE_MS)) {
							meta.delete("aside");
						}
					};
				}
				await done(tx);
				return { text: await readKept(db), available: true, why: "", old };
			} catch (e) {
				return { text: "", available: true, why: message(e), old };
			}
		}

		// A write issued now and committed at once; its failure is kept for
		// the next save to say.
		function write(stores, fill) {
			const tx = db.transaction(stores, "readwrite");
			fill(tx);
			last = done(tx).catch((e) => {
				failure ||= `IndexedDB did not keep it: ${message(e)}`;
			});
			if (tx.commit) {
				tx.commit();
			}
			return tx;
		}

		// Makes `text` the whole record, this tab's under `owner`; "" when it
		// is on its way, else why not.
		function take(owner, text) {
			if (!db) {
				return why;
			}
			try {
				mine = owner;
				next = 0;
				failure = "";
				pending.clear();
				keepTail(owner, pending);
				write([PIECES, META], (tx) => {
					tx.objectStore(PIECES).clear();
					tx.objectStore(META).put(owner, "owner");
					if (text !== "") {
						tx.objectStore(PIECES).put(text, [owner, next++]);
					}
				});
				if (channel) {
					channel.postMessage({ owner });
				}
				return "";
			} catch (e) {
				mine = null;
				failure = message(e);
				return failure;
			}
		}

		// Adds `text` to this tab's record: "" on its way, "yielded" when
		// another tab owns the record now (nothing written), else why not.
		function append(text) {
			if (!db) {
				return why;
			}
			if (failure) {
				return failure;
			}
			if (mine === null) {
				return "yielded";
			}
			try {
				const owner = mine;
				const n = next++;
				pending.set(n, text);
				if (pending.size > 30) {
					pending.delete(pending.keys().next().value); // writes that failed: said at the next save
				}
				keepTail(owner, pending);
				const tx = write([PIECES, META], (tx) => {
					tx.objectStore(PIECES).put(text, [owner, n]);
					// A tab that missed the other's message learns it here.
					request(tx.objectStore(META).get("owner")).then(
						(now) => {
							if (now !== owner && mine === owner) {
								yieldRecord();
							}
						},
						() => {},
					);
				});
				tx.addEventListener("complete", () => {
					if (mine === owner && pending.delete(n)) {
						keepTail(owner, pending);
					}
				});
				return "";
			} catch (e) {
				return message(e);
			}
		}

		// Keeps `text` as the one record set aside and forgets the kept one.
		function setAside(text, reason) {
			if (!db) {
				return why;
			}
			try {
				mine = null;
				pending.clear();
				keepTail("", pending);
				write([PIECES, META], (tx) => {
					tx.objectStore(PIECES).clear();
					tx.objectStore(META).delete("owner");
					tx.objectStore(META).put({ text, at: Date.now(), why: reason }, "aside");
				});
				return "";
			} catch (e) {
				return message(e);
			}
		}

		async function aside() {
			if (!db) {
				return "";
			}
			const kept = await request(db.transaction(META, "readonly").objectStore(META).get("aside"));
			return kept ? kept.text : "";
		}

		return {
			boot,
			take,
			append,
			setAside,
			aside,
			kept: () => (db ? readKept(db) : Promise.resolve("")),
			owned: () => mine !== null,
			// Settles once the writes started so far have.
			settled: () => last,
			available: () => db !== null,
		};
	}

	window.FelbrookRecords = { create };
})();
