#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The planet as its population grows, played through the game: the wall time of three seconds
# of play (180 headless frames) on a planet of n objects, alone and with n / 10 creatures, for
# n = 100, 1,000, 5,000 and 20,000. Each figure is the run that spends the three seconds on the
# planet less the run that quits as the planet opens (so loading and the menus cancel out),
# the median of three pairs. Usage: bench/planet_scale.sh [--window] [build folder]... (several
# folders: the same figures for each, one after another, for a before and after in one run).
# --window: in a window instead (under xvfb-run -a -s '-screen 0 1280x1024x24'), the CPU the
# game takes on the planet, as a percentage of one core, measured for 10 s after 15 s: the frames
# come at the display's rate, so a figure near 100 % means the planet no longer keeps up.
set -euo pipefail
source "$(dirname "$0")/save_xml.sh"
window=0
if [ "${1:-}" = --window ]; then
  window=1
  shift
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ $# -gt 0 ] || set -- build

save() { save_xml --volumes 0 0 --planet "$1" "$2" >"$work/Save.xml"; }  # objects creatures

run() {  # exe quit-second: wall seconds of one headless run
  local dir="$work/run"
  rm -rf "$dir" && mkdir -p "$dir" && cp "$work/Save.xml" "$dir/"
  printf 'at 8 move 400 300\nat 9 click 400 297\nat 10 click 401 459\nat %s quit\n' "$2" >"$dir/script.txt"
  local t0 t1
  t0=$(date +%s.%N)
  "$1" --headless --seed 1 --script "$dir/script.txt" --save-dir "$dir" --log "$dir/log.txt" \
    --snapshot-dir "$dir" >/dev/null 2>&1
  t1=$(date +%s.%N)
  echo "$t0 $t1" | awk '{ printf "%.3f\n", $2 - $1 }'
}

cpu() {  # exe: percent of a core on the planet, in a window
  local dir="$work/run" hz a b pid
  rm -rf "$dir" && mkdir -p "$dir" && cp "$work/Save.xml" "$dir/"
  printf 'at 8 move 400 300\nat 9 click 400 297\nat 10 click 401 459\nat 11 move 790 590\nat 30 quit\n' >"$dir/script.txt"
  ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy "$1" --windowed --seed 1 --script "$dir/script.txt" \
    --save-dir "$dir" --log "$dir/log.txt" --snapshot-dir "$dir" >/dev/null 2>&1 &
  pid=$!
  hz=$(getconf CLK_TCK)
  sleep 15
  a=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep 10
  b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  wait $pid || true
  awk -v d=$((b - a)) -v hz="$hz" 'BEGIN { printf "%.1f", 100 * d / hz / 10 }'
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
if [ $window = 1 ]; then
  if [ -z "${DISPLAY:-}" ]; then
    echo "--window needs a display: run it under xvfb-run -a -s '-screen 0 1280x1024x24'" >&2
    exit 2
  fi
  for build in "$@"; do
    exe=$(realpath "$build/game/morpa")
    echo "== $exe"
    for n in 100 1000 5000 20000; do
      save "$n" $((n / 10))
      printf '%6d objects %5d creatures: %6s %% of a core\n' "$n" $((n / 10)) "$(cpu "$exe")"
    done
  done
  echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
  exit 0
fi
for build in "$@"; do
  exe=$(realpath "$build/game/morpa")
  echo "== $exe"
  for n in 100 1000 5000 20000; do
    for c in 0 $((n / 10)); do
      save "$n" "$c"
      diffs=()
      for _ in 1 2 3; do
        a=$(run "$exe" 10.5)
        b=$(run "$exe" 13.5)
        diffs+=("$(echo "$a $b" | awk '{ printf "%.3f", $2 - $1 }')")
      done
      median=$(printf '%s\n' "${diffs[@]}" | sort -n | sed -n 2p)
      printf '%6d objects %5d creatures: %7.3f s for 3 s of play (runs: %s)\n' "$n" "$c" "$median" "${diffs[*]}"
    done
  done
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
