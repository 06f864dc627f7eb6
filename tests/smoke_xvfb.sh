#!/usr/bin/env bash
# Starts the built editor in a virtual X server, checks the caption the window system shows and keeps
# a screenshot (orvelhtml-screenshot.png in the build folder) for people to look at.
set -u
program=$1
out=$2
source "$(dirname "$0")/xvfb_session.sh"
"$program" >/dev/null 2>&1 &
editor=$!
window=$(window_named '^Orvel HTML 2\.5$') || { echo "FAIL: no visible window named 'Orvel HTML 2.5'"; exit 1; }
name=$(xprop -id "$window" WM_NAME)
expected='WM_NAME(STRING) = "Orvel HTML 2.5"'
if [ "$name" != "$expected" ] && [ "$name" != 'WM_NAME(UTF8_STRING) = "Orvel HTML 2.5"' ]; then
  echo "FAIL: caption is <$name>"
  exit 1
fi
sleep 0.5
import -window root "$out/orvelhtml-screenshot.png"

# A dialog opened by its shortcut and closed by its own button hands the keyboard back to the main
# window, with no window manager to do it.
xdotool windowfocus --sync "$window"
xdotool key ctrl+r
window_named '^Inserir Referência para a âncora$' >/dev/null || { echo "FAIL: Ctrl+R opened no anchor name dialog"; exit 1; }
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
