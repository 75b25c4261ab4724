#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# check-install.sh BUILD_DIR SOURCE_DIR: installs the build into a staging folder as the Debian
# packages lay it out, checks what went where, then starts the installed game headless from an
# unrelated folder and plays the start-to-quit script: the data must come from the installed
# folder, the fonts from their prebuilt glyphs, and the log, the snapshot and the pictures'
# caches must land in the player's own folders.
set -eu
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$work/install.txt" ||
  fail "the install failed: $(cat "$work/install.txt")"
exe=$stage/usr/games/morpa
data=$stage/usr/share/games/morpa

# Nothing outside the prefix.
outside=$(find "$stage" -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] || fail "installed outside the prefix: $outside"
for file in games/morpa share/games/morpa/res.res share/games/morpa/common.res \
  share/games/morpa/res/xml_data/planets.xml share/games/morpa/res/icon.png \
  share/applications/net.morpa.Morpa.desktop share/metainfo/net.morpa.Morpa.metainfo.xml \
  share/man/man6/morpa.6.gz share/doc/morpa/copyright share/doc/morpa/changelog.gz \
  share/doc/morpa/screenshots/menu.png share/games/morpa/lang/en.txt \
  share/games/morpa/lang/ru.txt; do
  [ -e "$stage/usr/$file" ] || fail "/usr/$file was not installed"
done
# The glyphs the build drew, beside the data; no picture twice.
atlases=$(find "$data/res/fonts" -name '*.glyphs' 2>/dev/null | wc -l)
[ "$atlases" -gt 0 ] || fail "no prebuilt glyphs in $data/res/fonts"
caches=$(find "$data" -name '*.png.pic' | head -3)
[ -z "$caches" ] || fail "the pictures' caches were installed: $caches"
# The manual page names the data folder of the prefix installed to, whatever the build's was.
manual=$(gzip -dc "$stage/usr/share/man/man6/morpa.6.gz")
printf '%s\n' "$manual" | grep -qF "/usr/share/games/morpa" ||
  fail "the manual page does not name /usr/share/games/morpa"
! printf '%s\n' "$manual" | grep -q "/usr/local" || fail "the manual page names /usr/local"
for size in 16 24 32 48 64 128 256 512; do
  icon=$stage/usr/share/icons/hicolor/${size}x$size/apps/net.morpa.Morpa.png
  file -b "$icon" | grep -q "PNG image data, $size x $size" || fail "no $size-pixel icon: $icon"
done
[ -x "$exe" ] || fail "the executable is not executable"
[ ! -e "$data/morpa" ] || fail "the executable was copied into the data folder"
# The fonts are links into the fonts' packages, relative under /usr as Debian wants.
for font in Comfortaa-Bold Comfortaa-Regular Quicksand-Bold Quicksand-Medium; do
  link=$data/fonts/$font.ttf
  [ -L "$link" ] || fail "$link is not a link"
  case $(readlink "$link") in
    ../../../fonts/truetype/*/$font.ttf) ;;
    *) fail "$link points to $(readlink "$link")" ;;
  esac
done
# The staging folder stands for /: its fonts are the system's, as the package's dependencies
# would provide them.
ln -s /usr/share/fonts "$stage/usr/share/fonts"
# A shared installation is not the player's to write, even for root (who may write anyway).
chmod -R a-w "$data"

home=$work/home
elsewhere=$work/elsewhere
mkdir -p "$home" "$elsewhere"
run() {
  (cd "$elsewhere" && env -u MORPA_DATA HOME="$home" XDG_DATA_HOME="$home/data" \
    XDG_STATE_HOME="$home/state" XDG_CACHE_HOME="$home/cache" MORPA_NO_AUDIO=1 \
    SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
    "$@")
}
status=0
run "$exe" --headless --seed 1 --script "$source/tests/data/start-to-quit.txt" \
  >"$work/out.txt" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the installed game ended with $status: $(cat "$work/out.txt")"
log=$home/state/morpa/log.txt
[ -s "$log" ] || fail "no log in the state folder"
grep -qF "Game data: $data/" "$log" || fail "the data did not come from $data: $(head -3 "$log")"
grep -q "Главное меню создано" "$log" || fail "the main menu never came up: $(cat "$log")"
if grep -q "cannot open font file\|cannot load 'fonts/" "$log"; then
  fail "a font was not read: $(grep font "$log")"
fi
! grep -q "rasterising it" "$log" || fail "a font was rasterised: $(grep rasterising "$log")"
# The pictures decoded on this first start are cached in the player's folder, under the data's
# own path; a second start reads them and writes none.
cached=$home/cache/morpa$data
made=$(find "$cached" -name '*.png.pic' 2>/dev/null | wc -l)
[ "$made" -gt 100 ] || fail "$made pictures' caches in the player's folder"
touch "$work/first-run"
run "$exe" --headless --seed 1 --script "$source/tests/data/start-to-quit.txt" \
  >"$work/out.txt" 2>&1 || fail "the second start failed: $(cat "$work/out.txt")"
rewritten=$(find "$cached" -newer "$work/first-run" -type f | head -3)
[ -z "$rewritten" ] || fail "a second start wrote caches again: $rewritten"
[ -s "$home/data/Morpa/screenshots/menu.png" ] || fail "the snapshot is not in the player's folder"
[ -s "$home/data/Morpa/Save.xml" ] || fail "no save in the player's folder"
written=$(find "$data" -newer "$work/install.txt" -type f)
[ -z "$written" ] || fail "the game wrote into its installed data: $written"
# Where the locale asks for Russian, the installed game speaks it.
run env LANGUAGE=ru "$exe" --headless --seed 1 --script "$source/tests/data/start-to-quit.txt" \
  >"$work/out.txt" 2>&1 || fail "the Russian start failed: $(cat "$work/out.txt")"
grep -q "Language: ru, chosen by the desktop's locale" "$log" ||
  fail "the installed game did not speak Russian: $(grep Language "$log")"

# Without its data the installed game says where it looked, and fails without a crash.
chmod u+w "$stage/usr/share/games"
mv "$data" "$data.away"
status=0
run "$exe" --headless >"$work/out.txt" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "without data the game ended with $status: $(cat "$work/out.txt")"
grep -qF "$stage/usr/games/ (res/xml_data/planets.xml is missing)" "$work/out.txt" ||
  fail "the executable's folder is not named: $(cat "$work/out.txt")"
grep -qF "$data/ (no such folder)" "$work/out.txt" ||
  fail "the installed data folder is not named: $(cat "$work/out.txt")"
echo "installed game: ok"
