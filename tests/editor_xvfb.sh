#!/usr/bin/env bash
# The built editor in a virtual X server, driven by xdotool alone: a 10 MB page on one line opened
# through File > Abrir, typed into at its end, saved with Ctrl+B; the bytes on disk must be the
# file's bytes plus what was typed.
set -u
program=$1
out=${2:-.}
work=$(mktemp -d)
fifo="$work/display"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
editor=""
trap 'kill $editor "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
read -r -t 20 number <"$fifo" || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$number"
unset QT_QPA_PLATFORM

page="$work/linha.html"
# About 10 MB of table cells with accented text and a no-break space, and no line break at all.
python3 - "$page" <<'PY'
import sys
cell = '<td class="c">célula\xa0€ nº</td> '.encode('cp1252')
with open(sys.argv[1], 'wb') as f:
    f.write(cell * (10_000_000 // len(cell)))
PY

wait_for() { # name pattern; prints the window id
  for _ in $(seq 150); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}

expected="$work/expected"
{ cat "$page"; printf 'fim a\xe7\xe3o'; } >"$expected"

"$program" >/dev/null 2>&1 &
editor=$!
window=$(wait_for '^Orvel HTML 2\.5$') || { echo "FAIL: no main window"; exit 1; }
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
xdotool type --delay 20 'fim ação'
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
