#!/usr/bin/env bash
# An hour of game time headless (216,000 frames, seed 1), three ways, run in
# turn RUNS times (default 7):
#   bot    the bot plays (--autoplay)
#   stats  the same with --stats
#   idle   no bot: the taps of tests/game/replays/game_start.txt enter a game,
#          which then idles to the end (the game's own animation, timer and
#          miss, no player), the floor the bot's hour is compared with
# and prints each one's median wall and CPU seconds, and the medians of the
# pair-by-pair ratios stats/bot and bot/idle with their range.
#
#   bench/bot_hour.sh [RUNS] [FELBROOK]      (FELBROOK: build/felbrook)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runs=${1:-7}
game=${2:-$here/../build/felbrook}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
grep -E '^[0-9]+ (down|up|move) ' "$here/../tests/game/replays/game_start.txt" >"$work/idle.txt"
common=(--headless --seed 1 --frames 216000)

# Wall and CPU seconds of one run, "wall cpu".
timed() {
	local TIMEFORMAT='%R %U %S'
	{ time "$game" "${common[@]}" "$@" >/dev/null 2>&1; } 2>&1 | awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
range() { sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.2f-%.2f", lo, hi }'; }

: >"$work/rows"
for ((i = 1; i <= runs; i++)); do
	bot=$(timed --autoplay)
	stats=$(timed --autoplay --stats)
	idle=$(timed --replay "$work/idle.txt")
	echo "$bot $stats $idle" >>"$work/rows"
	echo "run $i: bot $bot, stats $stats, idle $idle (wall cpu, s)" >&2
done

col() { awk -v c="$1" '{ print $c }' "$work/rows"; }
ratio() { awk -v a="$1" -v b="$2" '{ printf "%.4f\n", $a / $b }' "$work/rows"; }
echo "medians of $runs runs in turn (wall s / cpu s):"
echo "  bot   $(col 1 | median) / $(col 2 | median)"
echo "  stats $(col 3 | median) / $(col 4 | median)"
echo "  idle  $(col 5 | median) / $(col 6 | median)"
echo "pair by pair (median, range):"
echo "  stats / bot, cpu:  $(ratio 4 2 | median) ($(ratio 4 2 | range)); wall $(ratio 3 1 | median) ($(ratio 3 1 | range))"
echo "  bot / idle, cpu:   $(ratio 2 6 | median) ($(ratio 2 6 | range)); wall $(ratio 1 5 | median) ($(ratio 1 5 | range))"
