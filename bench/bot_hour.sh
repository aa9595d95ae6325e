#!/usr/bin/env bash
# An hour of game time headless (216,000 frames, seed 1), each run on a data
# folder of its own (fresh: no settings, no checkpoint of an earlier run):
#   bot    the bot plays (--autoplay), RUNS times (default 7)
#   stats  the same with --stats, in turn with it
# and prints each one's median wall and CPU seconds and the median of the
# pair-by-pair ratio stats/bot with its range.
#
# The floor the bot's hour is held against is the same hour's game without
# its player, taken from a profile of one bot run (callgrind, instructions):
# the bot's own share is everything under AutoPlayer::Step (its planner's
# search and its taps), the floor the rest (the game it plays, drawn
# nothing, as headless runs). A game entered by a few taps and then left is
# no floor: its misses use its credits up near frame 5,400, and the rest of
# the hour is a board standing still. Without valgrind the profile is left
# out.
#
#   bench/bot_hour.sh [RUNS] [FELBROOK]      (FELBROOK: build/felbrook)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runs=${1:-7}
game=${2:-$here/../build/felbrook}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
common=(--headless --seed 1 --frames 216000)

# Wall and CPU seconds of one run on a fresh data folder, "wall cpu".
timed() {
	local TIMEFORMAT='%R %U %S' data
	data=$(mktemp -d -p "$work")
	{ time "$game" "${common[@]}" --data-dir "$data" "$@" >/dev/null 2>&1; } 2>&1 | awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
range() { sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.2f-%.2f", lo, hi }'; }

: >"$work/rows"
for ((i = 1; i <= runs; i++)); do
	bot=$(timed --autoplay)
	stats=$(timed --autoplay --stats)
	echo "$bot $stats" >>"$work/rows"
	echo "run $i: bot $bot, stats $stats (wall cpu, s)" >&2
done

col() { awk -v c="$1" '{ print $c }' "$work/rows"; }
ratio() { awk -v a="$1" -v b="$2" '{ printf "%.4f\n", $a / $b }' "$work/rows"; }
echo "medians of $runs runs in turn (wall s / cpu s):"
echo "  bot   $(col 1 | median) / $(col 2 | median)"
echo "  stats $(col 3 | median) / $(col 4 | median)"
echo "pair by pair (median, range):"
echo "  stats / bot, cpu:  $(ratio 4 2 | median) ($(ratio 4 2 | range)); wall $(ratio 3 1 | median) ($(ratio 3 1 | range))"

if ! command -v valgrind >/dev/null || ! command -v callgrind_annotate >/dev/null; then
	echo "the floor: no valgrind here, left out"
	exit 0
fi
valgrind --tool=callgrind --callgrind-out-file="$work/profile" "$game" "${common[@]}" --autoplay \
	--data-dir "$(mktemp -d -p "$work")" >/dev/null 2>"$work/profile.log"
callgrind_annotate --inclusive=yes "$work/profile" >"$work/annotated" 2>/dev/null
total=$(awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1; exit }' "$work/annotated")
bot=$(awk '/AutoPlayer::Step\(\)/ { gsub(",", "", $1); print $1; exit }' "$work/annotated")
if [[ -z "$total" || -z "$bot" ]]; then
	echo "the floor: the profile names no AutoPlayer::Step (a build without symbols?)"
	exit 1
fi
awk -v t="$total" -v b="$bot" 'BEGIN {
	printf "the floor, from a profile of one bot hour (instructions):\n"
	printf "  whole run %.0f million, the bot %.0f million (%.1f %%), the game without it %.0f million\n", t / 1e6, b / 1e6, 100 * b / t, (t - b) / 1e6
	printf "  bot hour / floor: %.2f x\n", t / (t - b)
}'
