#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the pictures' decoded caches (NAME.png.pic) save a player, in a window under Xvfb (SDL's
# software renderer, OpenAL's null device), with the caches and with every one of them removed:
#  - the loading screen after the splashes ("Loading screen: N ms"): with the splashes watched,
#    as a first start shows them; with each splash skipped during its fade-in; and with Escape
#    pressed every few frames from the start, the quickest a player can skip them (most of the
#    loading then waits on the loading screen);
#  - the first frame of the planet screen and of the puzzle, the time the renderer logs for the
#    pictures that frame made ("Pictures made for this frame", logged from 2 ms; 0 below that).
# Each figure is the median of its runs. To time a machine of two cores: taskset -c 0,1.
# Usage: bench/picture_caches.sh [build folder] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-7}
if [ -z "${MORPA_CACHES_INNER:-}" ]; then
  MORPA_CACHES_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)
exe=$(realpath "$build/game/morpa")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$work/cache"
unset MORPA_RENDERER

# Two game folders: the build's, and a copy without a single cache.
cp -r "$(realpath "$build/game")" "$work/with"
rm -f "$work/with/morpa"
cp -r "$work/with" "$work/without"
find "$work/without" -name '*.png.pic' -delete
echo "caches: $(find "$work/with" -name '*.png.pic' | wc -l) files," \
  "$(find "$work/with" -name '*.png.pic' -print0 | du -ch --files0-from=- | tail -1 | cut -f1)"

end=40
# shellcheck source=bench/scenes.sh
. "$here/scenes.sh"
write_scenes
printf 'at 9 quit\n' >"$work/watch.txt"
printf 'at 0.1 key escape\nat 1.0 key escape\nat 1.9 key escape\nat 5 quit\n' >"$work/skip.txt"
{
  for t in 0.02 0.04 0.06 0.08 0.1 0.12 0.14 0.16 0.18 0.2 0.25 0.3; do echo "at $t key escape"; done
  echo "at 4 quit"
} >"$work/hurry.txt"
printf 'at 8 move 400 300\nat 9 click 400 297\nat 10 click 401 459\nat 12 click 747 547\nat 16 quit\n' \
  >"$work/puzzle-only.txt"

median() { sort -n | awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }

run() {  # data script: one run in a fresh save folder and a fresh user cache; prints the log
  local dir
  dir=$(mktemp -d -p "$work")
  cp "$work/Save.xml" "$dir/Save.xml"
  rm -rf "$XDG_CACHE_HOME"
  "$exe" --windowed --seed 1 --data "$1" --script "$2" --save-dir "$dir" --log "$dir/log.txt" \
    --snapshot-dir "$dir" >/dev/null 2>&1
  cat "$dir/log.txt"
}
loading() { sed -nE 's/^Loading screen: ([0-9.]+) ms.*/\1/p' | head -1; }
first_frame() {  # screen: the pictures' time of the first frame after that screen opened
  awk -v screen="Screen opened: $1" '
    $0 == screen {seen = 1; next}
    seen && /^Pictures made for this frame: / {print $(NF - 1); done = 1; exit}
    seen && /^Screen opened: / {exit}
    END {if (!done) print 0}'
}

measure() {  # data: medians of watched, skipped, hurried, planet, puzzle
  local data=$1 watched=() skipped=() hurried=() planet=() puzzle=()
  for _ in $(seq "$runs"); do
    watched+=("$(run "$data" "$work/watch.txt" | loading)")
    skipped+=("$(run "$data" "$work/skip.txt" | loading)")
    hurried+=("$(run "$data" "$work/hurry.txt" | loading)")
    local log
    log=$(run "$data" "$work/puzzle-only.txt")
    planet+=("$(first_frame PlanetScreen <<<"$log")")
    puzzle+=("$(first_frame PuzzleScreen <<<"$log")")
  done
  for list in watched skipped hurried planet puzzle; do
    local -n values=$list
    printf '%s ' "$(printf '%s\n' "${values[@]}" | grep . | median)"
  done
  echo
}

echo "load average before: $(cut -d' ' -f1 /proc/loadavg); $runs runs each; $(nproc) processors usable"
read -r w1 s1 h1 p1 q1 < <(measure "$work/with")
read -r w2 s2 h2 p2 q2 < <(measure "$work/without")
printf '%-44s %10s %10s\n' "" "caches" "no caches"
printf '%-44s %7.1f ms %7.1f ms\n' "loading screen, splashes watched" "$w1" "$w2"
printf '%-44s %7.1f ms %7.1f ms\n' "loading screen, splashes skipped in fade-in" "$s1" "$s2"
printf '%-44s %7.1f ms %7.1f ms\n' "loading screen, splashes skipped at once" "$h1" "$h2"
printf '%-44s %7.1f ms %7.1f ms\n' "planet's first frame, pictures made" "$p1" "$p2"
printf '%-44s %7.1f ms %7.1f ms\n' "puzzle's first frame, pictures made" "$q1" "$q2"
echo "load average after: $(cut -d' ' -f1 /proc/loadavg)"
