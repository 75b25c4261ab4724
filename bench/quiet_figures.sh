#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every figure of docs/performance.md that only a quiet machine gives, in one go: the scenes'
# CPU (planet, puzzle) beside their comparators, the idle menu, the pointer over it, start-up,
# the 190-sprite scene beside bare SDL, the validator's speed, and the session's peak memory.
#
# It refuses to start while the load average is above 1 (other work would be measured with the
# game; --force runs anyway and says so on every figure), pins everything it starts (the game,
# its comparators, Xvfb) to the same cores with taskset, and plays the measurements in rounds,
# each round every measurement once, in turn, so that a change of load hits all of them alike.
# Each figure printed is the median of the rounds (every number of every line of a measurement's
# output is taken across the rounds: the lines are the same from round to round).
#
# Usage: bench/quiet_figures.sh [--force] [--rounds N] [--cores LIST] [--only NAME,...]
#                               [build folder]
#   --rounds N    rounds (at least 5; default 5)
#   --cores LIST  the cores for taskset (default 2,3: two cores, as a player's machine)
#   --only NAMES  some of: scenes idle pointer startup window_scene validator memory
# The outputs of every round are kept in the folder it names at the end.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
force=0 rounds=5 cores=2,3 only=""
while [ $# -gt 0 ]; do
  case $1 in
    --force) force=1 && shift ;;
    --rounds) rounds=$2 && shift 2 ;;
    --cores) cores=$2 && shift 2 ;;
    --only) only=$2 && shift 2 ;;
    -*) echo "quiet_figures: unknown option $1" >&2 && exit 2 ;;
    *) break ;;
  esac
done
build=$(realpath "${1:-build}")
[ "$rounds" -ge 5 ] || { echo "quiet_figures: at least 5 rounds" >&2; exit 2; }
[ -x "$build/game/morpa" ] || { echo "quiet_figures: no game in $build" >&2; exit 2; }

load=$(cut -d' ' -f1 /proc/loadavg)
busy=$(awk -v l="$load" 'BEGIN { print (l > 1) ? 1 : 0 }')
if [ "$busy" = 1 ]; then
  if [ "$force" = 0 ]; then
    echo "quiet_figures: the load average is $load (above 1): something else is running, and" >&2
    echo "its work would be measured with the game's. Wait for a quiet machine, or --force." >&2
    exit 3
  fi
  echo "!!! LOAD AVERAGE $load ABOVE 1: THESE FIGURES ARE TAKEN UNDER LOAD AND DO NOT GO IN THE DOCS !!!"
fi

# name: command (run pinned; X-needing ones under their own Xvfb)
# One string, quoted for the eval below: the server's arguments are one word.
xvfb="xvfb-run -a -s '-screen 0 1280x1024x24'"
declare -A run=(
  [scenes]="$xvfb $here/planet_cpu.sh $build 20"
  [idle]="$xvfb $here/idle_cpu.sh $build 30 1"
  [pointer]="$xvfb $here/pointer_cpu.sh $build 20 1"
  [startup]="$xvfb $here/startup.sh $build 3"
  [window_scene]="$xvfb $here/window_scene.sh $build 20 1"
  [validator]="$here/validator_speed.sh $build '' 1"
  [memory]="$xvfb $here/session_memory.sh $build 1"
)
order=(scenes idle pointer startup window_scene validator memory)
# The scenes' own bench with its bare-SDL replay, where the build has it, comes first.
if [ -x "$here/scenes_cpu.sh" ]; then
  run[scenes]="$xvfb $here/scenes_cpu.sh $build 20 1 -"
fi
if [ -n "$only" ]; then
  IFS=, read -r -a order <<<"$only"
fi

out=$(mktemp -d /tmp/quiet-figures.XXXXXX)
failed=0
echo "load average $load at the start; cores $cores; $rounds rounds; outputs in $out"
for ((r = 1; r <= rounds; ++r)); do
  for name in "${order[@]}"; do
    [ -n "${run[$name]:-}" ] || { echo "quiet_figures: no measurement $name" >&2; exit 2; }
    echo "round $r/$rounds: $name" >&2
    if ! eval "taskset -c $cores ${run[$name]}" >"$out/$name.$r" 2>"$out/$name.$r.err"; then
      echo "quiet_figures: $name failed in round $r: $(tail -n 1 "$out/$name.$r.err")" >&2
      failed=1
    fi
  done
done
echo "load average $(cut -d' ' -f1 /proc/loadavg) at the end"

# The medians: for every line of a measurement's output, every token that is a number in all
# rounds becomes the median of the rounds'; the others are kept from the first round.
for name in "${order[@]}"; do
  echo "== $name (median of $rounds rounds)"
  awk -v n="$rounds" '
    FNR == 1 { f++ }
    { line[f, FNR] = $0; if (FNR > lines) lines = FNR }
    END {
      for (l = 1; l <= lines; l++) {
        k = split(line[1, l], first, /[ \t]+/)
        outl = ""
        for (t = 1; t <= k; t++) {
          numeric = 1
          for (r = 1; r <= n; r++) {
            split(line[r, l], tok, /[ \t]+/)
            v[r] = tok[t]
            if (v[r] !~ /^-?[0-9]+([.][0-9]+)?$/) numeric = 0
          }
          if (numeric) {
            for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++)
              if (v[j] + 0 < v[i] + 0) { x = v[i]; v[i] = v[j]; v[j] = x }
            word = v[int((n + 1) / 2)]
          } else word = first[t]
          outl = outl (t > 1 ? " " : "") word
        }
        print outl
      }
    }' $(for ((r = 1; r <= rounds; ++r)); do echo "$out/$name.$r"; done)
done
[ "$busy" = 1 ] && echo "!!! TAKEN UNDER LOAD (load average $load at the start): NOT FOR THE DOCS !!!"
# A measurement that failed in a round makes its medians wrong: the run says so.
exit "$failed"
