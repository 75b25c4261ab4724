#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The soak must see what it is there to see. A stand-in for the game that leaves a save with a
# negative score, and one that shows the same picture whatever it is told: the monkey fails on
# each, naming the seed and the script that replays it. And one that shows a still picture that
# changes only when Escape is pressed (as the credits do): still, not stuck, so the monkey passes.
# And a game that opens every screen but the shop: a session that must reach every screen plays
# on, then fails naming it.
set -u
monkey=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The stand-in reads the arguments the monkey gives the game and answers with bad_save or
# frozen behaviour.
cat >"$work/game" <<'GAME'
#!/bin/sh
save="" shots="" script=""
while [ $# -gt 0 ]; do
  case $1 in
    --save-dir) save=$2; shift ;;
    --snapshot-dir) shots=$2; shift ;;
    --script) script=$2; shift ;;
  esac
  shift
done
mkdir -p "$save" "$shots"
case $MODE in
  no_shop)
    for screen in $SCREENS; do
      [ "$screen" = ShopPanel ] || echo "Screen opened: $screen" >>"$(dirname "$shots")/log.txt"
    done ;;
  bad_save) printf '<Users><User Name="a" Score="-3"/></Users>' >"$save/Save.xml" ;;
  bad_root) printf '<Players><User Name="a" Score="3"/></Players>' >"$save/Save.xml" ;;
esac
# Every picture the script asks for: all alike, or in still mode another one right after
# Escape, or with no_shop each one different.
awk -v mode="$MODE" '
  $3 == "snapshot" && mode == "no_shop" { print $4, $4; next }  # every picture another
  $3 == "snapshot" { print $4, (mode == "still" && answered ? "answered" : "same picture"); next }
  { answered = $3 == "key" && $4 == "escape" }' "$script" |
  while read -r name picture; do
    printf '%s' "$picture" >"$shots/$name"
  done
exit 0
GAME
chmod +x "$work/game"

failed=0
expect() {
  mode=$1 pattern=$2
  if MODE=$mode "$monkey" --morpa "$work/game" --data "$work" --work "$work/w-$mode" --seed 5 \
    --hours 0.2 >"$work/out" 2>&1; then
    echo "$mode: the monkey passed"
    failed=1
  elif ! grep -q "$pattern" "$work/out" || ! grep -q "seed 5" "$work/out" ||
    ! grep -q "replay: .*script.txt" "$work/out"; then
    echo "$mode: the monkey failed without saying why:"
    cat "$work/out"
    failed=1
  fi
}
expect bad_save "score of a is -3"
expect bad_root "not <Users>"
expect frozen "pictures in a row, .*Escape changes nothing"

if ! MODE=still "$monkey" --morpa "$work/game" --data "$work" --work "$work/w-still" --seed 5 \
  --hours 0.2 >"$work/out" 2>&1; then
  echo "still: the monkey took a still screen that answers Escape for a stuck one:"
  cat "$work/out"
  failed=1
elif ! grep -q "so it was only still" "$work/out"; then
  echo "still: the monkey never tried the still screen:"
  cat "$work/out"
  failed=1
fi
screens=$(MODE=still "$monkey" --morpa "$work/game" --data "$work" --work "$work/w-list" \
  --seed 5 --hours 0.1 --require-every-screen 2>&1 | sed -n 's/^monkey: seed 5 never reached //p')
for screen in ShopPanel WorldEditor PuzzleScreen InGameSubmenu PlanetScreen; do
  echo "$screens" | grep -qx "$screen" || { echo "every screen: $screen is not required"; failed=1; }
done
if SCREENS=$screens MODE=no_shop "$monkey" --morpa "$work/game" --data "$work" --work \
  "$work/w-no-shop" --seed 5 --hours 0.1 --require-every-screen >"$work/out" 2>&1; then
  echo "no_shop: the monkey passed a session that never opened the shop"
  failed=1
elif ! grep -q "never reached ShopPanel" "$work/out" || ! grep -q "playing on for ShopPanel" \
  "$work/out" || [ "$(grep -c "never reached" "$work/out")" != 1 ]; then
  echo "no_shop: the monkey failed without naming the shop alone:"
  cat "$work/out"
  failed=1
fi
exit $failed
