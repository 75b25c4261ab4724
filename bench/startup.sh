#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the game in a window (software renderer under Xvfb, sound on OpenAL's null device):
#  - exec to window mapped: seconds from the exec to the MapNotify of the game's window
#    (bench/WindowMapTime.cpp), with the renderer probe as a player's start runs it, and with
#    the probe skipped (MORPA_RENDERER=software) beside it;
#  - the loading screen after the splashes, from the game's log ("Loading screen: N ms"): once
#    with the splashes watched to the end, as a first start shows them, and once with each
#    splash skipped at once, which leaves all the loading to the loading screen.
# Each figure is the median of its runs, printed beside its goal and beside the reference of an
# event-driven GTK match-three game measured on the same machine.
# Usage: bench/startup.sh [build folder] [runs] [another morpa to time beside, e.g. an older build]
set -euo pipefail
build=${1:-build}
runs=${2:-11}
other=${3:-}
if [ -z "${MORPA_STARTUP_INNER:-}" ]; then
  # One X server for every run; the runs go one after the other.
  MORPA_STARTUP_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
exe=$(realpath "$build/game/morpa")
data=$(realpath "$build/game")  # the same game folder for every executable timed
mapper=$(realpath "$build/bench/window_map_time")
[ -n "$other" ] && other=$(realpath "$other")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
unset MORPA_RENDERER

printf 'at 0.2 quit\n' > "$work/quit.txt"
printf 'at 9 quit\n' > "$work/watch.txt"
# Escape during each fade-in ends that splash at once.
printf 'at 0.1 key escape\nat 1.0 key escape\nat 1.9 key escape\nat 5 quit\n' > "$work/skip.txt"

median() { sort -n | awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }

run_game() {  # exe script [env...]: one run of the game, in its own save folder
  local game=$1 script=$2
  shift 2
  local dir
  dir=$(mktemp -d -p "$work")
  env "$@" "$mapper" "$game" --windowed --seed 1 --data "$data" --script "$script" --save-dir "$dir" \
    --log "$dir/log.txt" --snapshot-dir "$dir" 2>/dev/null
  cp "$dir/log.txt" "$work/last-log.txt"
}

map_time() {  # exe [env...]: median seconds from exec to the window mapped
  local game=$1
  shift
  for _ in $(seq "$runs"); do run_game "$game" "$work/quit.txt" "$@"; done | median
}

loading() {  # exe script runs: medians of the loading screen, all the loading, the scripts' sum
  local game=$1 script=$2 n=$3 screen=() all=() scripts=()
  for _ in $(seq "$n"); do
    run_game "$game" "$script" > /dev/null
    local line
    line=$(grep -m1 '^Loading screen: ' "$work/last-log.txt" || true)
    screen+=("$(sed -nE 's/^Loading screen: ([0-9.]+) ms.*/\1/p' <<< "$line")")
    all+=("$(sed -nE 's/.*\(([0-9.]+) ms of loading.*/\1/p' <<< "$line")")
    scripts+=("$(awk '/^Loaded .* in [0-9.]+ ms$/ {s += $(NF - 1)} END {print s + 0}' "$work/last-log.txt")")
  done
  printf '%s %s %s\n' "$(printf '%s\n' "${screen[@]}" | grep . | median)" \
    "$(printf '%s\n' "${all[@]}" | grep . | median)" "$(printf '%s\n' "${scripts[@]}" | median)"
}

load() { awk '{print $1}' /proc/loadavg; }

echo "load average before: $(load), $(nproc) processors; $runs runs each"
probe=$(map_time "$exe")
noprobe=$(map_time "$exe" MORPA_RENDERER=software)
printf 'exec to window mapped:        %.3f s  (goal 0.100 s; GTK match-three reference 0.165 s)\n' "$probe"
printf '  the probe skipped:          %.3f s\n' "$noprobe"
if [ -n "$other" ]; then
  printf '  %s:  %.3f s\n' "$other" "$(map_time "$other")"
fi
read -r skipped skippedAll _ < <(loading "$exe" "$work/skip.txt" "$runs")
watchRuns=$(((runs + 3) / 4))
read -r watched watchedAll scripts < <(loading "$exe" "$work/watch.txt" "$watchRuns")
printf 'loading screen, splashes watched: %6.1f ms  (goal 300 ms; %.1f ms of loading in all, %d runs)\n' \
  "$watched" "$watchedAll" "$watchRuns"
printf 'loading screen, splashes skipped: %6.1f ms  (goal 300 ms; %.1f ms of loading in all)\n' \
  "$skipped" "$skippedAll"
printf "the resource scripts' loading (sum of the log's lines): %.1f ms\n" "$scripts"
if [ -n "$other" ]; then
  read -r _ _ otherScripts < <(loading "$other" "$work/watch.txt" "$watchRuns")
  printf '  %s:  %.1f ms\n' "$other" "$otherScripts"
fi
echo "load average after: $(load)"
