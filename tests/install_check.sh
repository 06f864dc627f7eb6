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

# The entry starts the program with the file a file manager hands it, for HTML and XHTML pages,
# and names the installed icon; the metainfo provides the same types.
grep -qx 'Exec=orvelhtml %f' "$desktop" || fail "Exec is not 'orvelhtml %f'"
grep -qx 'MimeType=text/html;application/xhtml+xml;' "$desktop" || fail "the entry's MIME types: $(grep MimeType "$desktop")"
for type in text/html application/xhtml+xml; do
  grep -q "<mediatype>$type</mediatype>" "$metainfo" || fail "the metainfo provides no $type"
done
man=$share/man/man1/orvelhtml.1.gz
if [ -f "$man" ]; then
  for section in NOME SINOPSE ARGUMENTOS 'OPÇÕES' ARQUIVOS 'STATUS DE SAÍDA'; do
    zcat "$man" | grep -q "^\.SH $section\$" || fail "the manual page has no section $section"
  done
  # man's own check: no warning from the formatter.
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$man" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the manual page formats with warnings: $warnings"
else
  fail "no manual page $man"
fi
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
