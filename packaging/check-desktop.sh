#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# check-desktop.sh FOLDER MORPA APP_ID SCREENSHOT_SCRIPT [HOMEPAGE [SCREENSHOT_URL]]: the desktop
# entry, the metainfo and the screenshots the build made agree with each other and with the
# game; the metainfo names the game's free licences and no address but those the build was given.
set -eu
folder=$1
morpa=$2
id=$3
script=$4
homepage=${5:-}
screenshot_url=${6:-}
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
grep -q "<project_license>GPL-3.0-or-later AND CC-BY-SA-4.0</project_license>" "$metainfo" ||
  fail "the metainfo does not name the game's licences"
grep -q "<metadata_license>CC0-1.0</metadata_license>" "$metainfo" ||
  fail "the metainfo's own licence is not CC0-1.0"

# The addresses, comments left out: only those the build was given.
body=$(perl -0pe 's/<!--.*?-->//sg' "$metainfo")
! printf '%s\n' "$body" | grep -qi "example\.\(org\|com\|net\)" || fail "a placeholder address"
urls=$(printf '%s\n' "$body" | grep -o 'https\?://[^<"]*' || true)
for url in $urls; do
  case $url in
    "$homepage") [ -n "$homepage" ] || fail "an address: $url" ;;
    "$screenshot_url"/*) [ -n "$screenshot_url" ] || fail "an address: $url" ;;
    *) fail "an address the build was not given: $url" ;;
  esac
done
if [ -n "$homepage" ]; then
  printf '%s\n' "$body" | grep -qF "<url type=\"homepage\">$homepage</url>" || fail "no homepage"
fi

# Every screenshot the script names was taken; the metainfo lists them when they are published.
shots=$(sed -n 's/^# caption \([^ ]*\) .*/\1/p' "$script")
[ -n "$shots" ] || fail "the screenshot script names no screenshots"
for shot in $shots; do
  file -b "$folder/screenshots/$shot" | grep -q "PNG image data, 800 x 600" ||
    fail "the screenshot $shot was not made"
  if [ -n "$screenshot_url" ]; then
    grep -qF ">$screenshot_url/$shot</image>" "$metainfo" || fail "the metainfo does not list $shot"
  fi
done
if [ -z "$screenshot_url" ] && grep -q "<screenshot" "$metainfo"; then
  fail "screenshots listed without an address"
fi
echo "desktop files: ok ($(echo $shots))"
