#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CPU of the game in a window (software renderer under Xvfb, sound on OpenAL's null device), on
# the planet screen with 50 objects and 10 walking creatures and in a puzzle played with a swap
# every half second, beside the idle main menu in the same run. Usage: bench/planet_cpu.sh [build folder] [seconds measured]
# Prints each scene's CPU as a percentage of one core, measured after it has settled.
set -euo pipefail
build=${1:-build}
seconds=${2:-20}
exe=$(realpath "$build/game/morpa")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

end=$((15 + seconds + 5))
source "$(dirname "$0")/scenes.sh"
write_scenes

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

measure() {  # name script
  mkdir -p "$work/$1"
  cp "$work/Save.xml" "$work/$1/Save.xml"
  ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy "$exe" --windowed --seed 1 --script "$2" \
    --save-dir "$work/$1" --log "$work/$1/log.txt" --snapshot-dir "$work/$1" &
  local pid=$!
  sleep 15
  local a b hz
  hz=$(getconf CLK_TCK)
  a=$(ticks $pid)
  sleep "$seconds"
  b=$(ticks $pid)
  wait $pid || true
  awk -v n="$1" -v d=$((b - a)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "%-8s %5.1f %% of a core\n", n, 100 * d / hz / s }'
}

if [ -z "${DISPLAY:-}" ]; then
  echo "needs a display: run it under xvfb-run -a -s '-screen 0 1280x1024x24'" >&2
  exit 2
fi
measure planet "$work/planet.txt"
measure puzzle "$work/puzzle.txt"
measure menu "$work/menu.txt"
