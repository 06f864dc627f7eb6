#!/usr/bin/env bash
# Indentation and line numbers with real X input under a window manager: the three preferences
# turned on in the context menu; Enter in a tab-indented line keeps its tab; Tab and Shift+Tab on
# a three-line selection, and one undo; the margin's numbers read from a screenshot, one at the
# first row of each line and none beside a wrapped line's further rows. Saved bytes after each.
set -u
program=$1
source "$(dirname "$0")/xvfb_session.sh"
export HOME=$work/home XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME"
start_window_manager

fail() { echo "FAIL: $*"; cat "$work/editor.log"; import -window root "${TMPDIR:-/tmp}/orvelhtml-indent-failure.png" 2>/dev/null; exit 1; }

settings=$XDG_CONFIG_HOME/orvelhtml/orvelhtml.conf
# Turns a preference on through the context menu's "&Preferências" and its access key.
turn_on() {
  key Menu
  key p
  key "$1"
  for _ in $(seq 30); do grep -q "^$2=true" "$settings" 2>/dev/null && return 0; sleep 0.1; done
  fail "the context menu did not turn $2 on"
}

long="<p>$(printf 'palavra %.0s' $(seq 70))</p>"
tail_bytes="</ul>\n$long\n"
page=$work/lista.html
printf "<ul>\n\t<li>um</li>\n$tail_bytes" >"$page"
cd "$work"
"$program" lista.html >"$work/editor.log" 2>&1 &
editor=$!
main=$(window_named '^Orvel HTML 2\.5$') || fail "no main window"
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
settle 1
[ -e "$settings" ] && fail "a settings file was written before any choice"
turn_on u RecuoAutomatico
turn_on t TabRecua

# Enter at the end of the tab-indented line: the new line starts with the same tab.
key Down End
key Return
typed '<li>dois</li>'
key ctrl+b
expect_file "$page" "<ul>\n\t<li>um</li>\n\t<li>dois</li>\n$tail_bytes" "Enter did not keep the line's tab"

# The first three lines selected: Tab indents each by the page's unit (a tab), Shift+Tab twice
# takes one off each twice (the first line has none the second time), one undo puts one back.
key ctrl+Home
key shift+Down shift+Down shift+Down
key Tab
key ctrl+b
expect_file "$page" "\t<ul>\n\t\t<li>um</li>\n\t\t<li>dois</li>\n$tail_bytes" "Tab did not indent the three lines"
key shift+Tab
key shift+Tab
key ctrl+b
expect_file "$page" "<ul>\n<li>um</li>\n<li>dois</li>\n$tail_bytes" "Shift+Tab twice did not take the tabs off"
key ctrl+z
key ctrl+b
expect_file "$page" "<ul>\n\t<li>um</li>\n\t<li>dois</li>\n$tail_bytes" "one undo did not bring back one Shift+Tab"

# The numbers: a screenshot without them and one with them.
key ctrl+End
settle 0.5
import -window root "$work/without.ppm" || fail "no screenshot"
turn_on n NumerosLinha
settle 1
import -window root "$work/with.ppm" || fail "no screenshot"
import -window root "${TMPDIR:-/tmp}/orvelhtml-line-numbers.png" 2>/dev/null
python3 "$(cd "$(dirname "$0")" && pwd)/margin_numbers.py" "$work/without.ppm" "$work/with.ppm" || fail "the margin's numbers are not as the page's lines"
echo "Enter keeps a tab, Tab and Shift+Tab indent three lines with one undo step, the margin numbers each line once"
exit 0
