# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the window and memory measurements: writes, into the folder $work, the save and the
# input scripts of the scenes they measure. $end is the second at which each script quits.
#   Save.xml    Ann owns grass with 50 objects of the nine kinds and 10 dressed creatures
#   planet.txt  into the planet screen, then nothing
#   puzzle.txt  into a puzzle, then a swap of neighbouring chips every half second
#   menu.txt    the main menu, then nothing

# shellcheck source=bench/save_xml.sh
. "$(dirname "${BASH_SOURCE[0]}")/save_xml.sh"

write_scenes() {
  save_xml --planet 50 10 >"$work/Save.xml"

  printf 'at 8 move 400 300\nat 9 click 400 297\nat 10 click 401 459\nat 11 move 790 590\nat %d quit\n' "$end" >"$work/planet.txt"
  printf 'at 8 move 790 590\nat %d quit\n' "$end" >"$work/menu.txt"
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
  } >"$work/puzzle.txt"
}
