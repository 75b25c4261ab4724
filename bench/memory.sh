#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Peak resident memory of the game, headless and in a window (software renderer under Xvfb,
# sound on OpenAL's null device), with everything loaded: on the idle main menu, on the planet
# screen with 50 objects and 10 walking creatures, and in a puzzle played with a swap every half
# second, each scene a run of its own. Beside it: the goals (the window's is the one a player's
# whole session is held to, measured by bench/session_memory.sh) and, given a second build
# folder, the same runs of that build.
# Usage: bench/memory.sh [build folder] [seconds per scene] [build folder to compare]
# The window runs need a display: run it under xvfb-run -a -s '-screen 0 1280x1024x24'.
set -euo pipefail
build=${1:-build}
seconds=${2:-20}
other=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
end=$((12 + seconds))
source "$(dirname "$0")/scenes.sh"
write_scenes

peak() {  # exe mode scene -> peak MiB
  local dir="$work/run-$RANDOM"
  mkdir -p "$dir"
  cp "$work/Save.xml" "$dir/Save.xml"
  ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy "$1" "--$2" --seed 1 --script "$work/$3.txt" \
    --save-dir "$dir" --log "$dir/log.txt" --snapshot-dir "$dir" >/dev/null 2>&1 &
  local pid=$! hwm=0 v
  # A build that does not log its peak is watched from outside (a little less exact: the last
  # reading before it ends).
  while kill -0 "$pid" 2>/dev/null; do
    v=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$v" ] && hwm=$v
    sleep 0.05
  done
  wait "$pid" || true
  v=$(sed -n 's/^Peak memory \([0-9]*\) MiB.*/\1/p' "$dir/log.txt" | tail -1)
  echo "${v:-$((hwm / 1024))}"
}

modes="headless"
[ -n "${DISPLAY:-}" ] && modes="headless windowed"
printf '%-9s %-7s %9s %9s %s\n' mode scene "peak MiB" goal "${other:+compared build}"
for mode in $modes; do
  goal=120
  [ "$mode" = windowed ] && goal=80
  for scene in menu planet puzzle; do
    mine=$(peak "$(realpath "$build/game/morpa")" "$mode" "$scene")
    theirs=""
    [ -n "$other" ] && theirs=$(peak "$(realpath "$other/game/morpa")" "$mode" "$scene")
    printf '%-9s %-7s %9s %9s %s\n' "$mode" "$scene" "$mine" "$goal" "$theirs"
  done
done
