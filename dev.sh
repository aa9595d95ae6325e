#!/usr/bin/env bash
# Felbrook developer entry point.
#   ./dev.sh play [game options]   install what is missing, build, start the game
#   ./dev.sh test                  install what is missing, build, run every test
#                                  normally and under AddressSanitizer + UBSan
#   ./dev.sh test FOLDER           build and run one folder of tests/ alone (release)
#   ./dev.sh build                 install what is missing and build
#   ./dev.sh deps                  install what is missing (Debian packages)
#   ./dev.sh bench                 build and run the benchmarks
#   ./dev.sh package               build the Debian package build/felbrook_<version>_<arch>.deb
#   ./dev.sh fuzz [SECONDS]        build the fuzz targets with clang and run
#                                  each for SECONDS (default 60), side by side
#   ./dev.sh web [--profile] [--nginx] [PORT]  build the web version into
#                                  build-web/site and serve it on http://127.0.0.1:PORT/
#                                  (default 8000); --profile keeps the wasm's function
#                                  names; --nginx serves it through nginx with
#                                  platform/web/nginx/felbrook.conf, as a static host
set -euo pipefail

cd "$(dirname "$0")"
ROOT=$(pwd)
JOBS=${JOBS:-$(nproc)}

PACKAGES=(
	build-essential cmake ninja-build pkg-config git clang-14 libclang-rt-14-dev clang-format-14
	libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
	libcairo2-dev libpango1.0-dev libwebp-dev fonts-noto-cjk fonts-mplus fontconfig
	libsndfile1-dev libtomlplusplus-dev
	libgtest-dev libgmock-dev libbenchmark-dev
	openjdk-17-jdk-headless
	xvfb xauth xdotool x11-apps
	desktop-file-utils appstream dpkg-dev file groff-base
	emscripten node-acorn nodejs chromium
	firefox-esr pulseaudio webkit2gtk-driver python3-gi gir1.2-webkit2-4.1
	nginx libnginx-mod-http-brotli-static
)

install_missing() {
	local missing=()
	for p in "${PACKAGES[@]}"; do
		if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
			missing+=("$p")
		fi
	done
	if [ ${#missing[@]} -eq 0 ]; then
		return 0
	fi
	echo "dev.sh: installing ${missing[*]}"
	local sudo=""
	if [ "$(id -u)" -ne 0 ]; then
		sudo="sudo"
	fi
	apt_waiting $sudo apt-get update -qq
	apt_waiting $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# A fresh machine often runs its own package updates at boot, holding the
# package manager's lock for minutes. Runs the apt command given and, while it
# fails only because another program holds that lock, says so once and tries
# again every DEV_APT_LOCK_POLL seconds (default 5), for at most
# DEV_APT_LOCK_WAIT seconds (default 1800). Any other failure ends it at once.
apt_waiting() {
	local limit=${DEV_APT_LOCK_WAIT:-1800}
	local poll=${DEV_APT_LOCK_POLL:-5}
	local err
	err=$(mktemp)
	local start=$SECONDS
	local told=0
	while true; do
		if "$@" 2>"$err"; then
			cat "$err" >&2
			rm -f "$err"
			return 0
		fi
		if ! grep -qE 'Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock (the )?(administration )?directory' "$err"; then
			cat "$err" >&2
			rm -f "$err"
			return 1
		fi
		# Said at the first lock, even when the limit is already reached:
		# SECONDS counts whole seconds, so the first try may end past it.
		if [ $told -eq 0 ]; then
			told=1
			echo "dev.sh: another program is using the package manager ($(grep -m1 -E 'lock' "$err")); waiting for it to finish, at most ${limit} s" >&2
		fi
		if [ $((SECONDS - start)) -ge "$limit" ]; then
			cat "$err" >&2
			rm -f "$err"
			echo "dev.sh: the package manager was still busy after ${limit} s; try again when it is done" >&2
			return 1
		fi
		sleep "$poll"
	done
}

configure_and_build() {
	local dir=$1
	shift
	cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null
	ninja -C "$dir" -j "$JOBS"
}

build_release() {
	configure_and_build "$ROOT/build" -DCMAKE_BUILD_TYPE=Release -DFELBROOK_WERROR=ON
	# Editors look for the compile commands at the top of the tree.
	ln -sfn build/compile_commands.json "$ROOT/compile_commands.json"
}

build_sanitized() {
	configure_and_build "$ROOT/build-asan" -DCMAKE_BUILD_TYPE=Debug -DFELBROOK_SANITIZE=ON -DFELBROOK_BENCH=OFF -DFELBROOK_WERROR=ON \
		-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
}

# The libFuzzer targets live in their own clang build.
FUZZ_TARGETS=(replay settings picture atlas sound runrecord)

build_fuzz() {
	CC=clang-14 CXX=clang++-14 cmake -S "$ROOT" -B "$ROOT/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DFELBROOK_FUZZ=ON -DFELBROOK_BENCH=OFF -DFELBROOK_WERROR=ON >/dev/null
	ninja -C "$ROOT/build-fuzz" -j "$JOBS" fuzz
}

# Runs one target for $2 seconds from its seeds; what it learns stays in the
# build folder, a crash is kept there as build-fuzz/artifacts/<target>-*.
run_fuzz() {
	local target=$1
	local seconds=$2
	local found="$ROOT/build-fuzz/found/$target"
	mkdir -p "$found" "$ROOT/build-fuzz/artifacts"
	"$ROOT/build-fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
		-artifact_prefix="$ROOT/build-fuzz/artifacts/$target-" "$found" "$ROOT/fuzz/corpus/$target" \
		>"$ROOT/build-fuzz/fuzz_$target.log" 2>&1
}

fuzz_all() {
	local seconds=$1
	local mode=$2 # "together" or "in turn"
	local failed=0
	local pids=()
	echo "== fuzzing (${#FUZZ_TARGETS[@]} targets, $seconds s each, $mode)"
	for t in "${FUZZ_TARGETS[@]}"; do
		if [ "$mode" = together ]; then
			run_fuzz "$t" "$seconds" &
			pids+=($!)
		elif ! run_fuzz "$t" "$seconds"; then
			echo "fuzz_$t found a fault: build-fuzz/fuzz_$t.log" >&2
			failed=1
		fi
	done
	local i=0
	for pid in "${pids[@]}"; do
		if ! wait "$pid"; then
			echo "fuzz_${FUZZ_TARGETS[$i]} found a fault: build-fuzz/fuzz_${FUZZ_TARGETS[$i]}.log" >&2
			failed=1
		fi
		i=$((i + 1))
	done
	for t in "${FUZZ_TARGETS[@]}"; do
		echo "fuzz_$t: $(grep -E '^(Done|#[0-9]+ *DONE)' "$ROOT/build-fuzz/fuzz_$t.log" | tail -1)"
	done
	return $failed
}

# The web build: emscripten's compiler over the engine and the game, with the
# native build's pictures and sounds. Debian's emscripten runs its optimizer
# on node with Debian's own modules (acorn).
WEB_NPM="$ROOT/build-web/npm"

# $1: ON keeps the wasm's function names for browser profiles.
build_web() {
	local profile=${1:-OFF}
	# The music as MP3 too, for browsers without Ogg Vorbis.
	ninja -C "$ROOT/build" -j "$JOBS" web_music
	export NODE_PATH=/usr/share/nodejs
	# emscripten builds its C and C++ libraries into its cache on first use;
	# a user who cannot write Debian's takes one in the build tree.
	if [ ! -w /usr/share/emscripten/cache ]; then
		export EM_CACHE="$ROOT/build-web/em-cache"
	fi
	mkdir -p "$ROOT/build-web/toml-include"
	ln -sfn /usr/include/toml++ "$ROOT/build-web/toml-include/toml++"
	# Only the sysroot's packages: the host's pkg-config folders must not leak in.
	PKG_CONFIG_LIBDIR= PKG_CONFIG_PATH= emcmake cmake -S "$ROOT" -B "$ROOT/build-web" -G Ninja \
		-DCMAKE_BUILD_TYPE=Release -DFELBROOK_WERROR=ON \
		-DTOMLPP_INCLUDE_DIR="$ROOT/build-web/toml-include" -DFELBROOK_NATIVE_ASSETS="$ROOT/build/assets" \
		-DFELBROOK_WEB_PROFILE="$profile" >/dev/null
	ninja -C "$ROOT/build-web" -j "$JOBS"
}

# The browser tests drive the system's Chromium and Firefox ESR with
# puppeteer-core (no browser download), and WebKitGTK with its WebKitWebDriver.
install_web_test_tools() {
	if ! command -v npm >/dev/null; then
		# Debian packs npm apart from nodejs (other node builds bring their own).
		local PACKAGES=(npm)
		install_missing
	fi
	if [ ! -d "$WEB_NPM/node_modules/puppeteer-core" ]; then
		mkdir -p "$WEB_NPM"
		echo '{ "private": true }' >"$WEB_NPM/package.json"
		PUPPETEER_SKIP_DOWNLOAD=1 npm install --prefix "$WEB_NPM" --no-audit --no-fund --silent puppeteer-core@24.10.0
	fi
}

run_web_tests() {
	echo "== tests (web: GoogleTest under node)"
	ctest --test-dir "$ROOT/build-web" --output-on-failure -j "$JOBS" --timeout 1200
	echo "== tests (web: the site's server)"
	node --test "$ROOT/tests/web/serve.test.mjs"
	echo "== tests (web: the site on nginx)"
	FELBROOK_SITE="$ROOT/build-web/site" node --test "$ROOT/tests/web/nginx.test.mjs"
	install_web_test_tools
	# In turn: the suites' timings must not share the cores with each other.
	local failed=()
	for engine in chromium firefox webkit; do
		echo "== tests (web: the page in $engine)"
		local started=$SECONDS
		if ! FELBROOK_SITE="$ROOT/build-web/site" FELBROOK_NATIVE="$ROOT/build" FELBROOK_NPM="$WEB_NPM" \
			node "$ROOT/tests/web/browser.test.mjs" "$engine"; then
			failed+=("$engine")
		fi
		echo "== $engine: $((SECONDS - started)) s"
	done
	if [ ${#failed[@]} -gt 0 ]; then
		echo "dev.sh: the page's tests failed in ${failed[*]}" >&2
		return 1
	fi
}

# The C++ keeps the layout of .clang-format; a change that does not fails here.
check_format() {
	echo "== format (clang-format-14 --dry-run)"
	if ! git -C "$ROOT" rev-parse --git-dir >/dev/null 2>&1; then
		echo "dev.sh: not a git checkout, the format is not checked"
		return 0
	fi
	git -C "$ROOT" ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run --Werror
}

# The JavaScript keeps the layout of tools/js/prettier.json and the lint rules
# of tools/js/eslint.config.mjs, with the tools at the versions pinned there.
check_js() {
	echo "== format and lint (JavaScript: prettier, eslint)"
	if ! git -C "$ROOT" rev-parse --git-dir >/dev/null 2>&1; then
		echo "dev.sh: not a git checkout, the JavaScript is not checked"
		return 0
	fi
	local tools="$ROOT/tools/js"
	if ! command -v npm >/dev/null; then
		local PACKAGES=(npm)
		install_missing
	fi
	if [ ! -x "$tools/node_modules/.bin/eslint" ] || [ "$tools/package-lock.json" -nt "$tools/node_modules/.package-lock.json" ]; then
		npm ci --prefix "$tools" --no-audit --no-fund --silent
	fi
	local files=()
	mapfile -d '' files < <(git -C "$ROOT" ls-files -z '*.js' '*.mjs')
	(cd "$ROOT" && "$tools/node_modules/.bin/prettier" --config "$tools/prettier.json" --check "${files[@]}")
	(cd "$ROOT" && "$tools/node_modules/.bin/eslint" --config "$tools/eslint.config.mjs" --max-warnings 0 "${files[@]}")
}

run_tests() {
	local dir=$1
	local label=$2
	echo "== tests ($label)"
	ctest --test-dir "$dir" --output-on-failure -j "$JOBS" --timeout 1200
}

cmd=${1:-play}
shift || true
case "$cmd" in
	play)
		# Over SSH there is no display: the window would open nowhere.
		if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
			echo "dev.sh: there is no display here for the game's window (neither DISPLAY nor WAYLAND_DISPLAY is set, as in a login over SSH)." >&2
			echo "dev.sh: play it in a browser with ./dev.sh web [PORT] (over SSH, forward the port: ssh -L 8000:127.0.0.1:8000), or run it without a window: ./dev.sh play --headless ..." >&2
			exit 1
		fi
		install_missing
		build_release
		exec "$ROOT/build/felbrook" "$@"
		;;
	build)
		install_missing
		build_release
		;;
	deps)
		install_missing
		;;
	test)
		if [ $# -gt 0 ]; then
			# One folder's tests alone: each test carries its folder as a label.
			if [[ ! "$1" =~ ^[a-z0-9_]+$ ]] || [ ! -d "$ROOT/tests/$1" ]; then
				echo "dev.sh: no test folder tests/$1" >&2
				exit 2
			fi
			install_missing
			build_release
			ctest --test-dir "$ROOT/build" --output-on-failure -j "$JOBS" --timeout 1200 -L "^$1\$"
			exit
		fi
		install_missing
		check_format
		check_js
		build_release
		run_tests "$ROOT/build" "release"
		build_sanitized
		ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
			LSAN_OPTIONS=suppressions="$ROOT/tests/lsan.supp" run_tests "$ROOT/build-asan" "AddressSanitizer + UndefinedBehaviorSanitizer"
		# A short run of every fuzz target keeps them building and working.
		build_fuzz
		fuzz_all 6 "in turn"
		build_web
		run_web_tests
		;;
	web)
		profile=OFF
		server="$ROOT/platform/web/serve.mjs"
		while [ $# -gt 0 ] && [[ "$1" == --* ]]; do
			case "$1" in
				--profile) profile=ON ;;
				--nginx) server="$ROOT/platform/web/nginx/host.mjs" ;;
				*)
					echo "usage: ./dev.sh web [--profile] [--nginx] [PORT]" >&2
					exit 2
					;;
			esac
			shift
		done
		install_missing
		build_release
		build_web "$profile"
		port=${1:-8000}
		echo "dev.sh: the game is at http://127.0.0.1:$port/"
		exec node "$server" "$ROOT/build-web/site" "$port"
		;;
	fuzz)
		install_missing
		build_fuzz
		fuzz_all "${1:-60}" together
		;;
	bench)
		install_missing
		build_release
		"$ROOT/build/felbrook_bench" "$@"
		;;
	package)
		install_missing
		build_release
		(cd "$ROOT/build" && cpack -G DEB)
		;;
	*)
		echo "usage: ./dev.sh play|test|build|deps|bench|package|fuzz [SECONDS]|web [--profile] [--nginx] [PORT]" >&2
		exit 2
		;;
esac
