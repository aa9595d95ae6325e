#!/usr/bin/env bash
# Felbrook developer entry point.
#   ./dev.sh play [game options]   install what is missing, build, start the game
#   ./dev.sh test                  install what is missing, build, run every test
#                                  normally and under AddressSanitizer + UBSan
#   ./dev.sh build                 install what is missing and build
#   ./dev.sh bench                 build and run the benchmarks
#   ./dev.sh package               build the Debian package build/felbrook_<version>_<arch>.deb
set -euo pipefail

cd "$(dirname "$0")"
ROOT=$(pwd)
JOBS=${JOBS:-$(nproc)}

PACKAGES=(
	build-essential cmake ninja-build pkg-config git clang-14 libclang-rt-14-dev
	libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
	libcairo2-dev libpango1.0-dev fonts-noto-cjk fonts-mplus fontconfig
	libsndfile1-dev libtomlplusplus-dev
	libgtest-dev libgmock-dev libbenchmark-dev
	openjdk-17-jdk-headless
	xvfb xauth xdotool x11-apps
	desktop-file-utils appstream dpkg-dev groff-base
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
	$sudo apt-get update -qq
	DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

configure_and_build() {
	local dir=$1
	shift
	cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null
	ninja -C "$dir" -j "$JOBS"
}

build_release() {
	configure_and_build "$ROOT/build" -DCMAKE_BUILD_TYPE=Release -DFELBROOK_WERROR=ON
}

build_sanitized() {
	configure_and_build "$ROOT/build-asan" -DCMAKE_BUILD_TYPE=Debug -DFELBROOK_SANITIZE=ON -DFELBROOK_BENCH=OFF -DFELBROOK_WERROR=ON \
		-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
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
		install_missing
		build_release
		exec "$ROOT/build/felbrook" "$@"
		;;
	build)
		install_missing
		build_release
		;;
	test)
		install_missing
		build_release
		run_tests "$ROOT/build" "release"
		build_sanitized
		ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
			run_tests "$ROOT/build-asan" "AddressSanitizer + UndefinedBehaviorSanitizer"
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
		echo "usage: ./dev.sh play|test|build|bench|package" >&2
		exit 2
		;;
esac
