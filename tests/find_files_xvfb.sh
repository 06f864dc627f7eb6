#!/usr/bin/env bash
# Find and replace in files with real X input under a window manager: Ctrl+Shift+F, a word, the
# folder typed in its field, Enter, a row opened by Enter and its match typed over and saved,
# then Replace All by its access key and the question answered; the bytes on disk are compared.
# A screenshot of the rows goes to the build folder ($2).
set -u
program=$1
shots=${2:-${TMPDIR:-/tmp}}
source "$(dirname "$0")/xvfb_session.sh"
export HOME=$work/home
mkdir -p "$HOME"

fail() { echo "FAIL: $*"; import -window root "${TMPDIR:-/tmp}/orvelhtml-find-files-failure.png" 2>/dev/null; exit 1; }
focused_name() { xdotool getwindowfocus getwindowname 2>/dev/null; }

site=$work/site
mkdir -p "$site/sobre"
printf '<p>um</p>\r\n<p>Casa verde</p>\r\n' >"$site/index.html"                 # Windows-1252, CR LF
printf '\xef\xbb\xbfcasa\nverde caf\xc3\xa9\n' >"$site/sobre/equipe.htm"           # UTF-8 with a mark, LF
printf 'verde\0\0' >"$site/imagem.js"                                           # a binary: skipped

openbox >"$work/openbox.log" 2>&1 &
wm=$!
trap 'kill $editor $wm 2>/dev/null; stop_xvfb; rm -rf "$work"' EXIT
sleep 0.5

"$program" >"$work/editor.log" 2>&1 &
editor=$!
main=$(window_named '^Orvel HTML 2\.5$') || fail "no main window"
xdotool windowactivate --sync "$main" 2>/dev/null
settle

key ctrl+shift+f
finder=$(window_named '^Localizar em arquivos$') || fail "Ctrl+Shift+F opened no Localizar em arquivos window"
typed 'casa'
key alt+p                                     # the folder field, by its label's key
key End shift+Home                            # (Ctrl+A is the main menu's anchor, window-wide)
typed "$site"
key alt+l                                     # back to the pattern field
key Return                                    # Localizar, the default button
sleep 1
import -window root "$shots/find-files-rows.png" 2>/dev/null
key alt+e                                     # the rows; the first is current
key Down                                      # the second: sobre/equipe.htm:1
key Return                                    # opens it as Open does and selects the match
settle
# The keyboard goes back to the document, as from a row of the problems window.
[ "$(focused_name)" = "Orvel HTML 2.5" ] || fail "Enter on a row left the keyboard in $(focused_name)"
typed 'lar'                                   # over the selected match
key ctrl+b
expect_file "$site/sobre/equipe.htm" '\xef\xbb\xbflar\nverde caf\xc3\xa9\n' "a row opened, its match typed over, saved" \
  || fail "the row's file was not opened with its match selected"

xdotool windowactivate --sync "$finder" 2>/dev/null
settle
key alt+l                                     # the field's text is selected as it takes the focus
typed 'verde'
key Return
sleep 1
key alt+o                                     # Substituir por
typed 'azul'
key alt+t                                     # Substituir todos
box=$(window_named '^Orvelara HTML$') || fail "Replace All asked nothing"
key Return                                    # "&Sim", the default
sleep 1
import -window root "$shots/find-files-replaced.png" 2>/dev/null
key Return                                    # the count of replacements
# The open page changed in the editor, not on disk; the other one on disk, in its own bytes.
expect_file "$site/index.html" '<p>um</p>\r\n<p>Casa azul</p>\r\n' "Replace All in a Windows-1252 CR LF page" \
  || fail "Replace All did not write index.html"
expect_file "$site/sobre/equipe.htm" '\xef\xbb\xbflar\nverde caf\xc3\xa9\n' "the open page's file untouched" \
  || fail "Replace All wrote the open page's file"
xdotool windowactivate --sync "$main" 2>/dev/null
settle
key ctrl+b
expect_file "$site/sobre/equipe.htm" '\xef\xbb\xbflar\nazul caf\xc3\xa9\n' "the open page replaced in the editor" \
  || fail "Replace All did not change the open page in the editor"
expect_file "$site/imagem.js" 'verde\0\0' "the binary untouched" || fail "the binary was written"

xdotool windowactivate --sync "$finder" 2>/dev/null
settle
key Escape                                    # no search runs: Esc closes the window
xdotool search --onlyvisible --name '^Localizar em arquivos$' >/dev/null 2>&1 && fail "Esc left the window open"

kill "$editor" 2>/dev/null
wait "$editor" 2>/dev/null
echo "find in files: every file held the expected bytes"
exit 0
