#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CPU of the game in a window (software renderer under Xvfb, sound on OpenAL's null device) while
# the pointer moves back and forth over the main menu's buttons, a step every 50 ms (or as given), painting
# only what changed, beside the same run painting every changed frame whole (MORPA_REDRAW=full)
# and beside an event-driven GTK match-three game measured on this machine.
# Usage: bench/pointer_cpu.sh [build folder] [seconds measured] [runs of each] [seconds between moves]
# Prints each run's CPU as a percentage of one core and the median of each way.
set -euo pipefail
source "$(dirname "$0")/save_xml.sh"
build=${1:-build}
seconds=${2:-20}
runs=${3:-3}
step=${4:-0.05}
exe=$(realpath "$build/game/morpa")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
reference=1.1  # % of a core: the GTK game with its pointer moving over its board

if [ -z "${DISPLAY:-}" ]; then
  echo "needs a display: run it under xvfb-run -a -s '-screen 0 1280x1024x24'" >&2
  exit 2
fi

# Ann, so the menu opens on her and no box asks for a name.
save_xml --planet 0 0 >"$work/Save.xml"

settle=10
end=$((settle + seconds + 3))
# Across the five buttons (x 300..500, y 280..530) and back, over and off them.
awk -v from=8 -v end="$end" -v step="$step" 'BEGIN {
  n = 0
  for (t = from; t < end - 1; t += step) {
    phase = (n % 80) / 40; if (phase > 1) phase = 2 - phase
    x = 250 + phase * 300; y = 280 + ((n * 7) % 250)
    printf "at %.2f move %d %d\n", t, x, y
    n++
  }
  printf "at %d quit\n", end
}' > "$work/menu.txt"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

measure() {  # redraw mode -> % of a core
  local dir
  dir=$(mktemp -d -p "$work")
  cp "$work/Save.xml" "$dir/Save.xml"
  MORPA_REDRAW=$1 ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy MORPA_RENDERER=software "$exe" \
    --windowed --seed 1 --script "$work/menu.txt" --save-dir "$dir" --log "$dir/log.txt" \
    --snapshot-dir "$dir" > "$dir/out.txt" 2>&1 &
  local pid=$! a b hz
  sleep "$settle"
  hz=$(getconf CLK_TCK)
  a=$(ticks $pid)
  sleep "$seconds"
  b=$(ticks $pid)
  wait $pid || true
  awk -v d=$((b - a)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f\n", 100 * d / hz / s }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

changed=() whole=()
for i in $(seq 1 "$runs"); do  # back to back, so both ways see the same load
  changed+=("$(measure damage)")
  whole+=("$(measure full)")
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "pointer over the menu, changed boxes only: ${changed[*]} -> median $(printf '%s\n' "${changed[@]}" | median) % of a core"
echo "pointer over the menu, whole frames:       ${whole[*]} -> median $(printf '%s\n' "${whole[@]}" | median) % of a core"
echo "event-driven GTK match-three (reference):  $reference % of a core"
