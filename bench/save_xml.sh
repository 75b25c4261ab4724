# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the measurements: save_xml prints the Save.xml they start the game with. Ann is the
# current player with one level passed; the options choose her score, her volumes and whether she
# owns the grass planet with so many objects of the nine kinds and so many dressed creatures.
#   save_xml [--score N] [--volumes MUSIC EFFECTS] [--planet OBJECTS CREATURES]
# A shell function rather than a program built from the tests' SaveBuilder: the scripts measure
# any build they are pointed at, an older one or one without benchmarks included, and need
# nothing built to write their save.

save_xml() {
  local score=0 music=0.7 effects=0.7 planet=0 objects=0 creatures=0
  while [ $# -gt 0 ]; do
    case $1 in
      --score) score=$2 && shift 2 ;;
      --volumes) music=$2 && effects=$3 && shift 3 ;;
      --planet) planet=1 && objects=$2 && creatures=$3 && shift 3 ;;
      *) echo "save_xml: unknown option $1" >&2 && return 2 ;;
    esac
  done
  echo '<?xml version="1.0" encoding="utf-8" ?>'
  echo '<Users DefaultUser="1" MaxCreatures="10" MaxObjects="50" MaxLevel="85">'
  echo "<User Save=\"0\" Name=\"Ann\" Score=\"$score\" LevelMaxPass=\"1\"><Option Sound=\"$music\" Effect=\"$effects\" WinCursor=\"0\" FullScreen=\"0\" />"
  if [ "$planet" = 1 ]; then
    echo '<Planets><Planet Id="0" Name="grass"><Objects>'
    awk -v n="$objects" 'BEGIN { for (i = 0; i < n; ++i)
      printf "<Object Id=\"%d\" X=\"%d\" Y=\"%d\" />\n", i % 9, (i * 97) % 720, 300 + (i * 53) % 220 }'
    echo '</Objects><Creatures>'
    awk -v n="$creatures" 'BEGIN { for (i = 0; i < n; ++i)
      printf "<Creature HierarchyLevel=\"0\" Count=\"0\" TexName=\"%d_%d_%d_%d_%d_\" X=\"%d\" Y=\"%d\" />\n",
        i % 5 + 1, i % 4 + 1, i % 16 + 1, i % 10 + 1, i % 3 + 1, (i * 71) % 700, 300 + (i * 31) % 200 }'
    echo '</Creatures></Planet></Planets>'
  else
    echo '<Planets />'
  fi
  echo '<SavedPuzzle Level="0" Score="0" BonusFire="0" BonusIndex="0" BonusLight="0" /></User></Users>'
}
