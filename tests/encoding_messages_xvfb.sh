#!/usr/bin/env bash
# What the window tells of a page's encoding, with real X input under a window manager: a UTF-8 page
# spoilt by one Windows-1252 byte, named on the command line, shows its box; Enter closes it, a
# typed letter lands right before the stray byte and Ctrl+B saves every other byte as it was. Then
# a page that declares ISO-8859-1 in UTF-8 shows the box that names both.
set -u
program=$1
source "$(dirname "$0")/xvfb_session.sh"
export HOME=$work/home XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME"
start_window_manager

fail() { echo "FAIL: $*"; cat "$work/editor.log"; import -window root "${TMPDIR:-/tmp}/orvelhtml-encoding-messages-failure.png" 2>/dev/null; exit 1; }

# The box is a window of its own above the main window, titled as every box of the program is.
box_shown() {
  for _ in $(seq 300); do
    [ -n "$(xdotool search --onlyvisible --name '^Orvelara HTML$' 2>/dev/null | head -n 1)" ] && return 0
    sleep 0.1
  done
  return 1
}
# The box takes the keys, as the window manager gives it the focus.
close_box() {
  local box
  box=$(xdotool search --onlyvisible --name '^Orvelara HTML$' 2>/dev/null | head -n 1)
  xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
  key Return
}
box_gone() {
  for _ in $(seq 50); do
    [ -z "$(xdotool search --onlyvisible --name '^Orvelara HTML$' 2>/dev/null | head -n 1)" ] && return 0
    sleep 0.1
  done
  return 1
}

line='<p>a\xc3\xa7\xc3\xa3o a\xc3\xa7\xc3\xa3o a\xc3\xa7\xc3\xa3o a\xc3\xa7\xc3\xa3o a\xc3\xa7\xc3\xa3o</p>\n'
page=$work/estragada.html
printf "$line$line<p>n\xe3o</p>\n$line" >"$page"
cd "$work"
"$program" estragada.html >"$work/editor.log" 2>&1 &
editor=$!
window_named '^Orvel HTML 2\.5$' >/dev/null || fail "no main window"
box_shown || fail "no box told of the stray byte"
settle 1
import -window root "${TMPDIR:-/tmp}/orvelhtml-encoding-damaged.png" 2>/dev/null
close_box
box_gone || fail "Enter did not close the box"
main=$(window_named '^Orvel HTML 2\.5$') || fail "no main window"
xdotool windowfocus --sync "$main"
settle 0.5
typed 'X'
key ctrl+b
expect_file "$page" "$line$line<p>nX\xe3o</p>\n$line" "the letter typed at the caret is not before the stray byte, or a byte changed"
kill "$editor"
wait "$editor" 2>/dev/null
editor=""

declared=$work/declarada.html
printf '<meta charset="iso-8859-1">\n'"$line" >"$declared"
"$program" declarada.html >>"$work/editor.log" 2>&1 &
editor=$!
window_named '^Orvel HTML 2\.5$' >/dev/null || fail "no main window for the second page"
box_shown || fail "no box told of the declaration that disagrees"
settle 1
import -window root "${TMPDIR:-/tmp}/orvelhtml-encoding-declared.png" 2>/dev/null
close_box
box_gone || fail "Enter did not close the second box"
echo "a UTF-8 page with a stray byte and one that declares another encoding each show their box; the caret stands at the stray byte"
exit 0
