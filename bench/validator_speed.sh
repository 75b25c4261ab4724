#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Speed of the level validator over the game's levels: simulated seconds (the sum of each level's
# "after X s") per wall second (the validator's own "N levels, F failed, T s"), the median of
# several runs, beside the goal and, when a second build folder is given, beside that build's
# figure measured in the same run (the runs alternate, so a change of load hits both). The
# validator is measured as it runs by default and with --draw (every frame drawn through the
# engine as the game draws it); a build whose validator knows no --draw is measured as it is.
#
#   bench/validator_speed.sh [BUILD] [COMPARED-BUILD] [RUNS]
#
# BUILD defaults to build, RUNS to 5. Each build plays its own game folder (BUILD/game).
set -euo pipefail
build=${1:-build}
other=${2:-}
runs=${3:-5}
goal=500

# One run: prints "simulated wall won levels". A second argument is passed to the validator.
measure() {
  local b=$1
  "$b/tools/level-validator" --data "$b/game" --seed 1 ${2:-} |
    awk '/ after [0-9.]+ s of / { for (i = 1; i < NF; ++i) if ($i == "after") sim += $(i + 1) }
         / won after / { won++ }
         /^level-validator: [0-9]+ levels, / { levels = $2; wall = $(NF - 1) }
         END { printf "%.1f %.3f %d %d\n", sim, wall, won, levels }' || true
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Without the planet's puzzle script the validator plays with bare meters and no effects, far
# faster than the game: a build folder whose game data is not made yet would mislead.
for b in "$build" $other; do
  if [[ ! -f $b/game/res/grass_puzzle.res || ! -x $b/tools/level-validator ]]; then
    echo "validator_speed.sh: $b has no level validator or no game data (build it whole first)" >&2
    exit 2
  fi
done

knows_draw() { "$1/tools/level-validator" --help | grep -q -- --draw; }

mine=() mineDrawn=() theirs=() theirsDrawn=()
for ((i = 0; i < runs; ++i)); do
  mine+=("$(measure "$build")")
  if knows_draw "$build"; then mineDrawn+=("$(measure "$build" --draw)"); fi
  if [[ -n $other ]]; then
    theirs+=("$(measure "$other")")
    if knows_draw "$other"; then theirsDrawn+=("$(measure "$other" --draw)"); fi
  fi
done

report() {
  local name=$1
  shift
  local rates sim won levels
  rates=$(printf '%s\n' "$@" | awk '$2 > 0 { printf "%.1f\n", $1 / $2 }')
  read -r sim _ won levels <<<"$1"
  printf '%-28s %8.1f simulated s per wall s (median of %d; %s simulated s, %s of %s levels won)\n' \
    "$name" "$(printf '%s\n' "$rates" | median)" "$#" "$sim" "$won" "$levels"
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
report "$build" "${mine[@]}"
if ((${#mineDrawn[@]})); then report "$build --draw" "${mineDrawn[@]}"; fi
if [[ -n $other ]]; then
  report "$other" "${theirs[@]}"
  if ((${#theirsDrawn[@]})); then report "$other --draw" "${theirsDrawn[@]}"; fi
fi
printf '%-28s %8d simulated s per wall s\n' "goal" "$goal"
