#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The two scenes a player spends the game in, each beside its comparator in the same run: the
# planet with 50 objects and 10 walking creatures, and a puzzle played with a swap every half
# second (bench/scenes.sh), in a window with SDL's software renderer and sound on OpenAL's null
# device; beside them a bare SDL program replaying, whole every frame, the copies of a real frame
# of each scene as the game drew it (MORPA_DRAW_DUMP, bare_sdl_scene --replay), and the same
# program making one opaque 800x600 copy a frame. Round after round, each run pinned to a core of
# its own (from the first core on; "-": not pinned here, as when bench/quiet_figures.sh pins the
# whole). Usage, under a display:
#   xvfb-run -a -s '-screen 0 1280x1024x24' bench/scenes_cpu.sh [build] [seconds] [rounds] [first core]
# Prints every round, then the medians beside the goals and the ratios to the comparators.
set -euo pipefail
build=${1:-build}
seconds=${2:-20}
rounds=${3:-5}
core=${4:-2}
exe=$(realpath "$build/game/morpa")
bare=$(realpath "$build/bench/bare_sdl_scene")
if [ -z "${DISPLAY:-}" ]; then
  echo "needs a display: run it under xvfb-run -a -s '-screen 0 1280x1024x24'" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck disable=SC2034  # read by write_scenes
end=$((15 + seconds + 5))
# shellcheck source=bench/scenes.sh
source "$(dirname "$0")/scenes.sh"
write_scenes

export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
unset MORPA_REDRAW MORPA_DRAW_DUMP

pin=()
pin_to() {  # the core a run is pinned to, counted from the first
  if [ "$core" = - ]; then pin=(); else pin=(taskset -c $((core + $1))); fi
}

game() {  # name script [environment...]: starts the game on the scene in the background
  local name=$1 script=$2
  shift 2
  rm -rf "${work:?}/$name" && mkdir -p "$work/$name"
  cp "$work/Save.xml" "$work/$name/Save.xml"
  env "$@" "${pin[@]}" "$exe" --windowed --seed 1 --script "$script" \
    --save-dir "$work/$name" --log "$work/$name/log.txt" --snapshot-dir "$work/$name" &
}

# The frames replayed: the planet's 900th (the planet opens at about the 600th) and the puzzle's
# 1,080th (its swaps start at about the 840th), written once at the start (the first frame from
# then on that is painted whole; a slow machine reaches them later).
dump() {  # name script frame: the game writes that frame's draws, then is stopped
  game "$1" "$2" MORPA_DRAW_DUMP="$work/$1" MORPA_DRAW_DUMP_FRAME="$3"
  local pid=$!
  for _ in $(seq 1 "$end"); do
    grep -q "Draws of frame" "$work/$1/log.txt" 2>/dev/null && break
    kill -0 $pid 2>/dev/null || break
    sleep 1
  done
  kill $pid 2>/dev/null || true
  wait $pid || true
}
pin_to 0
dump planet-frame "$work/planet.txt" 900
dump puzzle-frame "$work/puzzle.txt" 1080
for f in planet-frame puzzle-frame; do
  if [ ! -s "$work/$f/draws.txt" ]; then
    echo "the game wrote no draws for $f (see $work/$f/log.txt)" >&2
    exit 1
  fi
done

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
in_game() {  # name script: CPU of the game once the scene has settled, % of a core
  game "$1" "$2"
  local pid=$! a b hz
  hz=$(getconf CLK_TCK)
  sleep 15
  a=$(ticks $pid)
  sleep "$seconds"
  b=$(ticks $pid)
  wait $pid || true
  awk -v d=$((b - a)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * d / hz / s }'
}
in_bare() {  # frame folder [copies]: CPU of the bare program replaying it, % of a core
  "${pin[@]}" "$bare" --replay "$1" "$seconds" ${2:+"$2"} |
    sed -n 's/.*: \([0-9.]*\)% of one core.*/\1/p'
}
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
planet=() bareplanet=() puzzle=() barepuzzle=() copy=()
for round in $(seq 1 "$rounds"); do
  pin_to 0 && planet+=("$(in_game planet "$work/planet.txt")")
  pin_to 1 && bareplanet+=("$(in_bare "$work/planet-frame")")
  pin_to 2 && puzzle+=("$(in_game puzzle "$work/puzzle.txt")")
  pin_to 3 && barepuzzle+=("$(in_bare "$work/puzzle-frame")")
  pin_to 4 && copy+=("$(in_bare "$work/planet-frame" 1)")
  echo "round $round: planet ${planet[-1]} %, bare planet ${bareplanet[-1]} %, puzzle ${puzzle[-1]} %, bare puzzle ${barepuzzle[-1]} %, one opaque copy ${copy[-1]} %"
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
mp=$(median "${planet[@]}") mb=$(median "${bareplanet[@]}") mq=$(median "${puzzle[@]}")
mbq=$(median "${barepuzzle[@]}") mc=$(median "${copy[@]}")
np=$(grep -vc '^#' "$work/planet-frame/draws.txt") nq=$(grep -vc '^#' "$work/puzzle-frame/draws.txt")
echo "medians of $rounds rounds of $seconds s, % of one core:"
awk -v p="$mp" -v b="$mb" -v c="$mc" -v n="$np" 'BEGIN {
  printf "planet, 50 objects + 10 walking creatures: %.2f %% (goal: at most 3.5 %% and at most the bare program)\n", p
  printf "  bare SDL drawing the same frame whole (%d copies): %.2f %%, ratio %.2f (goal at most 1)\n", n, b, p / b
  printf "  bare SDL, one opaque 800x600 copy a frame: %.2f %%, ratio %.1f\n", c, p / c }'
awk -v q="$mq" -v b="$mbq" -v n="$nq" 'BEGIN {
  printf "puzzle, a swap every 0.5 s: %.2f %% (goal: at most 2 %%)\n", q
  printf "  bare SDL drawing a frame of it whole (%d copies): %.2f %%, ratio %.2f\n", n, b, q / b }'
