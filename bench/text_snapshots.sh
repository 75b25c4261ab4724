#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The text of the menu, the profiles, the create-user panel, the help, the options and a puzzle
# drawn by two builds of the game on the same game folder, headless with the same seed:
# prints each snapshot as "same" or "DIFFERENT" and keeps the pictures for a look.
# Usage: bench/text_snapshots.sh OLD_MORPA NEW_MORPA [game folder] [output folder]
set -euo pipefail
source "$(dirname "$0")/save_xml.sh"
old=$(realpath "$1")
new=$(realpath "$2")
data=$(realpath "${3:-build/game}")
out=${4:-$(mktemp -d)}
mkdir -p "$out"
save=$(save_xml --score 120)
# The menu is up about a second after the splashes.
printf '%s\n' 'at 8 move 400 300' 'at 8.2 snapshot menu.png' 'at 8.4 click 400 352' \
  'at 9 snapshot profiles.png' 'at 9.2 click 171 276' 'at 10.6 click 400 282' 'at 10.8 type Bob' \
  'at 11.4 snapshot create.png' 'at 11.6 click 349 345' 'at 12.6 snapshot help.png' 'at 13 quit' \
  > "$out/menus.txt"
printf '%s\n' 'at 8 move 400 300' 'at 8.4 click 400 407' 'at 9 snapshot options.png' 'at 9.5 quit' \
  > "$out/options.txt"
printf '%s\n' 'at 8 move 400 300' 'at 8.4 click 400 297' 'at 9.4 click 401 459' \
  'at 11.4 click 747 547' 'at 14 snapshot puzzle.png' 'at 14.5 quit' > "$out/puzzle.txt"
for build in old new; do
  exe=$old
  [ "$build" = new ] && exe=$new
  for script in menus options puzzle; do
    dir="$out/$build/$script"
    mkdir -p "$dir/save"
    printf '%s\n' "$save" > "$dir/save/Save.xml"
    ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy "$exe" --headless --seed 1 --data "$data" --script "$out/$script.txt" --save-dir "$dir/save" \
      --snapshot-dir "$out/$build" --log "$dir/log.txt"
  done
done
for shot in menu profiles create help options puzzle; do
  if cmp -s "$out/old/$shot.png" "$out/new/$shot.png"; then
    echo "$shot.png: same"
  else
    echo "$shot.png: DIFFERENT ($out/old/$shot.png, $out/new/$shot.png)"
  fi
done
echo "pictures in $out"
