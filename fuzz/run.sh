#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the fuzz targets of a build made with -DMORPA_FUZZ=ON, each on its committed seeds and the
# generated game files, all at once, for a fixed time each. Usage:
#   fuzz/run.sh [-t SECONDS] [-g GAME_FOLDER] BUILD_FOLDER [TARGET...]
# TARGET is a name without "fuzz-" (save-views, input-script, ...); none means every target
# fuzz/CMakeLists.txt declares, so a new target runs here as soon as it is declared. What each
# target learns is kept in BUILD_FOLDER/fuzz/work/TARGET, so repeated runs go on from there; a
# failing input is written to BUILD_FOLDER/fuzz/crashes/ and the command that replays it is
# printed. Extra libFuzzer flags can be given in MORPA_FUZZ_FLAGS.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=25
game=""
while getopts "t:g:" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    g) game=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
build=${1:?usage: fuzz/run.sh [-t SECONDS] [-g GAME_FOLDER] BUILD_FOLDER [TARGET...]}
shift
build=$(cd "$build" && pwd)
[ -n "$game" ] || game=$build/game
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(sed -n 's/^morpa_fuzzer(fuzz-\([a-z0-9-]*\) .*/\1/p' "$here/CMakeLists.txt")
  if [ ${#targets[@]} -eq 0 ]; then
    echo "fuzz/run.sh: no target declared in $here/CMakeLists.txt" >&2
    exit 2
  fi
fi

# Game files that seed each target, found in the game folder.
seeds_from_game() {
  case $1 in
    resource-script) find "$game" -name '*.res' ;;
    level-catalogue) ls "$game"/res/xml_data/*.xml 2>/dev/null ;;
    planet-catalogue) ls "$game"/res/xml_data/planets.xml 2>/dev/null ;;
    guarded-xml) find "$game" -name '*.xml' -size -8k ;;
    picture-cache) find "$game" -name '*.pic' -size -4k ;;
  esac
}

# Bounds per target: XML nested thousands deep parses in quadratic time, so the XML readers get
# inputs of a few kilobytes (the game's catalogues are cut to that as seeds).
max_len() {
  case $1 in
    save-views | level-catalogue | planet-catalogue | guarded-xml) echo 8192 ;;
    *) echo 4096 ;;
  esac
}

mkdir -p "$build/fuzz/crashes"
pids=()
for t in "${targets[@]}"; do
  exe=$build/fuzz/fuzz-$t
  if [ ! -x "$exe" ]; then
    echo "fuzz/run.sh: no $exe (build the 'fuzzers' target)" >&2
    exit 2
  fi
  work=$build/fuzz/work/$t
  seeds=$build/fuzz/seeds/$t
  rm -rf "$seeds"
  mkdir -p "$work" "$seeds"
  cp "$here/corpus/$t/"* "$seeds/" 2>/dev/null
  seeds_from_game "$t" | while read -r f; do cp "$f" "$seeds/game-$(basename "$f")"; done
  log=$build/fuzz/$t.log
  # shellcheck disable=SC2086
  "$exe" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -max_len="$(max_len "$t")" \
    -print_final_stats=1 -artifact_prefix="$build/fuzz/crashes/$t-" ${MORPA_FUZZ_FLAGS:-} \
    "$work" "$seeds" >"$log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  log=$build/fuzz/$t.log
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
    echo "fuzz $t: ok, ${runs:-?} inputs in ${seconds}s"
  else
    failed=1
    echo "fuzz $t: FAILED"
    grep -E 'property broken|ERROR: |SUMMARY' "$log" | head -5
    artifact=$(grep -o "Test unit written to .*" "$log" | tail -1 | sed 's/Test unit written to //')
    [ -n "$artifact" ] && echo "  replay: MORPA_FUZZ_ALLOW='${MORPA_FUZZ_ALLOW:-}' $build/fuzz/fuzz-$t $artifact"
    echo "  whole log: $log"
  fi
done
exit $failed
