#!/usr/bin/env bash
# A page keeps its line breaks, with real X input: an LF page named on the command line gets a line
# typed into it and is saved with Ctrl+B; on disk it is still LF, only the typed line added. Then the
# context menu converts it to CR, and Ctrl+B writes CR breaks.
set -u
program=$1
source "$(dirname "$0")/xvfb_session.sh"
export HOME=$work/home XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME"

fail() { echo "FAIL: $*"; import -window root "${TMPDIR:-/tmp}/orvelhtml-line-breaks-failure.png" 2>/dev/null; exit 1; }

page=$work/lf.html
printf '<p>um</p>\n<p>dois</p>\n<p>tr\xeas</p>\n' >"$page"
cd "$work"
"$program" lf.html >"$work/editor.log" 2>&1 &
editor=$!
main=$(window_named '^Orvel HTML 2\.5$') || fail "no main window"
xdotool windowfocus --sync "$main"
settle 1

# The caret is at the start: the end of the first line, a new line, a word.
key End
key Return
typed 'novo'
key ctrl+b
expect_file "$page" '<p>um</p>\nnovo\n<p>dois</p>\n<p>tr\xeas</p>\n' "the saved LF page is not LF with the typed line"

# The context menu's "&Quebras de linha", CR (its third item): saved, every break is CR.
key Menu
key q
key Down Down Return
key ctrl+b
expect_file "$page" '<p>um</p>\rnovo\r<p>dois</p>\r<p>tr\xeas</p>\r' "the page converted to CR through the context menu is not CR"
import -window root "${TMPDIR:-/tmp}/orvelhtml-line-breaks.png" 2>/dev/null
echo "an LF page typed into and saved stays LF byte for byte, then CR through the context menu"
exit 0
