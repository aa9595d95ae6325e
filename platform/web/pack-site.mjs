// The last step of the site's build (MakeSite.cmake runs it): writes the
// service worker with the list of the site's files (size and SHA-256 of
// each; the worker keeps a file only when what it fetched matches), names the
// worker's cache after that list, and puts a brotli and a gzip copy beside
// every text, wasm and JSON file for servers that send them as they are;
// and first joins the atlas indexes into one file, and the shell's parts
// into shell.js, and trims the shell.
//   node pack-site.mjs SITE_DIR SW_SOURCE
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const COMPRESSED = new Set([".html", ".js", ".mjs", ".css", ".wasm", ".json", ".webmanifest", ".txt", ".svg"]);
const COPIES = [".br", ".gz"];

function filesUnder(root, folder = "") {
	const out = [];
	for (const entry of fs.readdirSync(path.join(root, folder), { withFileTypes: true })) {
		const name = folder ? `${folder}/${entry.name}` : entry.name;
		if (entry.isDirectory()) {
			out.push(...filesUnder(root, name));
		} else if (entry.isFile() && !COPIES.includes(path.extname(name))) {
			out.push(name);
		}
	}
	return out.sort();
}

function compress(file) {
	const data = fs.readFileSync(file);
	const br = zlib.brotliCompressSync(data, {
		params: {
			[zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
			[zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length,
		},
	});
	fs.writeFileSync(file + ".br", br);
	fs.writeFileSync(file + ".gz", zlib.gzipSync(data, { level: 9 }));
}

// Every atlas index of the site (both languages at each density) in one
// JSON file, so the page asks for one small file before its start, not six.
function joinAtlasIndexes(site) {
	const atlas = path.join(site, "assets/atlas");
	const sets = {};
	for (const file of fs.readdirSync(atlas).sort()) {
		const set = /^index-(.+)\.txt$/.exec(file);
		if (set) {
			sets[set[1]] = fs.readFileSync(path.join(atlas, file), "utf8");
		}
	}
	fs.writeFileSync(path.join(atlas, "indexes.json"), JSON.stringify(sets));
}

// The shell's parts (shell-*.js, one concern each) go out in shell.js,
// before the file that wires them: the page asks for one script, as many
// requests before its first frame as a shell in one file.
function joinShell(site) {
	const partNames = fs
		.readdirSync(site)
		.filter((name) => /^shell-.+\.js$/.test(name))
		.sort();
	const texts = [...partNames, "shell.js"].map((name) => fs.readFileSync(path.join(site, name), "utf8"));
	fs.writeFileSync(path.join(site, "shell.js"), texts.map((text) => (text.endsWith("\n") ? text : text + "\n")).join(""));
	for (const name of partNames) {
		fs.unlinkSync(path.join(site, name));
	}
}

// The page's scripts as they go out: without their comment lines and their
// indentation, a quarter less to download before the first frame. Lines
// are kept whole, so a template literal across lines (whose text this would
// change) is refused.
function trimShell(site) {
	for (const name of ["shell.js", "records.js"]) {
		const file = path.join(site, name);
		const lines = fs.readFileSync(file, "utf8").split("\n");
		const across = lines.findIndex((line) => (line.split("`").length - 1) % 2 === 1);
		if (across >= 0) {
			console.error(`pack-site.mjs: ${name} line ${across + 1}: a template literal across lines cannot be trimmed`);
			process.exit(1);
		}
		const kept = lines.map((line) => line.trimStart()).filter((line) => line !== "" && !line.startsWith("//"));
		fs.writeFileSync(file, kept.join("\n") + "\n");
	}
}

function main() {
	const [site, swSource] = process.argv.slice(2);
	if (!site || !swSource) {
		console.error("usage: node pack-site.mjs SITE_DIR SW_SOURCE");
		process.exit(2);
	}
	joinAtlasIndexes(site);
	joinShell(site);
	trimShell(site);
	const list = {};
	for (const name of filesUnder(site)) {
		if (name === "sw.js") {
			continue; // the worker itself is checked by the browser
		}
		const data = fs.readFileSync(path.join(site, name));
		list[name] = [data.length, crypto.createHash("sha256").update(data).digest("hex")];
	}
	const listText = JSON.stringify(list);
	const version = crypto.createHash("sha256").update(listText).digest("hex").slice(0, 16);
	const source = fs.readFileSync(swSource, "utf8");
	const FILES_MARK = "/* @FILES@ */ {}";
	if (!source.includes(FILES_MARK) || !source.includes("@VERSION@")) {
		console.error(`pack-site.mjs: ${swSource} has no ${FILES_MARK} or @VERSION@ to fill in`);
		process.exit(1);
	}
	fs.writeFileSync(path.join(site, "sw.js"), source.replace("@VERSION@", version).replace(FILES_MARK, listText));
	for (const name of [...Object.keys(list), "sw.js"]) {
		if (COMPRESSED.has(path.extname(name))) {
			compress(path.join(site, name));
		}
	}
	console.log(`pack-site.mjs: ${Object.keys(list).length} files listed, cache felbrook-${version}`);
}

main();
