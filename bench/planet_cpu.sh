#!/usr/bin/env bash
# CPU of the game in a window (software renderer under Xvfb, sound on OpenAL's null device), on
# the planet screen with 50 objects and 10 walking creatures and in a puzzle played with a swap
# every half second, beside the idle main menu in the same run. Usage: bench/planet_cpu.sh [build folder] [seconds measured]
# Prints each scene's CPU as a percentage of one core, measured after it has settled.
set -euo pipefail
build=${1:-build}
seconds=${2:-20}
exe=$(realpath "$build/game/morpa")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Ann owns grass with 50 objects of the nine kinds and 10 dressed creatures.
{
  echo '<?xml version="1.0" encoding="utf-8" ?>'
  echo '<Users DefaultUser="1" MaxCreatures="10" MaxObjects="50" MaxLevel="85">'
  echo '<User Save="0" Name="Ann" Score="0" LevelMaxPass="1"><Option Sound="0.7" Effect="0.7" WinCursor="0" FullScreen="0" />'
  echo '<Planets><Planet Id="0" Name="grass"><Objects>'
  for i in $(seq 0 49); do
    echo "<Object Id=\"$((i % 9))\" X=\"$(((i * 97) % 720))\" Y=\"$((300 + (i * 53) % 220))\" />"
  done
  echo '</Objects><Creatures>'
  for i in $(seq 0 9); do
    echo "<Creature HierarchyLevel=\"0\" Count=\"0\" TexName=\"$((i % 5 + 1))_$((i % 4 + 1))_$((i % 16 + 1))_$((i % 10 + 1))_$((i % 3 + 1))_\" X=\"$((i * 70))\" Y=\"$((300 + (i * 31) % 200))\" />"
  done
  echo '</Creatures></Planet></Planets><SavedPuzzle Level="0" Score="0" BonusFire="0" BonusIndex="0" BonusLight="0" /></User></Users>'
} > "$work/Save.xml"

end=$((15 + seconds + 5))
printf 'at 8 move 400 300\nat 9 click 400 297\nat 10 click 401 459\nat 11 move 790 590\nat %d quit\n' "$end" > "$work/planet.txt"
printf 'at 8 move 790 590\nat %d quit\n' "$end" > "$work/menu.txt"
# The puzzle: Play, then a swap of neighbouring chips every half second all over the board.
{
  printf 'at 8 move 400 300\nat 9 click 400 297\nat 10 click 401 459\nat 12 click 747 547\n'
  awk -v end="$end" 'BEGIN {
    seed = 7
    for (t = 14; t < end - 1; t += 0.5) {
      seed = (seed * 1103515245 + 12345) % 2147483648; c = 1 + seed % 15
      seed = (seed * 1103515245 + 12345) % 2147483648; r = seed % 11
      x = 80 + c * 40; y = 120 + r * 40
      printf "at %.2f move %d %d\nat %.2f press left\nat %.2f move %d %d\nat %.2f release left\n", t, x, y, t + 0.05, t + 0.15, x + 40, y, t + 0.25
    }
    printf "at %d quit\n", end
  }'
} > "$work/puzzle.txt"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

measure() {  # name script
  mkdir -p "$work/$1"
  cp "$work/Save.xml" "$work/$1/Save.xml"
  ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy "$exe" --windowed --seed 1 --script "$2" \
    --save-dir "$work/$1" --log "$work/$1/log.txt" --snapshot-dir "$work/$1" &
  local pid=$!
  sleep 15
  local a b hz
  hz=$(getconf CLK_TCK)
  a=$(ticks $pid)
  sleep "$seconds"
  b=$(ticks $pid)
  wait $pid || true
  awk -v n="$1" -v d=$((b - a)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "%-8s %5.1f %% of a core\n", n, 100 * d / hz / s }'
}

if [ -z "${DISPLAY:-}" ]; then
  echo "needs a display: run it under xvfb-run -a -s '-screen 0 1280x1024x24'" >&2
  exit 2
fi
measure planet "$work/planet.txt"
measure puzzle "$work/puzzle.txt"
measure menu "$work/menu.txt"
