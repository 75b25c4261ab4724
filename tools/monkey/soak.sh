#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Several random-play sessions at once, each with its own seed and save. Usage:
#   tools/monkey/soak.sh MONKEY MORPA GAME_FOLDER SESSIONS HOURS_EACH [FIRST_SEED]
# Every session must reach every screen the game opens (the monkey knows them from the game's
# sources). Fails when any session fails; its report (seed, fault, the script that replays it)
# is printed.
set -uo pipefail
monkey=$1 morpa=$2 game=$3 sessions=$4 hours=$5 first=${6:-1}
work=$(mktemp -d /tmp/morpa-soak-XXXXXX)
pids=()
for ((i = 0; i < sessions; ++i)); do
  seed=$((first + i))
  "$monkey" --morpa "$morpa" --data "$game" --work "$work/s$seed" --seed "$seed" \
    --hours "$hours" --require-every-screen >"$work/s$seed.txt" 2>&1 &
  pids+=($!)
done
failed=0
for ((i = 0; i < sessions; ++i)); do
  seed=$((first + i))
  if ! wait "${pids[$i]}"; then
    failed=1
    echo "== soak session $seed FAILED (its files are in $work/s$seed)"
  fi
  cat "$work/s$seed.txt"
done
[ $failed = 0 ] && rm -rf "$work"
exit $failed
