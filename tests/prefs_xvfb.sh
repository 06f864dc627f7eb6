#!/usr/bin/env bash
# The preferences with real X input under a window manager (openbox): the fixed window cannot be
# maximised; with "Área de edição ampliada" it can, and the editing area takes the room. The
# settings file is written only after a change and read back at the next start; a damaged file
# and one that cannot be written each give one warning. Go to line and a new window on their keys.
set -u
program=$1
out=${2:-}
source "$(dirname "$0")/xvfb_session.sh"
export HOME=$work/home
mkdir -p "$HOME"
settings=$XDG_CONFIG_HOME/orvelhtml/orvelhtml.conf

fail() {
  echo "FAIL: $*"
  [ -f "$settings" ] && { echo "settings:"; cat "$settings"; }
  import -window root "${TMPDIR:-/tmp}/orvelhtml-prefs-failure.png" 2>/dev/null
  exit 1
}

openbox >"$work/openbox.log" 2>&1 &
manager=$!
trap 'kill $editor $manager $others 2>/dev/null; stop_xvfb; rm -rf "$work"' EXIT
others=""
sleep 1

start_editor() {
  "$program" "$@" >>"$work/editor.log" 2>&1 &
  editor=$!
  main=$(window_named '^Orvel HTML 2\.5$') || fail "no main window"
  xdotool windowfocus --sync "$main" 2>/dev/null
  settle 1
}
# Closes the window through the window manager (Alt+F4) and waits for the program to end.
close_editor() {
  xdotool windowfocus --sync "$main" 2>/dev/null
  key alt+F4
  for _ in $(seq 50); do kill -0 "$editor" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$editor" 2>/dev/null && fail "Alt+F4 did not end the program"
  wait "$editor" 2>/dev/null
  editor=""
}
size_of() { xwininfo -id "$1" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w "x" h}'; }
left_of() { xwininfo -id "$1" | awk '/Absolute upper-left X:/ {print $4}'; }
top_of() { xwininfo -id "$1" | awk '/Absolute upper-left Y:/ {print $4}'; }
# A double click on the window's title bar: openbox maximises a window that may be, and back.
double_click_title() {
  xdotool mousemove $(($(left_of "$main") + 60)) $(($(top_of "$main") - 8)) click --repeat 2 --delay 80 1
  settle 1
}
# The preference's item in the context menu: "&Preferências", then its letter.
toggle_preference() {
  xdotool windowfocus --sync "$main" 2>/dev/null
  key Menu
  key p
  key "$1"
  settle
}
# The length of the run of white pixels (the empty editing area) through the screen's point
# ($1, $2), along the row (`row`) or the column (`column`).
white_run() {
  local x=$1 y=$2 along=$3 shot=$work/shot.png geometry
  import -window root "$shot"
  if [ "$along" = row ]; then geometry=4000x1+0+$y; else geometry=1x4000+$x+0; fi
  convert "$shot" -crop "$geometry" +repage -depth 8 txt:- | awk -v at=$([ "$along" = row ] && echo "$x" || echo "$y") -v along="$along" '
    NR > 1 { split($1, p, /[,:]/); i = (along == "row") ? p[1] : p[2]; white[i] = ($3 == "#FFFFFF") }
    END { s = at; while (s > 0 && white[s - 1]) s--; e = at; while (white[e + 1]) e++; print (white[at] ? e - s + 1 : 0) }'
}
area_size() {
  local x=$(($(left_of "$main") + 200)) y=$(($(top_of "$main") + 200))
  echo "$(white_run $x $y row)x$(white_run $x $y column)"
}

# 1. No file: the designed fixed window, which the window manager does not maximise, and no file
# written by starting, moving or trying.
start_editor
[ "$(size_of "$main")" = 626x438 ] || fail "the window is $(size_of "$main"), not 626x438"
designed=$(area_size)
double_click_title
[ "$(size_of "$main")" = 626x438 ] || fail "the fixed window became $(size_of "$main")"
xdotool windowmove "$main" 20 30
settle
[ -e "$XDG_CONFIG_HOME/orvelhtml" ] && fail "a settings folder was made without a change"

# 2. Turned on, the window maximises and the editing area grows by what the window grew.
toggle_preference a
grep -qx 'AreaAmpliada=true' "$settings" 2>/dev/null || fail "turning the preference on wrote no file"
double_click_title
size=$(size_of "$main")
[ "${size%x*}" -eq 1024 ] && [ "${size#*x}" -gt 700 ] || fail "with the preference on the window is $size, not maximised"
enlarged=$(area_size)
grow_w=$((${enlarged%x*} - ${designed%x*}))
grow_h=$((${enlarged#*x} - ${designed#*x}))
[ "$grow_w" -eq $((${size%x*} - 626)) ] && [ "$grow_h" -eq $((${size#*x} - 438)) ] ||
  fail "the editing area went from $designed to $enlarged in a window of $size"
echo "editing area (white pixels): $designed in the designed window, $enlarged maximised to $size"
[ -n "$out" ] && import -window root "$out/orvelhtml-enlarged.png"
for _ in $(seq 30); do grep -qx 'Maximizada=true' "$settings" && break; sleep 0.1; done
grep -qx 'Maximizada=true' "$settings" || fail "the maximised window was not remembered"

# 3. Zoom and the fixed-width font are kept; the next start reads them and writes nothing.
key ctrl+plus
key ctrl+equal
for _ in $(seq 30); do grep -qx 'Zoom=125' "$settings" && break; sleep 0.1; done
grep -qx 'Zoom=125' "$settings" || fail "two steps of zoom were not kept as 125 %"
expect_zoom() {
  for _ in $(seq 30); do grep -qx "Zoom=$1" "$settings" && return 0; sleep 0.1; done
  fail "$2: the zoom kept is $(grep Zoom "$settings"), not $1"
}
xdotool mousemove $(($(left_of "$main") + 300)) $(($(top_of "$main") + 300))
xdotool keydown ctrl click 4 keyup ctrl
expect_zoom 150 "Ctrl with the wheel up"
xdotool keydown ctrl click 5 click 5 click 5 keyup ctrl
expect_zoom 100 "three notches of Ctrl with the wheel down"
key ctrl+minus
expect_zoom 90 "Ctrl+-"
key ctrl+0
expect_zoom 100 "Ctrl+0"
key ctrl+plus
key ctrl+plus
expect_zoom 125 "Ctrl++ twice"
toggle_preference l
grep -qx 'FonteFixa=true' "$settings" || fail "the fixed-width font was not kept"
close_editor
before=$(md5sum <"$settings")
start_editor
size=$(size_of "$main")
[ "${size%x*}" -eq 1024 ] || fail "the next start is $size, not maximised as left"
settle 1.5
[ "$(md5sum <"$settings")" = "$before" ] || fail "a start wrote the settings file"
# Turned off, the designed fixed window comes back.
toggle_preference a
[ "$(size_of "$main")" = 626x438 ] || fail "turned off, the window is $(size_of "$main")"
[ "$(area_size)" = "$designed" ] || fail "turned off, the editing area is $(area_size), not $designed"

# 4. Go to line and a new window, on their keys.
typed 'um'
key Return
typed 'dois'
key Return
typed 'tres'
key ctrl+shift+g
window_named '^Ir para a linha$' >/dev/null || fail "Ctrl+Shift+G opened no Ir para a linha window"
typed '2'
key Return
typed 'X'
key ctrl+b
for _ in $(seq 100); do [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" != "Orvel HTML 2.5" ] && break; sleep 0.1; done
settle
typed "$work/linhas.html"
key Return
expect_file "$work/linhas.html" 'um\r\nXdois\r\ntres' "Ctrl+Shift+G to line 2"
key ctrl+shift+n
for _ in $(seq 100); do [ "$(xdotool search --onlyvisible --name '^Orvel HTML 2\.5$' | wc -l)" -ge 2 ] && break; sleep 0.1; done
windows=$(xdotool search --onlyvisible --name '^Orvel HTML 2\.5$')
[ "$(echo "$windows" | wc -l)" -eq 2 ] || fail "Ctrl+Shift+N opened no second window"
for window in $windows; do
  pid=$(xdotool getwindowpid "$window")
  [ "$pid" != "$editor" ] && others=$pid
done
[ -n "$others" ] || fail "the second window is not another instance"
kill "$others"
others=""
close_editor

# 5. A damaged file: one warning, the defaults, the file left as it is until a change.
printf '[Preferencias]\nAreaAmpliada=talvez\n\x01\x02\n' >"$settings"
before=$(md5sum <"$settings")
"$program" >>"$work/editor.log" 2>&1 &
editor=$!
box=$(window_named '^Orvelara HTML$') || fail "a damaged file gave no warning"
key Return
main=$(window_named '^Orvel HTML 2\.5$') || fail "no main window after the warning"
settle 1
[ -z "$(xdotool search --onlyvisible --name '^Orvelara HTML$')" ] || fail "a second warning"
[ "$(size_of "$main")" = 626x438 ] || fail "with a damaged file the window is $(size_of "$main")"
[ "$(md5sum <"$settings")" = "$before" ] || fail "the damaged file was written without a change"
close_editor

# 6. A file that cannot be written (a file where its folder goes): one warning in the run, and the
# choice holds.
rm -rf "$XDG_CONFIG_HOME/orvelhtml"
echo 'not a folder' >"$XDG_CONFIG_HOME/orvelhtml"
start_editor
toggle_preference a
box=$(window_named '^Orvelara HTML$') || fail "an unwritable file gave no warning"
key Return
settle
toggle_preference l
key ctrl+plus
settle 1
[ -z "$(xdotool search --onlyvisible --name '^Orvelara HTML$')" ] || fail "a second warning in the same run"
xdotool windowfocus --sync "$main" 2>/dev/null
double_click_title
size=$(size_of "$main")
[ "${size%x*}" -eq 1024 ] || fail "the choice did not hold without its file: the window is $size"
close_editor
[ "$(cat "$XDG_CONFIG_HOME/orvelhtml")" = 'not a folder' ] || fail "the file in the folder's place changed"

echo "prefs: fixed and enlarged windows, the settings file written only after changes and read back, damaged and unwritable files, Go to line, a new window"
exit 0
