#!/usr/bin/env bash
# The page check, the modern page and the table with real X input under openbox: F8 lists the
# page's problems and Enter on one puts the caret at its place (after a tab and an accented letter);
# the context menu's 5 makes a modern page from a typed title and language, saved as UTF-8 with
# CR LF; its b puts a table of the typed size at the caret; a long check goes on while the editing
# area takes keys, and Esc there stops it.
set -u
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.sh"
export HOME=$work/home
mkdir -p "$HOME"

fail() { echo "FAIL: $*"; cat "$work"/editor*.log; import -window root "${TMPDIR:-/tmp}/orvelhtml-page-tools-failure.png" 2>/dev/null; exit 1; }
shot() { import -window root "${TMPDIR:-/tmp}/orvelhtml-page-tools-$1.png" 2>/dev/null; }

# Whether the editor has a thread checking the page (it names it so).
checking() { grep -qx PageCheck /proc/"$editor"/task/*/comm 2>/dev/null; }

start_window_manager

page=$work/problemas.html
printf '<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n<p>\t\xc3\xa1<zz>\n</body></html>\n' >"$page"
cd "$work"
"$program" problemas.html >"$work/editor.log" 2>&1 &
editor=$!
main=$(window_named '^Orvel HTML 2\.5$') || fail "no main window"
xdotool windowactivate --sync "$main" 2>/dev/null
settle 1

# F8: the problems, the first (<zz> at line 3, column 6) chosen; Enter takes the caret there.
key F8
problems=$(window_named '^Problemas da página$') || fail "F8 opened no Problemas window"
settle 1
shot problems
key Return
settle
[ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ] || fail "Enter on a problem did not bring the editing area back"
typed 'X'
key ctrl+b
expect_file "$page" '<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n<p>\t\xc3\xa1X<zz>\n</body></html>\n' \
  "the caret was not put at the problem's line and column"

# The context menu's g checks again; Esc closes the window.
key Menu
key g
settle 1
[ "$(xdotool getactivewindow 2>/dev/null)" = "$problems" ] || fail "the context menu's g did not show the Problemas window"
key Escape
xdotool search --onlyvisible --name '^Problemas da página$' >/dev/null 2>&1 && fail "Esc did not close the Problemas window"
settle

# The context menu's 5: a modern page from a typed title and language; saved through the dialog.
xdotool windowactivate --sync "$main" 2>/dev/null
key Menu
key 5
modern=$(window_named '^Nova página HTML5$') || fail "the context menu's 5 opened no Nova página HTML5 window"
settle
typed 'Página <1> & ação'
key Tab
typed 'pt'
key Return
settle
key ctrl+b
wait_for_dialog "Ctrl+B opened no save dialog for the new page"
typed "$work/nova.html"
key Return
head='<!DOCTYPE html>\r\n<html lang="pt">\r\n<head>\r\n  <meta charset="utf-8">\r\n'
head+='  <meta name="viewport" content="width=device-width, initial-scale=1">\r\n'
head+='  <title>P\xc3\xa1gina &lt;1&gt; &amp; a\xc3\xa7\xc3\xa3o</title>\r\n</head>\r\n<body>\r\n'
expect_file "$work/nova.html" "$head"'  \r\n</body>\r\n</html>\r\n' "the new page is not the modern page in UTF-8 with CR LF"

# The context menu's b at the caret inside <body>: three rows (typed over the 2), one column, the
# header; then a word typed into the first cell.
key Menu
key b
window_named '^Inserir tabela$' >/dev/null || fail "the context menu's b opened no Inserir tabela window"
settle
typed '3'
key Tab
typed '1'
key Return
settle
typed 'dados'
key ctrl+b
table='  <table>\r\n    <thead>\r\n      <tr><th>dados</th></tr>\r\n    </thead>\r\n    <tbody>\r\n'
table+='      <tr><td></td></tr>\r\n      <tr><td></td></tr>\r\n    </tbody>\r\n  </table>\r\n'
expect_file "$work/nova.html" "$head$table"'</body>\r\n</html>\r\n' "the table is not the one typed, at the caret"
shot table
kill $editor 2>/dev/null
wait $editor 2>/dev/null

# A long page: the check runs on while the editing area takes keys, and Esc there stops it.
long=$work/longa.html
yes '<p>texto <zz>um</zz> &foo; <font color=red>x</font></p>' | head -n 600000 >"$long"
"$program" longa.html >"$work/editor-long.log" 2>&1 &
editor=$!
main=$(window_named '^Orvel HTML 2\.5$') || fail "no main window for the long page"
xdotool windowactivate --sync "$main" 2>/dev/null
settle 2
key F8
window_named '^Problemas da página$' >/dev/null || fail "F8 opened no Problemas window on the long page"
for _ in $(seq 50); do checking && break; sleep 0.1; done
checking || fail "no check ran on the long page"
xdotool windowactivate --sync "$main" 2>/dev/null
settle
typed 'abc'
checking || fail "the check ended before the typing could be seen alongside it"
shot long-check
key Escape
for _ in $(seq 50); do checking || break; sleep 0.1; done
checking && fail "Esc in the editing area did not stop the check"
key ctrl+b
for _ in $(seq 50); do [ "$(head -c 3 "$long")" = abc ] && break; sleep 0.2; done
[ "$(head -c 3 "$long")" = abc ] || fail "what was typed during the check did not reach the page"
echo "F8 lists the problems and Enter takes the caret to one; the modern page and the table come as typed; a long check takes keys and stops at Esc"
exit 0
