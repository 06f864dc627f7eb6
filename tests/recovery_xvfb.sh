#!/usr/bin/env bash
# The built editor in a virtual X server: text typed, the process killed with SIGKILL a few seconds
# later, the editor started again on the same state folder, the recovery question answered "&Sim",
# the document saved through the save dialog; the file must hold exactly what was typed.
set -u
program=$1
# The caller's platform (CTest gives the other tests offscreen) must not reach the real window.
unset QT_QPA_PLATFORM
source "$(dirname "$0")/xvfb_server.sh"
editor=""
work=$(mktemp -d)
export XDG_STATE_HOME=$work/state
trap 'kill -9 $editor 2>/dev/null; stop_xvfb; rm -rf "$work"' EXIT
start_xvfb 1024x768x24
export DISPLAY=":$number"

fail() { echo "FAIL: $*"; exit 1; }

# The first visible window of the editor's process whose name matches $1 (and is not $2).
wait_window() {
  local pattern=$1 except=${2:-} id
  for _ in $(seq 150); do
    for id in $(xdotool search --all --onlyvisible --pid "$editor" --name "$pattern" 2>/dev/null); do
      [ "$id" != "$except" ] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

start_editor() {
  "$program" >>"$work/editor.log" 2>&1 &
  editor=$!
  main=$(wait_window '^Orvel HTML 2\.5$') || fail "no main window; the editor said: $(cat "$work/editor.log")"
}

start_editor
xdotool windowfocus --sync "$main"
xdotool type --delay 20 'linha um'
xdotool key Return
# Plain keys only: a character outside Xvfb's keymap would need a remapped key, which is not
# what is tested here (the unit tests cover the code page).
xdotool type --delay 20 'dois <b>tres</b>'
# The copy follows within about two seconds of the last change; then the process dies at once.
sleep 3
kill -9 "$editor"
wait "$editor" 2>/dev/null
copies=$(ls "$XDG_STATE_HOME"/orvelhtml/*.recovery 2>/dev/null | wc -l)
[ "$copies" = 1 ] || fail "expected one recovery copy after the kill, found $copies"

start_editor
question=$(wait_window '^Orvelara HTML$' "$main") || fail "no recovery question after the restart"
xdotool windowfocus --sync "$question"
xdotool key Return  # "&Sim" is the default button
for _ in $(seq 50); do
  xdotool search --all --onlyvisible --pid "$editor" --name '^Orvelara HTML$' >/dev/null 2>&1 || break
  sleep 0.1
done

xdotool windowfocus --sync "$main"
xdotool key ctrl+b
dialog=$(wait_window '.' "$main") || fail "Ctrl+B showed no save dialog"
xdotool windowfocus --sync "$dialog"
xdotool type --delay 20 "$work/salvo.html"
xdotool key Return
for _ in $(seq 100); do
  [ -f "$work/salvo.html" ] && break
  sleep 0.1
done
printf 'linha um\r\ndois <b>tres</b>' >"$work/expected"
cmp "$work/salvo.html" "$work/expected" || fail "saved bytes differ: $(od -c "$work/salvo.html" | head -5)"
# Saved: neither the old copy nor one of this instance's is left.
left=$(ls "$XDG_STATE_HOME"/orvelhtml/*.recovery 2>/dev/null | wc -l)
[ "$left" = 0 ] || fail "$left recovery copies left after the save"
echo "recovered and saved $(stat -c %s "$work/salvo.html") bytes"
exit 0
