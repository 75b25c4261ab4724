#!/bin/sh
# check-window-class.sh MORPA APP_ID: starts the game in a window under Xvfb and reads the
# window's WM_CLASS, which the desktop matches against the entry's StartupWMClass.
set -eu
morpa=$1
app_id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/look.sh" <<'LOOK'
#!/bin/sh
# Under the X server: the class is read as soon as the game's window is up, then the game ends.
"$1" --windowed --frames 900 --save-dir "$2/save" --log "$2/log.txt" --snapshot-dir "$2" &
game=$!
for attempt in $(seq 100); do
  if xprop -name Morpa WM_CLASS >"$2/class.txt" 2>/dev/null; then break; fi
  sleep 0.1
done
kill "$game" 2>/dev/null || true
wait "$game" || true
LOOK
env -u SDL_VIDEO_X11_WMCLASS -u SDL_VIDEO_WAYLAND_WMCLASS MORPA_NO_AUDIO=1 SDL_AUDIODRIVER=dummy \
  ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1024x768x24" sh "$work/look.sh" "$morpa" "$work"
class=$(cat "$work/class.txt" 2>/dev/null || true)
echo "$class"
[ "$class" = "WM_CLASS(STRING) = \"$app_id\", \"$app_id\"" ] ||
  { echo "FAIL: the window's class is not $app_id" >&2; exit 1; }
