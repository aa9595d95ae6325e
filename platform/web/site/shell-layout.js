// The page's layout: the canvas's size, the WebGL context made before the
// game is in, and where the game is placed (the safe area, the design area).
"use strict";

window.FelbrookParts = window.FelbrookParts || {};

window.FelbrookParts.layout = function (canvas) {
	// The WebGL context is made while the game downloads, with the very
	// attributes platform/web/WebGlRenderer.cpp asks for (the canvas hands
	// the game this one): on a slow phone making it costs tens of
	// milliseconds that would otherwise come after the download.
	// The canvas gets the pixels the game starts with (the device's, at
	// most 3 per CSS pixel; platform/web/WebRunner.cpp) at the same time.
	const box = canvas.getBoundingClientRect();
	const ratio = Math.min(Math.max(window.devicePixelRatio || 1, 1), 3);
	canvas.width = Math.max(1, Math.round(box.width * ratio));
	canvas.height = Math.max(1, Math.round(box.height * ratio));
	try {
		const gl = canvas.getContext("webgl", {
			alpha: false,
			depth: false,
			stencil: false,
			antialias: false,
			premultipliedAlpha: false,
			preserveDrawingBuffer: false,
			powerPreference: "default",
			failIfMajorPerformanceCaveat: false,
		});
		// Until the game draws (its first frame, or the frame a restored run
		// was left at) the canvas shows the logo's white, not a black one.
		if (gl) {
			gl.clearColor(1, 1, 1, 1);
			gl.clear(gl.COLOR_BUFFER_BIT);
		}
	} catch (e) {
		// The game asks again and says so when there is none.
	}

	// The page covers the whole screen (viewport-fit=cover); the browser
	// says, through env(safe-area-inset-*) on a hidden element, which edges a
	// status bar, a notch or the home indicator covers. Each is checked to be
	// a size within the page: the game keeps its figures out of them.
	const safeProbe = document.getElementById("safe");
	function safeInsets() {
		const style = safeProbe ? getComputedStyle(safeProbe) : null;
		const edge = (side, most) => {
			const value = style ? parseFloat(style.getPropertyValue("padding-" + side)) : 0;
			return Number.isFinite(value) && value >= 0 && value < most ? value : 0;
		};
		const width = canvas.clientWidth,
			height = canvas.clientHeight;
		return {
			left: edge("left", width / 2),
			top: edge("top", height / 2),
			right: edge("right", width / 2),
			bottom: edge("bottom", height / 2),
		};
	}

	// The design area (360 x 640 units) as the game places it: fitted into
	// the page less its insets, centred there.
	function layout() {
		const insets = safeInsets();
		const width = canvas.clientWidth - insets.left - insets.right;
		const height = canvas.clientHeight - insets.top - insets.bottom;
		const scale = Math.min(width / 360, height / 640);
		const x = insets.left + (width - 360 * scale) / 2,
			y = insets.top + (height - 640 * scale) / 2;
		return {
			page: { width: canvas.clientWidth, height: canvas.clientHeight },
			insets,
			game: { x, y, width: 360 * scale, height: 640 * scale },
		};
	}

	return { safeInsets, layout };
};
