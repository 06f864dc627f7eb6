#!/usr/bin/env bash
# The built editor in a virtual X server, driven by xdotool alone: a 10 MB page on one line opened
# through File > Abrir, typed into at its end, saved with Ctrl+B; the bytes on disk must be the
# file's bytes plus what was typed.
set -u
program=$1
out=${2:-.}
source "$(dirname "$0")/xvfb_session.sh"

page="$work/linha.html"
# About 10 MB of table cells with accented text and a no-break space, and no line break at all.
python3 - "$page" <<'PY'
import sys
cell = '<td class="c">célula\xa0€ nº</td> '.encode('cp1252')
with open(sys.argv[1], 'wb') as f:
    f.write(cell * (10_000_000 // len(cell)))
PY

expected="$work/expected"
{ cat "$page"; printf 'fim a\xe7\xe3o'; } >"$expected"

"$program" >"$work/editor.log" 2>&1 &
editor=$!
window=$(window_named '^Orvel HTML 2\.5$') || { echo "FAIL: no main window"; cat "$work/editor.log"; exit 1; }
xdotool windowfocus --sync "$window"
sleep 0.3
xdotool key alt+a Down Return   # Arquivo > Abrir (the second item)
dialog=""
for _ in $(seq 100); do
  dialog=$(xdotool getwindowfocus 2>/dev/null)
  [ -n "$dialog" ] && [ "$dialog" != "$window" ] && break
  sleep 0.1
done
[ -n "$dialog" ] && [ "$dialog" != "$window" ] || { echo "FAIL: Abrir showed no dialog"; exit 1; }
sleep 0.5
xdotool type --delay 5 "$page"
xdotool key Return
# The document is open when the main window has the keyboard again.
for _ in $(seq 300); do
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && break
  sleep 0.1
done
sleep 1
# Into the editing area, as a user would, then to the end of the document.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" 150 200 click 1
sleep 0.3
xdotool key ctrl+End
type_text 'fim ação'
xdotool key ctrl+b
size=$(stat -c %s "$expected")
for _ in $(seq 300); do
  [ "$(stat -c %s "$page")" = "$size" ] && break
  sleep 0.1
done
if ! cmp "$page" "$expected"; then
  echo "FAIL: the saved file is not the opened bytes plus the typed text"
  import -window root "$out/editor-xvfb-failure.png"
  printf 'last bytes: '; tail -c 40 "$page" | od -c | head -n 3
  exit 1
fi
echo "10 MB single line: opened, typed at its end and saved byte for byte"
exit 0
