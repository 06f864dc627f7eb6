#!/usr/bin/env bash
# A file whose name is not UTF-8 (caf\xe9.html, as a Latin-1 system wrote it), named on the
# command line with real X input: it opens, and Ctrl+B saves it under its own bytes, no other name.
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

echo "caf\\xe9.html opened from the command line and saved under its own bytes"
exit 0
