#!/bin/sh
# check-desktop.sh FOLDER MORPA APP_ID: the desktop entry, the metainfo and the screenshots the
# build made agree with each other and with the game.
set -eu
folder=$1
morpa=$2
id=$3
entry=$folder/$id.desktop
metainfo=$folder/$id.metainfo.xml
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
grep -qx "StartupWMClass=$id" "$entry" || fail "the entry's StartupWMClass is not $id"
grep -qx "Icon=$id" "$entry" || fail "the entry's icon is not $id"
grep -qx "Categories=Game;LogicGame;" "$entry" || fail "the entry's categories"
grep -q "^Keywords=..*;$" "$entry" || fail "the entry has no keywords"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "the metainfo has no content rating"
version=$("$morpa" --version | sed 's/^Morpa //')
grep -q "<release version=\"$version\" date=\"[0-9-]*\"/>" "$metainfo" ||
  fail "the metainfo has no release $version"
shots=$(sed -n 's|.*<image[^>]*>.*/\([^/<]*\)</image>.*|\1|p' "$metainfo")
[ -n "$shots" ] || fail "the metainfo lists no screenshots"
for shot in $shots; do
  file -b "$folder/screenshots/$shot" | grep -q "PNG image data, 800 x 600" ||
    fail "the screenshot $shot was not made"
done
echo "desktop files: ok ($(echo $shots))"
