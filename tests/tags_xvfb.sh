#!/usr/bin/env bash
# Closing tags with real X input under a window manager: with the preference off "</" is typed as
# it is; turned on through the context menu, "</" after "<ul><li>x" gives "<ul><li>x</li>" in the
# saved bytes, and one Ctrl+Z takes the "</" and its completion back together. A picture of the
# matching tags drawn with the caret in a name is kept (orvelhtml-tags.png).
set -u
program=$1
source "$(dirname "$0")/xvfb_session.sh"
export HOME=$work/home
mkdir -p "$HOME"
start_window_manager

fail() { echo "FAIL: $*"; cat "$work/editor.log"; import -window root "${TMPDIR:-/tmp}/orvelhtml-tags-failure.png" 2>/dev/null; exit 1; }

page=$work/lista.html
: >"$page"
cd "$work"
"$program" lista.html >"$work/editor.log" 2>&1 &
editor=$!
main=$(window_named '^Orvel HTML 2\.5$') || fail "no main window"
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
settle 1

# Off, as it is at start: "</" stays what was typed.
typed '<b>y</'
key ctrl+b
expect_file "$page" '<b>y</' "with the preference off, \"</\" was not typed as it is"
key ctrl+End shift+ctrl+Home BackSpace # (Ctrl+A is a command of the main menu)

# "&Preferências", then "&Fechar tags automaticamente".
key Menu
key p
key f
[ -f "$XDG_CONFIG_HOME/orvelhtml/orvelhtml.conf" ] && grep -q 'FecharTags=true' "$XDG_CONFIG_HOME/orvelhtml/orvelhtml.conf" \
  || fail "the preference turned on is not in the settings file"

typed '<ul><li>x'
key End # the caret stays; the typing after it is a step of its own
typed '</'
key ctrl+b
expect_file "$page" '<ul><li>x</li>' "\"</\" after <ul><li>x did not give </li>"
key ctrl+z
key ctrl+b
expect_file "$page" '<ul><li>x' "one Ctrl+Z did not take back \"</\" and its completion together"

# The list closed too, and the caret in "<u|l>": the picture shows both tags on a highlight.
key ctrl+y
typed '</'
key Home Right Right
import -window root "${TMPDIR:-/tmp}/orvelhtml-tags.png" 2>/dev/null
key ctrl+b
expect_file "$page" '<ul><li>x</li></ul>' "\"</\" after </li> did not close the list"
echo "\"</\" typed as it is with the preference off, completed with it on, and one Ctrl+Z takes it back"
exit 0
