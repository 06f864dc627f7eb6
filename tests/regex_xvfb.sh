#!/usr/bin/env bash
# Regular expressions in the Localizar window with real X input: the box by its access key, Replace
# All with groups, one Ctrl+Z, a pattern that does not compile (its reason in the window, nothing
# changed), and F3 over empty matches; the saved bytes are compared after each step, and a
# screenshot of the window with its message is kept in the build folder.
set -u
program=$1
shots=${2:-${TMPDIR:-/tmp}}
source "$(dirname "$0")/xvfb_session.sh"
export HOME=$work/home XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME"

fail() { echo "FAIL: $*"; import -window root "${TMPDIR:-/tmp}/orvelhtml-regex-failure.png" 2>/dev/null; exit 1; }

focused_name() { xdotool getwindowfocus getwindowname 2>/dev/null; }

"$program" >"$work/editor.log" 2>&1 &
editor=$!
main=$(window_named '^Orvel HTML 2\.5$') || fail "no main window"
xdotool windowfocus --sync "$main"
settle

typed 'Silva, Joao'
key Return
typed 'Souza, Ana'
key ctrl+Home
key ctrl+f
window_named '^Localizar$' >/dev/null || fail "Ctrl+F opened no Localizar window"
typed '(\w+), (\w+)'
key Tab
typed '$2 $1'
key alt+x                                    # Expressão regular
key alt+t                                    # Substituir todas
window_named '^Orvelara HTML$' >/dev/null || fail "Replace All said nothing"
key Return                                   # "2 ocorrências substituídas."
key Escape
xdotool windowfocus --sync "$main" 2>/dev/null; settle
key ctrl+b
for _ in $(seq 100); do [ "$(focused_name)" != "Orvel HTML 2.5" ] && break; sleep 0.1; done
settle
typed "$work/regex.html"
key Return
expect_file "$work/regex.html" 'Joao Silva\r\nAna Souza' "Replace All with groups"

key ctrl+z                                   # one step brings both lines back
key ctrl+b
expect_file "$work/regex.html" 'Silva, Joao\r\nSouza, Ana' "one Ctrl+Z after Replace All"

key ctrl+f                                   # the box stays on; the field's text is selected
typed 'Silva|('
key Return                                   # no search: the reason shows in the window
settle
import -window root "$shots/regex-invalid.png" 2>/dev/null
key Escape
xdotool windowfocus --sync "$main" 2>/dev/null; settle
typed 'X'                                    # the caret stayed at the start: nothing was selected
key ctrl+b
expect_file "$work/regex.html" 'XSilva, Joao\r\nSouza, Ana' "a bad pattern selected something"

key ctrl+f
typed '^'
key Return                                   # the empty match at the next line's start
key Escape
xdotool windowfocus --sync "$main" 2>/dev/null; settle
typed '>'
key F3                                       # moves on: round to the first line's start
typed '<'
key ctrl+b
expect_file "$work/regex.html" '<XSilva, Joao\r\n>Souza, Ana' "F3 over empty matches"

kill "$editor" 2>/dev/null
wait "$editor" 2>/dev/null
echo "regex: every saved file held the expected bytes"
exit 0
