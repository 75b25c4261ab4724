#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CPU of the idle main menu in a window (software renderer under Xvfb, sound on OpenAL's null
# device), the pointer parked and nothing happening, in three ways a player can have it:
#   music     the menu music playing at the default volumes
#   volume0   music and effects turned down to 0 in the options
#   noaudio   MORPA_NO_AUDIO=1 in the environment (no audio device at all)
# Each round runs the three back to back, so that they see much the same load; the median of the
# rounds is printed beside the reference: an event-driven GTK match-three game idles at 0.45 % of
# a core on the machine these goals were set on, and the goal (1.0 % with music, 0.5 % without).
# With -t it also prints, per way, the CPU of each of the game's threads by name.
# Usage: bench/idle_cpu.sh [-t] [build folder] [seconds measured] [rounds]
set -euo pipefail
source "$(dirname "$0")/save_xml.sh"
threads=0
if [ "${1:-}" = "-t" ]; then
  threads=1
  shift
fi
build=${1:-build}
seconds=${2:-20}
rounds=${3:-3}
exe=$(realpath "$build/game/morpa")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
settle=12
reference=0.45

if [ -z "${DISPLAY:-}" ]; then
  echo "needs a display: run it under xvfb-run -a -s '-screen 0 1280x1024x24'" >&2
  exit 2
fi

save() { save_xml --volumes "$1" "$2"; }  # music volume, effect volume

printf 'at 8 move 790 590\nat %d quit\n' $((settle + seconds + 5)) > "$work/menu.txt"
hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# tid=name=nanoseconds run, for every thread of the process, one a line (a thread that ended
# in between is left out).
thread_times() {
  for t in /proc/"$1"/task/*; do
    printf '%s=%s=%s\n' "${t##*/}" "$(tr ' ' '_' < "$t/comm")" "$(cut -d' ' -f1 "$t/schedstat")"
  done
}

ways=(music volume0 noaudio)
start() {  # way round
  local dir="$work/$1-$2"
  mkdir -p "$dir"
  case $1 in
    music) save 0.7 0.7 > "$dir/Save.xml" ;;
    *) save 0 0 > "$dir/Save.xml" ;;
  esac
  local env=(ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy)
  [ "$1" = noaudio ] && env+=(MORPA_NO_AUDIO=1) && save 0.7 0.7 > "$dir/Save.xml"
  env "${env[@]}" "$exe" --windowed --seed 1 --script "$work/menu.txt" --save-dir "$dir" \
    --log "$dir/log.txt" --snapshot-dir "$dir" &
  echo $! > "$dir/pid"
}

# One at a time: windows on one display would cover each other, and a covered game pauses.
for r in $(seq 1 "$rounds"); do
  for w in "${ways[@]}"; do
    start "$w" "$r"
    pid=$(cat "$work/$w-$r/pid")
    sleep "$settle"
    ticks "$pid" > "$work/$w-$r/a"
    thread_times "$pid" > "$work/$w-$r/ta"
    sleep "$seconds"
    ticks "$pid" > "$work/$w-$r/b"
    thread_times "$pid" > "$work/$w-$r/tb"
    wait "$pid" || true
  done
done

echo "idle main menu, $rounds rounds of $seconds s; load average $(cut -d' ' -f1-3 /proc/loadavg)"
for w in "${ways[@]}"; do
  for r in $(seq 1 "$rounds"); do
    awk -v a="$(cat "$work/$w-$r/a")" -v b="$(cat "$work/$w-$r/b")" -v hz="$hz" -v s="$seconds" \
      'BEGIN { printf "%.3f\n", 100 * (b - a) / hz / s }'
  done | sort -n | awk -v n="$w" -v ref="$reference" -v goal="$([ "$w" = music ] && echo 1.0 || echo 0.5)" '
    { v[NR] = $1; all = all sprintf(" %.2f", $1) }
    END {
      m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%-8s %5.2f %% of a core   reference GTK game %.2f %%, goal %.1f %%   (rounds:%s)\n", n, m, ref, goal, all
    }'
  if [ "$threads" = 1 ]; then
    # Threads of the last round by name, as percentages of a core.
    awk -F= -v s="$seconds" '
      NR == FNR { a[$1] = $3; next }
      { d = $3 - ($1 in a ? a[$1] : 0); printf "           %-16s %5.2f %%\n", $2, 100 * d / 1e9 / s }
    ' "$work/$w-$rounds/ta" "$work/$w-$rounds/tb"
  fi
done
