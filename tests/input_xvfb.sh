#!/usr/bin/env bash
# Input as people give it, to the built editor in a virtual X server: a screen reader inserting
# through the accessibility bus, dead keys of the Brazilian layout, the X primary selection and a
# drag and drop of the own selection. The document is read back through the accessibility bus.
set -u
program=$1
# The accessibility bus is found through a session bus of the test's own.
[ -n "${ORVEL_INPUT_SESSION:-}" ] || exec env ORVEL_INPUT_SESSION=1 dbus-run-session -- bash "$0" "$@"
source "$(dirname "$0")/xvfb_session.sh"
export HOME=$work/home XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME"

fail() { echo "FAIL: $*"; tail -5 "$work/editor.log" 2>/dev/null; import -window root "${TMPDIR:-/tmp}/orvelhtml-input-failure.png" 2>/dev/null; exit 1; }

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
trap 'kill $editor $launcher 2>/dev/null; stop_xvfb; rm -rf "$work"' EXIT
bus=""
for _ in $(seq 100); do
  bus=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress 2>/dev/null |
        sed -E "s/^\('(.*)',\)$/\1/")
  [ -n "$bus" ] && break
  sleep 0.1
done
[ -n "$bus" ] || fail "no accessibility bus"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/editor.log" 2>&1 &
editor=$!
main=$(window_named '^Orvel HTML 2\.5$') || fail "no main window"
xdotool windowfocus --sync "$main"
settle 1

call() { local dest=$1 path=$2; shift 2; gdbus call --address "$bus" --dest "$dest" --object-path "$path" --method "$@"; }
# The program on the bus, then "Documento" in its tree.
app=""
for name in $(call org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.ListNames | grep -o "':1\.[0-9]*'" | tr -d "'"); do
  [ "$(call "$name" /org/a11y/atspi/accessible/root org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible Name 2>/dev/null)" = "(<'Orvelara HTML'>,)" ] && app=$name
done
[ -n "$app" ] || fail "the program is not on the accessibility bus"
queue=(/org/a11y/atspi/accessible/root)
memo=""
while [ ${#queue[@]} -gt 0 ]; do
  path=${queue[0]}
  queue=("${queue[@]:1}")
  if [ "$(call "$app" "$path" org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible Name 2>/dev/null)" = "(<'Documento'>,)" ]; then
    memo=$path
    break
  fi
  for child in $(call "$app" "$path" org.a11y.atspi.Accessible.GetChildren 2>/dev/null | grep -o "/org/a11y/atspi/accessible/[0-9]*"); do
    queue+=("$child")
  done
done
[ -n "$memo" ] || fail "no \"Documento\" on the accessibility bus"

# The document as a screen reader reads it (breaks as LF).
document() { call "$app" "$memo" org.a11y.atspi.Text.GetText 0 -- -1 | sed -E "s/^\('(.*)',\)$/\1/"; }
expect_document() {
  local seen
  for _ in $(seq 20); do
    seen=$(document)
    [ "$seen" = "$1" ] && return 0
    sleep 0.2
  done
  echo "expected: $1"
  echo "seen:     $seen"
  fail "$2"
}
# Screen coordinates of the middle of character `offset` (as the bus counts: a break is one).
point_of() {
  call "$app" "$memo" org.a11y.atspi.Text.GetCharacterExtents "$1" 0 | tr -d '(),' |
    awk -v dx="${2:-0}" '{ printf "%d %d\n", $1 + dx, $2 + $4 / 2 }'
}
left_of() { point_of "$1" 0; }

# A screen reader inserts after an emoji: counted in characters, the text arrives whole.
xdotool type --delay 40 'abcdefghi'
settle
call "$app" "$memo" org.a11y.atspi.EditableText.InsertText 9 'é😀x' 3 >/dev/null
expect_document 'abcdefghié&#128512;x' "the accessibility insert lost characters"
key ctrl+z
expect_document 'abcdefghi' "the accessibility insert was not one undo step"
key ctrl+Home ctrl+shift+End Delete

# Dead keys: a word with a composed letter, and composed letters only, are one undo step each.
setxkbmap br
settle
key n dead_tilde a o
expect_document 'não' "the dead tilde did not compose"
key ctrl+z
expect_document '' "a word typed with a dead key took more than one undo"
key dead_acute shift+a dead_tilde shift+a shift+ccedilla dead_circumflex shift+e dead_grave shift+a dead_diaeresis shift+u
expect_document 'ÁÃÇÊÀÜ' "the dead keys did not compose"
key ctrl+z
expect_document '' "composed letters were undone one by one"
setxkbmap us
settle

# The primary selection: a double click selects "alfa"; a middle click at the end pastes it there.
xdotool type --delay 40 'linha um alfa beta'
settle
read -r x y < <(point_of 10)
xdotool mousemove "$x" "$y" click --repeat 2 --delay 80 1
settle
read -r x y < <(left_of 18)
xdotool mousemove $((x + 20)) "$y" click 2
expect_document 'linha um alfa betaalfa' "a middle click did not paste the primary selection"
key ctrl+z
expect_document 'linha um alfa beta' "the middle-click paste was not one undo step"
# Selected by keyboard too: Shift+Home selects the line, pasted by a middle click at its start.
key End shift+Home
read -r x y < <(left_of 0)
xdotool mousemove "$x" "$y" click 2
expect_document 'linha um alfa betalinha um alfa beta' "a keyboard selection did not become the primary selection"
key ctrl+z

# A drag of "alfa" down a row and back, released exactly at its end, changes nothing.
read -r x y < <(point_of 10)
xdotool mousemove "$x" "$y" click --repeat 2 --delay 80 1
settle 0.8
read -r endx endy < <(left_of 13)
xdotool mousemove "$x" "$y" mousedown 1
for step in 4 8 12 16 20; do xdotool mousemove "$x" $((y + step)); sleep 0.05; done
xdotool mousemove "$endx" "$endy"
sleep 0.3
xdotool mousemove "$endx" "$endy" mouseup 1
settle
expect_document 'linha um alfa beta' "a drop at the end of the dragged selection moved the text"
# Released after "beta", the drag moves it there.
read -r x y < <(point_of 10)
read -r endx endy < <(left_of 18)
xdotool mousemove "$x" "$y" mousedown 1
for step in 4 8 12 16 20; do xdotool mousemove "$x" $((y + step)); sleep 0.05; done
xdotool mousemove $((endx + 20)) "$endy"
sleep 0.3
xdotool mousemove $((endx + 20)) "$endy" mouseup 1
expect_document 'linha um  betaalfa' "a drop after the text did not move the selection there"

kill "$editor" 2>/dev/null
wait "$editor" 2>/dev/null
echo "input: accessibility insert, dead keys, primary selection and drops as expected"
exit 0
