#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The 190-sprite moving scene in a window through our engine (painting only what changed, and
# painting every changed frame whole with MORPA_REDRAW=full) beside the same scene drawn by a bare
# SDL program, back to back, under Xvfb with the software renderer.
# Usage: bench/window_scene.sh [build folder] [seconds each] [runs] [moving|idle]
# Prints each run's CPU as a percentage of one core, the medians and the engine's ratio to SDL.
set -euo pipefail
build=${1:-build}
seconds=${2:-10}
runs=${3:-5}
scene=${4:-moving}
bench=$(realpath "$build/bench/window_scene_bench")
bare=$(realpath "$build/bench/bare_sdl_scene")

if [ -z "${DISPLAY:-}" ]; then
  echo "needs a display: run it under xvfb-run -a -s '-screen 0 1280x1024x24'" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"  # the engine writes its log where it runs

percent() { sed -n 's/.*: \([0-9.]*\)% of one core.*/\1/p'; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

changed=() whole=() sdl=()
for i in $(seq 1 "$runs"); do
  changed+=("$(SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null MORPA_RENDERER=software "$bench" "$scene" "$seconds" | percent)")
  whole+=("$(MORPA_REDRAW=full SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null MORPA_RENDERER=software "$bench" "$scene" "$seconds" | percent)")
  sdl+=("$(SDL_AUDIODRIVER=dummy "$bare" "$seconds" | percent)")
done
m() { printf '%s\n' "$@" | median; }
mc=$(m "${changed[@]}") mw=$(m "${whole[@]}") ms=$(m "${sdl[@]}")
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "$scene scene, engine, changed boxes only: ${changed[*]} -> median $mc % of a core"
echo "$scene scene, engine, whole frames:       ${whole[*]} -> median $mw % of a core"
echo "$scene scene, bare SDL:                   ${sdl[*]} -> median $ms % of a core"
awk -v c="$mc" -v w="$mw" -v s="$ms" 'BEGIN { printf "engine / bare SDL: %.2fx changed boxes only, %.2fx whole frames\n", c / s, w / s }'
