#!/usr/bin/env bash
# The built editor in a virtual X server, ended in each way a session ends a program: text typed,
# then SIGKILL a few seconds later, or at once SIGTERM, SIGHUP or the X server killed. Every end but
# SIGKILL must leave a copy of all that was typed, the last keys included; SIGKILL the copy taken
# within about two seconds of the typing. The editor is started again on the same state folder
# (with a sparse 64 GiB file, a folder, a FIFO and a damaged copy planted beside the copies), the
# warnings are answered, the recovery question answered "&Sim", the document saved through the save
# dialog; the file must hold exactly what was typed.
set -u
program=$1
# The caller's platform (CTest gives the other tests offscreen) must not reach the real window.
unset QT_QPA_PLATFORM
source "$(dirname "$0")/xvfb_server.sh"
editor=""
work=$(mktemp -d)
export XDG_STATE_HOME=$work/state
copies=$XDG_STATE_HOME/orvelhtml
trap 'kill -9 $editor 2>/dev/null; stop_xvfb; rm -rf "$work"' EXIT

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

start_display() {
  start_xvfb 1024x768x24
  export DISPLAY=":$number"
}

start_editor() {
  "$program" >>"$work/editor.log" 2>&1 &
  editor=$!
  main=$(wait_window '^Orvel HTML 2\.5$') || fail "no main window; the editor said: $(cat "$work/editor.log")"
}

# Types two lines: $1 ends the second one.
type_text() {
  xdotool windowfocus --sync "$main"
  xdotool type --delay 20 'linha um'
  xdotool key Return
  # Plain keys only: a character outside Xvfb's keymap would need a remapped key, which is not
  # what is tested here (the unit tests cover the code page).
  xdotool type --delay 20 "dois $1"
}

# The text a copy holds: what follows its header line.
copy_text() {
  tail -c +$(($(head -n 1 "$1" | wc -c) + 1)) "$1"
}

# The one copy in the folder must hold the two lines typed with $1.
expect_copy() {
  local found
  found=$(ls "$copies"/*.recovery 2>/dev/null | wc -l)
  [ "$found" = 1 ] || fail "$2: expected one recovery copy, found $found"
  printf 'linha um\r\ndois %s' "$1" >"$work/expected"
  copy_text "$copies"/*.recovery >"$work/copied"
  cmp -s "$work/copied" "$work/expected" || fail "$2: the copy holds $(od -c "$work/copied" | head -3)"
}

# Ends the editor with `kill -$1` at once after typing; it must exit with status $2 by itself.
end_by_signal() {
  start_editor
  type_text "<i>$1</i>"
  kill -"$1" "$editor"
  local status=0
  for _ in $(seq 100); do
    kill -0 "$editor" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$editor" 2>/dev/null && fail "SIG$1: the editor is still running"
  wait "$editor" 2>/dev/null || status=$?
  [ "$status" = "$2" ] || fail "SIG$1: exit status $status, expected $2"
  expect_copy "<i>$1</i>" "SIG$1"
  echo "SIG$1: the copy holds every key typed"
}

# Answers each box that comes with Return: the warnings first, then the question ("&Sim" is its
# default button). With $2, a picture of each box is left in the build folder as $2-N.png.
answer_boxes() {
  local box
  for i in $(seq "$1"); do
    box=$(wait_window '^Orvelara HTML$' "$main") || fail "box $i of $1 did not come"
    xdotool windowfocus --sync "$box"
    [ -n "${2:-}" ] && import -window root "$(dirname "$program")/$2-$i.png" 2>/dev/null
    xdotool key Return
    for _ in $(seq 50); do
      xdotool search --all --onlyvisible --pid "$editor" --name '^Orvelara HTML$' 2>/dev/null | grep -qx "$box" || break
      sleep 0.1
    done
  done
}

# Saves the document through the save dialog as $1 and compares the bytes with $2.
save_as() {
  xdotool windowfocus --sync "$main"
  xdotool key ctrl+b
  dialog=$(wait_window '.' "$main") || fail "Ctrl+B showed no save dialog"
  xdotool windowfocus --sync "$dialog"
  xdotool type --delay 20 "$1"
  xdotool key Return
  for _ in $(seq 100); do
    [ -f "$1" ] && break
    sleep 0.1
  done
  printf 'linha um\r\ndois %s' "$2" >"$work/expected"
  cmp "$1" "$work/expected" || fail "saved bytes differ: $(od -c "$1" | head -5)"
}

quit_editor() {
  kill -9 "$editor"
  wait "$editor" 2>/dev/null
}

start_display

# SIGKILL: the copy the editor had taken by itself.
start_editor
type_text '<b>tres</b>'
# The copy follows within about two seconds of the last change; then the process dies at once.
sleep 3
quit_editor
expect_copy '<b>tres</b>' SIGKILL
start_editor
answer_boxes 1
save_as "$work/salvo.html" '<b>tres</b>'
# Saved: neither the old copy nor one of this instance's is left. A copy being written when the
# save came is removed once its write ends, so it may take a moment on a busy machine.
for _ in $(seq 100); do
  left=$(ls "$copies"/*.recovery 2>/dev/null | wc -l)
  [ "$left" = 0 ] && break
  sleep 0.1
done
[ "$left" = 0 ] || fail "$left recovery copies left after the save"
echo "SIGKILL: recovered and saved $(stat -c %s "$work/salvo.html") bytes"
quit_editor

end_by_signal TERM 143
mv "$copies"/*.recovery "$work/term.copy"
end_by_signal HUP 129
mv "$copies"/*.recovery "$work/hup.copy"

# The X server goes away under the editor: Qt ends the process (status 1), the copy is written.
start_editor
type_text '<u>X</u>'
kill -9 "$xvfb"
wait "$xvfb" 2>/dev/null
xvfb=""
for _ in $(seq 100); do
  kill -0 "$editor" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$editor" 2>/dev/null && fail "X gone: the editor is still running"
expect_copy '<u>X</u>' "X gone"
echo "X gone: the copy holds every key typed"
start_display

# What a folder of copies may hold besides: nothing of it stops the start. The SIGTERM copy is
# the one offered; the SIGHUP copy, a byte flipped, is told of and moved aside.
rm -f "$copies"/*.recovery "$copies"/*.lock
mv "$work/term.copy" "$copies/term.recovery"
touch -d '1 hour ago' "$copies/term.recovery"
sed 's/linha um/linha UM/' "$work/hup.copy" >"$copies/damaged.recovery"
truncate -s 64G "$copies/sparse.recovery"
mkdir "$copies/folder.recovery"
mkfifo "$copies/fifo.recovery"
start_editor
answer_boxes 3 recovery-start # the 64 GiB file and the damaged copy named, then the question
save_as "$work/term.html" '<i>TERM</i>'
[ -f "$copies/damaged/damaged.recovery" ] || fail "the damaged copy was not moved aside: $(ls -R "$copies")"
cmp -s <(sed 's/linha um/linha UM/' "$work/hup.copy") "$copies/damaged/damaged.recovery" \
  || fail "the damaged copy changed on the way"
[ "$(stat -c %s "$copies/sparse.recovery")" = $((64 << 30)) ] || fail "the 64 GiB file was touched"
quit_editor
# The next start tells only of the file that is still too large.
start_editor
answer_boxes 1
box=$(wait_window '^Orvelara HTML$' "$main") && fail "a box came after the warning"
echo "recovered the SIGTERM copy past a 64 GiB file, a folder, a FIFO and a damaged copy"
exit 0
