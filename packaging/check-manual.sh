#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# check-manual.sh PAGE MORPA SOURCE_DIR: the manual page renders without a warning and names every
# option of the game's --help and every MORPA_ variable the game reads.
set -eu
page=$1
morpa=$2
source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -E UTF-8 -l "$page" >"$work/page.txt" 2>"$work/warnings.txt"
if [ -s "$work/warnings.txt" ]; then
  echo "FAIL: man warns:" >&2
  cat "$work/warnings.txt" >&2
  exit 1
fi
# Hyphens may be rendered as U+2010 or U+2212; compare in ASCII.
sed 's/\xe2\x80\x90/-/g; s/\xe2\x88\x92/-/g' "$work/page.txt" >"$work/plain.txt"
missing=""
for option in $("$morpa" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -q -- "$option" "$work/plain.txt" || missing="$missing $option"
done
for variable in $(grep -rhoE 'getenv\("MORPA_[A-Z_]+"' "$source/app" "$source/platform" \
  "$source/sound" "$source/ui" "$source/world" "$source/puzzle" "$source/profiles" \
  "$source/editor" | sed 's/getenv("//; s/"//' | sort -u); do
  grep -q "$variable" "$work/plain.txt" || missing="$missing $variable"
done
for key in Alt+Enter F11 Ctrl+P Escape; do
  grep -q "$key" "$work/plain.txt" || missing="$missing $key"
done
if [ -n "$missing" ]; then
  echo "FAIL: the manual page does not mention:$missing" >&2
  exit 1
fi
echo "manual page: ok"
