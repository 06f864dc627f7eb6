#!/usr/bin/env bash
# Installs the built program into a folder under the build folder (DESTDIR) and checks what a
# desktop finds there: a valid desktop entry and metainfo, the icon at every size, and one version
# in the program and the metainfo.
set -u
cmake_command=$1
build=$2
id=br.com.orvelsoftware.OrvelHTML
root=$build/install-check
rm -rf "$root"
DESTDIR=$root "$cmake_command" --install "$build" --prefix /usr >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
share=$root/usr/share
status=0
fail() { echo "FAIL: $*"; status=1; }

[ -x "$root/usr/bin/orvelhtml" ] || fail "no usr/bin/orvelhtml"
desktop=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate $metainfo"

# The entry starts the program by name, with no file argument, and names the installed icon.
grep -qx 'Exec=orvelhtml' "$desktop" || fail "Exec is not plain 'orvelhtml'"
grep -q '^MimeType=' "$desktop" && fail "the entry claims MIME types"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon.svg"
for size in 16 32 48 64 128; do
  png=$share/icons/hicolor/${size}x${size}/apps/$icon.png
  if [ ! -f "$png" ]; then
    fail "no ${size}x${size} icon"
    continue
  fi
  geometry=$(identify -format '%wx%h' "$png" 2>/dev/null)
  [ "$geometry" = "${size}x${size}" ] || fail "$png is $geometry"
done

# One version record: what the program reports is what the metainfo releases.
released=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo")
reported=$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/orvelhtml" --version 2>/dev/null)
[ -n "$released" ] || fail "the metainfo has no release"
[ "$reported" = "Orvelara HTML $released" ] || fail "the program reports <$reported>, the metainfo releases <$released>"

[ $status -eq 0 ] && echo "installed tree in $root passes"
exit $status
