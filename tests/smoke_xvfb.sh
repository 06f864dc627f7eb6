#!/usr/bin/env bash
# Starts the built editor in a virtual X server, checks the caption the window system shows and keeps
# a screenshot (orvelhtml-screenshot.png in the build folder) for people to look at.
set -u
program=$1
out=$2
# The caller's platform (CTest gives the other tests offscreen) must not reach the real window.
unset QT_QPA_PLATFORM
# Xvfb picks a free display itself and writes its number to the fd we give it.
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
editor=""
# A state folder of its own: no recovery copy of another run is offered, none is left behind.
XDG_STATE_HOME=$(mktemp -d)
export XDG_STATE_HOME
trap 'kill $editor "$xvfb" 2>/dev/null; rm -f "$fifo"; rm -rf "$XDG_STATE_HOME"' EXIT
read -r -t 20 number <"$fifo" || { echo "FAIL: Xvfb did not start"; exit 1; }
display=":$number"

DISPLAY=$display "$program" >/dev/null 2>&1 &
editor=$!
window=""
for _ in $(seq 100); do
  window=$(DISPLAY=$display xdotool search --onlyvisible --name '^Orvel HTML 2\.5$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "FAIL: no visible window named 'Orvel HTML 2.5'"
  exit 1
fi
name=$(DISPLAY=$display xprop -id "$window" WM_NAME)
expected='WM_NAME(STRING) = "Orvel HTML 2.5"'
if [ "$name" != "$expected" ] && [ "$name" != 'WM_NAME(UTF8_STRING) = "Orvel HTML 2.5"' ]; then
  echo "FAIL: caption is <$name>"
  exit 1
fi
sleep 0.5
DISPLAY=$display import -window root "$out/orvelhtml-screenshot.png"

# A dialog opened by its shortcut and closed by its own button hands the keyboard back to the main
# window, with no window manager to do it.
export DISPLAY=$display
xdotool windowfocus --sync "$window"
xdotool key ctrl+r
dialog=""
for _ in $(seq 50); do
  dialog=$(xdotool search --onlyvisible --name '^Inserir Referência para a âncora$' 2>/dev/null | head -n 1)
  [ -n "$dialog" ] && break
  sleep 0.1
done
if [ -z "$dialog" ]; then
  echo "FAIL: Ctrl+R opened no anchor name dialog"
  exit 1
fi
xdotool key Tab space  # from the name field to "Inserir", and press it
for _ in $(seq 50); do
  [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$window" ] && break
  sleep 0.1
done
if [ "$(xdotool getwindowfocus -f 2>/dev/null)" != "$window" ]; then
  echo "FAIL: after the dialog closed the keyboard focus is on $(xdotool getwindowfocus -f), not the main window"
  exit 1
fi
echo "window $window: $name; screenshot in $out/orvelhtml-screenshot.png"
kill "$editor" 2>/dev/null
wait "$editor" 2>/dev/null
exit 0
