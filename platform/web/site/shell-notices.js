// The page's notices to the player, in the player's language, and the one
// escaping of outside text for the console and the notice.
"use strict";

window.FelbrookParts = window.FelbrookParts || {};

window.FelbrookParts.notices = function (params) {
	const notice = document.getElementById("notice");

	// The game's language once it has chosen; before that (a download that
	// failed, no WebGL) the page's own guess, as the game would choose.
	let language = params.get("lang") === "ja" || (params.get("lang") !== "en" && /^ja\b/i.test(navigator.language || "")) ? "ja" : "en";

	const texts = {
		noWebgl: {
			en: "This browser cannot draw the game: it gives no WebGL. Try another browser, or turn on its hardware acceleration.",
			ja: "このブラウザではゲームを表示できません（WebGLが使えません）。ほかのブラウザでお試しください。",
		},
		download: {
			en: "Part of the game could not be downloaded. Check the connection, then tap to reload.",
			ja: "ゲームの一部をダウンロードできませんでした。通信を確かめて、タップで読み込み直してください。",
		},
		stopped: {
			en: "The game stopped because of an error. Tap to start it again.",
			ja: "エラーのためゲームが止まりました。タップでもう一度はじめます。",
		},
		ended: { en: "Felbrook has closed. Tap to play again.", ja: "ゲームを終了しました。タップでもう一度遊べます。" },
		couldNotStart: {
			en: (why) => `Felbrook could not start: ${why}, tap to reset the settings.`,
			ja: (why) => `ゲームを開始できませんでした（${why}）。タップすると設定をリセットします。`,
		},
		help: { en: "Tap here to open the help page.", ja: "ここをタップするとヘルプを開きます。" },
		turn: { en: "Turn your phone upright for a bigger game", ja: "スマホを縦にすると大きく遊べます" },
		share: { en: "Tap here to share your result.", ja: "ここをタップすると結果をシェアします。" },
		yielded: {
			en: "The game is being played in another tab, so this tab's play is not kept now. Play here to keep it again.",
			ja: "ほかのタブでゲームが遊ばれているため、このタブのプレイは保存されていません。ここで遊ぶと、また保存されます。",
		},
		notKept: {
			en: "This browser does not let the page keep the game in progress: a game left mid-play starts again. Settings are saved.",
			ja: "このブラウザでは遊んでいる途中のゲームを保存できません（途中でやめると最初からになります）。設定は保存されます。",
		},
	};

	// The hint in the band beside a phone held sideways (the page's style
	// shows it only there), in the game's language.
	const turnHint = document.getElementById("turn");
	function sayTurn() {
		if (turnHint) {
			turnHint.textContent = texts.turn[language];
			turnHint.lang = language;
		}
	}
	sayTurn();

	let noticeAction = null; // what a tap on the notice does
	let noticeKind = null; // the notice shown
	let stopped = false;

	// Shows the notice `kind` (with `detail` where its text takes one); a tap
	// on it runs `action` inside that tap, where the browser lets a page open
	// a window.
	function say(kind, action = null, detail = "") {
		if (stopped) {
			return; // the last word stays
		}
		noticeAction = action;
		noticeKind = kind;
		const text = kind ? texts[kind][language] : "";
		notice.textContent = typeof text === "function" ? text(detail) : text;
		notice.lang = language;
		notice.style.display = kind ? "block" : "none";
		notice.classList.toggle("action", action !== null);
		notice.classList.remove("note");
	}

	// A notice that only tells: touches go through it to the game, and it
	// goes by itself after `ms` (0: when another notice replaces it).
	function note(kind, ms = 0) {
		say(kind);
		notice.classList.add("note");
		if (ms > 0) {
			setTimeout(() => {
				if (noticeKind === kind) {
					say(null);
				}
			}, ms);
		}
	}

	notice.addEventListener("click", () => {
		const action = noticeAction;
		if (action) {
			say(null);
			action();
		}
	});

	// A stop the game cannot come back from: the notice covers the page and a
	// tap or touch anywhere reloads it. The press must begin after the stop,
	// so the lift of the tap that ended the game does not count.
	function stop(kind) {
		if (stopped) {
			return;
		}
		say(kind);
		stopped = true;
		notice.classList.add("final");
		notice.style.display = "flex";
		let pressed = false;
		for (const type of ["touchstart", "mousedown"]) {
			window.addEventListener(
				type,
				() => {
					pressed = true;
				},
				true,
			);
		}
		for (const type of ["touchend", "mouseup"]) {
			window.addEventListener(
				type,
				() => {
					if (pressed) {
						location.reload();
					}
				},
				true,
			);
		}
	}

	// Outside text (the address, a stored text, an error) for the console and
	// the notice: control characters, C1 controls and the marks that turn
	// text around are escaped, and a long text is cut and marked as cut.
	function printable(text, max = 200) {
		const s = String(text);
		let out = "";
		for (const ch of s.slice(0, max)) {
			const c = ch.codePointAt(0);
			if (ch === "\\") {
				out += "\\\\";
			} else if (
				c < 0x20 ||
				(c >= 0x7f && c <= 0x9f) ||
				c === 0x061c ||
				c === 0x200e ||
				c === 0x200f ||
				(c >= 0x202a && c <= 0x202e) ||
				(c >= 0x2066 && c <= 0x2069) ||
				(c >= 0xd800 && c <= 0xdfff)
			) {
				out += "\\u" + c.toString(16).toUpperCase().padStart(4, "0");
			} else {
				out += ch;
			}
		}
		return s.length > max ? `${out}...[${s.length} characters in all]` : out;
	}

	return {
		say,
		note,
		stop,
		printable,
		showing: () => noticeKind,
		setLanguage: (japanese) => {
			language = japanese ? "ja" : "en";
			sayTurn();
		},
	};
};
