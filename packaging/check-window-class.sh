#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# check-window-class.sh MORPA APP_ID: starts the game in a window under Xvfb and reads the
# window's WM_CLASS, which the desktop matches against the entry's StartupWMClass.
#
# The X server picks its own display number (-displayfd), so tests started at once never race
# for one, and the game runs until its window is found or it ends: however long a busy machine
# takes to bring the window up, the check waits for that, not for a time (ctest's timeout is the
# bound).
set -eu
morpa=$1
app_id=$2
work=$(mktemp -d)
xvfb=
game=
cleanup() {
  [ -z "$game" ] || kill "$game" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.txt" &
xvfb=$!
while [ ! -s "$work/display" ]; do
  kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.txt" >&2; echo "FAIL: Xvfb ended" >&2; exit 1; }
  sleep 0.05
done
export DISPLAY=":$(head -n 1 "$work/display")"
env -u SDL_VIDEO_X11_WMCLASS -u SDL_VIDEO_WAYLAND_WMCLASS MORPA_NO_AUDIO=1 SDL_AUDIODRIVER=dummy \
  ALSOFT_DRIVERS=null "$morpa" --windowed --save-dir "$work/save" --log "$work/log.txt" \
  --snapshot-dir "$work" &
game=$!
until xprop -name Morpa WM_CLASS >"$work/class.txt" 2>/dev/null; do
  kill -0 "$game" 2>/dev/null || { echo "FAIL: the game ended before its window was up" >&2; break; }
  sleep 0.1
done
class=$(cat "$work/class.txt" 2>/dev/null || true)
echo "$class"
[ "$class" = "WM_CLASS(STRING) = \"$app_id\", \"$app_id\"" ] ||
  { echo "FAIL: the window's class is not $app_id" >&2; exit 1; }
