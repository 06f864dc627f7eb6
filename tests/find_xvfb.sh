#!/usr/bin/env bash
# Find and Replace with real X input: Ctrl+F, a word, Enter, Esc, typing over the match, F3,
# Replace All by its access key, one Ctrl+Z; the saved bytes are compared after each step.
set -u
program=$1
source "$(dirname "$0")/xvfb_session.sh"
export HOME=$work/home XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME"

fail() { echo "FAIL: $*"; import -window root "${TMPDIR:-/tmp}/orvelhtml-find-failure.png" 2>/dev/null; exit 1; }


focused_name() { xdotool getwindowfocus getwindowname 2>/dev/null; }

"$program" >"$work/editor.log" 2>&1 &
editor=$!
main=$(window_named '^Orvel HTML 2\.5$') || fail "no main window"
xdotool windowfocus --sync "$main"
settle

typed 'um dois um dois um dois'
key Return
typed 'DOIS'
key ctrl+Home
key ctrl+f
window_named '^Localizar$' >/dev/null || fail "Ctrl+F opened no Localizar window"
typed 'dois'
key Return                                   # Localizar próxima, the default button
key Escape                                   # closes the window; the match stays selected
[ "$(focused_name)" = "Orvel HTML 2.5" ] || fail "Esc left the keyboard in $(focused_name)"
typed 'tres'                                 # types over the selected match
key F3                                       # the next "dois" after the caret
typed 'seis'
key ctrl+b
for _ in $(seq 100); do [ "$(focused_name)" != "Orvel HTML 2.5" ] && break; sleep 0.1; done
settle
typed "$work/busca.html"
key Return
expect_file "$work/busca.html" 'um tres um seis um dois\r\nDOIS' "Enter, typing over the match, F3"

key ctrl+f                                   # the field holds the last text, all selected
typed 'dois'
key Tab
typed 'oito'
key alt+t                                    # Substituir todas
box=$(window_named '^Orvelara HTML$') || fail "Replace All said nothing"
key Return                                   # "2 ocorrências substituídas."
key Escape
xdotool windowfocus --sync "$main" 2>/dev/null; settle
key ctrl+b
expect_file "$work/busca.html" 'um tres um seis um oito\r\noito' "Replace All, case and all"

key ctrl+z                                   # one step brings every match back
key ctrl+b
expect_file "$work/busca.html" 'um tres um seis um dois\r\nDOIS' "one Ctrl+Z after Replace All"

kill "$editor" 2>/dev/null
wait "$editor" 2>/dev/null
echo "find: every saved file held the expected bytes"
exit 0
