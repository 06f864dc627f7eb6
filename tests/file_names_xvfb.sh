#!/usr/bin/env bash
# A file whose name is not UTF-8 (caf\xe9.html, as a Latin-1 system wrote it), named on the
# command line with real X input: it opens, and Ctrl+B saves it under its own bytes, no other name.
# Save As then keeps those bytes too.
set -u
program=$1
source "$(dirname "$0")/xvfb_session.sh"
export HOME=$work/home XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME" "$work/pasta"

fail() { echo "FAIL: $*"; import -window root "${TMPDIR:-/tmp}/orvelhtml-file-names-failure.png" 2>/dev/null; exit 1; }

raw=$(printf 'caf\351.html')
page=$work/pasta/$raw
printf '<p>um</p>\r\n' >"$page"
cd "$work/pasta"
"$program" "$raw" >"$work/editor.log" 2>&1 &
editor=$!
main=$(window_named '^Orvel HTML 2\.5$') || fail "no main window"
xdotool windowfocus --sync "$main"
settle 1
xdotool search --all --onlyvisible --pid "$editor" --name '^Orvelara HTML$' >/dev/null 2>&1 \
  && fail "the file was refused: an error box came up"

key End
xdotool type --delay 60 'dois'
settle
key ctrl+b
expect_file "$page" '<p>um</p>dois\r\n' "Ctrl+B did not save the text under the file's own name"
xdotool search --all --onlyvisible --pid "$editor" --name '^Salvar' >/dev/null 2>&1 && fail "Ctrl+B opened a save dialog"
settle 1
xdotool search --all --onlyvisible --pid "$editor" --name '^Orvelara HTML$' >/dev/null 2>&1 \
  && fail "the program took its own save for another program's"
others=$(ls -A "$work/pasta" | grep -v -x -F "$raw")
[ -z "$others" ] || fail "the folder holds other files: $(printf '%s' "$others" | od -c)"

# Save As offers the document's name as the dialog shows it (U+FFFD for the byte; Qt lists no such
# file at all); Enter keeps the file's own bytes, not a new file of the shown name.
key End
xdotool type --delay 60 'tres'
settle
key alt+a Down Down Down Return
dialog=""
for _ in $(seq 100); do
  dialog=$(xdotool getwindowfocus -f 2>/dev/null)
  [ -n "$dialog" ] && [ "$dialog" != "$main" ] && break
  sleep 0.1
done
[ -n "$dialog" ] && [ "$dialog" != "$main" ] || fail "Arquivo > Salvar Como opened no save dialog"
settle 1
key Return
for _ in $(seq 30); do
  xwininfo -id "$dialog" 2>/dev/null | grep -q 'Map State: IsViewable' || break
  sleep 0.2
done
xwininfo -id "$dialog" 2>/dev/null | grep -q 'Map State: IsViewable' && fail "the save dialog took no Enter"
expect_file "$page" '<p>um</p>doistres\r\n' "Save As did not save under the file's own name"
others=$(ls -A "$work/pasta" | grep -v -x -F "$raw")
[ -z "$others" ] || fail "Save As left other files: $(printf '%s' "$others" | od -c)"

echo "caf\\xe9.html opened from the command line and saved under its own bytes, by Ctrl+B and by Save As"
exit 0
