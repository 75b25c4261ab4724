#!/bin/sh
# The soak must see what it is there to see. A stand-in for the game that leaves a save with a
# negative score, and one that shows the same picture whatever it is told: the monkey fails on
# each, naming the seed and the script that replays it.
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
  bad_save) printf '<Users><User Name="a" Score="-3"/></Users>' >"$save/Save.xml" ;;
  bad_root) printf '<Players><User Name="a" Score="3"/></Players>' >"$save/Save.xml" ;;
esac
# Every picture the script asks for, all alike.
for name in $(awk '$3 == "snapshot" { print $4 }' "$script"); do
  printf 'same picture' >"$shots/$name"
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
expect frozen "pictures in a row"
exit $failed
