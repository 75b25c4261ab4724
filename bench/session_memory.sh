#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Peak resident memory of the game in a window over a player's session: the main menu, into the
# planet (50 objects, 10 walking creatures), its world editor its item panel scrolled, the
# shop, a puzzle played with a swap every half second, back to the planet and on to the main
# menu. The software renderer under Xvfb, sound on OpenAL's null device, as a player without a
# GPU runs it.
#
# Two runs of the same session:
#   - the goal's figure: VmHWM of /proc/PID/status read at the end (the game's own "Peak memory"
#     line, which it logs as it ends, is the same counter; the last reading from outside is kept
#     should a build not log it);
#   - where the peak is reached: the same session with the high-water mark set back to what is
#     resident at every change of screen (/proc/PID/clear_refs), so each screen shows its own
#     peak; the largest of them is the session's.
# Beside it the goal, and, given a second build folder, the same session of that build in the
# same run, the two builds taking turns.
# Usage: bench/session_memory.sh [build folder] [rounds] [build folder to compare]
#        bench/session_memory.sh --write DIR   (writes the session's Save.xml and session.txt
#                                              into DIR, for a profiler's run of the same session)
# It needs a display: xvfb-run -a -s '-screen 0 1280x1024x24' bench/session_memory.sh build
set -euo pipefail
write_only=""
if [ "${1:-}" = --write ]; then
  write_only=$(realpath "$2")
  set --
fi
build=${1:-build}
rounds=${2:-1}
other=${3:-}
goal=80
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -z "$write_only" ] && [ -z "${DISPLAY:-}" ]; then
  echo "needs a display: run it under xvfb-run -a -s '-screen 0 1280x1024x24'" >&2
  exit 2
fi

end=0
source "$(dirname "$0")/scenes.sh"
write_scenes

# Ann has points to spend, so that the shop and the editor show what she could buy.
save_xml --score 5000 --planet 50 10 >"$work/Save.xml"

# The session: each screen from the second named to the next one's.
phases=(menu:8 planet:10.5 editor:20 shop:26 puzzle:38 planet-again:61 menu-again:70 end:78)
{
  printf 'at 8 move 400 300\nat 9 click 400 297\nat 10 click 401 459\n'           # play, enter
  printf 'at 13 move 300 400\nat 15 move 600 450\nat 17 move 200 200\n'              # the planet
  printf 'at 19 click 52 52\nat 22.5 click 699 534\nat 23.5 click 699 534\n'         # the editor
  printf 'at 24.5 click 101 534\n'                                                   # its items
  printf 'at 25 click 747 52\nat 28.5 click 169 125\nat 29.5 click 218 325\n'        # the shop
  printf 'at 31 move 400 300\nat 33 click 747 52\nat 36 click 52 52\n'               # shop, editor off
  printf 'at 38 click 747 547\n'                                                     # the puzzle
  awk 'BEGIN {
    seed = 7
    for (t = 41; t < 60; t += 0.5) {
      seed = (seed * 1103515245 + 12345) % 2147483648; c = seed % 8
      seed = (seed * 1103515245 + 12345) % 2147483648; r = seed % 8
      x = 240 + c * 40; y = 200 + r * 40
      printf "at %.2f move %d %d\nat %.2f press left\nat %.2f move %d %d\nat %.2f release left\n", t, x, y, t + 0.05, t + 0.15, x + 40, y, t + 0.25
    }
  }'
  printf 'at 60.5 click 670 572\n'                                                   # to the planet
  printf 'at 63 click 52 547\nat 65.5 click 400 345\nat 67 click 275 400\n'         # leave the planet
  printf 'at 69 click 52 52\nat 71 move 500 500\nat 78 quit\n'                      # to the menu
} >"$work/session.txt"
if [ -n "$write_only" ]; then
  mkdir -p "$write_only"
  cp "$work/Save.xml" "$work/session.txt" "$write_only/"
  exit 0
fi

kib() { awk -v k="$2" '$1 == k":" {print $2}' "/proc/$1/status" 2>/dev/null || true; }

# exe phased(0|1) -> one line: the session's peak MiB, then each phase's when phased
session() {
  local dir="$work/run-$RANDOM"
  mkdir -p "$dir"
  cp "$work/Save.xml" "$dir/Save.xml"
  local start
  start=$(date +%s.%N)
  ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy MORPA_RENDERER=software "$1" --windowed --seed 1 \
    --script "$work/session.txt" --save-dir "$dir" --log "$dir/log.txt" --snapshot-dir "$dir" \
    >/dev/null 2>&1 &
  local pid=$! hwm=0 v i=1 now line="" next
  while kill -0 "$pid" 2>/dev/null; do
    v=$(kib "$pid" VmHWM)
    [ -n "$v" ] && hwm=$v
    if [ "$2" = 1 ] && [ $i -lt ${#phases[@]} ]; then
      next=${phases[$i]#*:}
      now=$(date +%s.%N)
      if awk -v a="$now" -v s="$start" -v n="$next" 'BEGIN { exit !(a - s >= n) }'; then
        # The phase before ends: its peak, then the mark back to what is resident now.
        line="$line $((hwm / 1024))"
        echo 5 >"/proc/$pid/clear_refs" 2>/dev/null || true
        hwm=0
        i=$((i + 1))
      fi
    fi
    sleep 0.05
  done
  wait "$pid" || true
  if [ "$2" = 1 ]; then
    [ $i -lt ${#phases[@]} ] && line="$line $((hwm / 1024))"
    local max=0 p
    for p in $line; do [ "$p" -gt "$max" ] && max=$p; done
    echo "$max$line"
    return
  fi
  v=$(sed -n 's/^Peak memory \([0-9]*\) MiB.*/\1/p' "$dir/log.txt" | tail -1)
  echo "${v:-$((hwm / 1024))}"
}

median() { tr ' ' '\n' | grep . | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

mine="" theirs=""
for _ in $(seq "$rounds"); do
  mine="$mine $(session "$(realpath "$build/game/morpa")" 0)"
  [ -n "$other" ] && theirs="$theirs $(session "$(realpath "$other/game/morpa")" 0)"
done
m=$(echo "$mine" | median)
printf 'peak memory over the session, in a window (VmHWM at the end): %s MiB  goal %s MiB  (runs:%s)\n' \
  "$m" "$goal" "$mine"
if [ -n "$other" ]; then
  t=$(echo "$theirs" | median)
  printf 'the same, %s: %s MiB  (runs:%s)  ratio %s\n' "$other" "$t" "$theirs" \
    "$(awk -v a="$m" -v b="$t" 'BEGIN { printf "%.2f", a / b }')"
fi

# Where: one phased session.
read -r -a where <<<"$(session "$(realpath "$build/game/morpa")" 1)"
printf 'each screen'"'"'s own peak (MiB):'
for ((k = 1; k < ${#where[@]}; ++k)); do
  printf ' %s %s' "${phases[$((k - 1))]%%:*}" "${where[$k]}"
done
printf '  (largest %s)\n' "${where[0]}"
