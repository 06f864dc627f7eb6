#!/usr/bin/env bash
# Drives the built editor in a virtual X server the way a person does, with real X input only
# (xdotool typing, keys and clicks; nothing inside the program), and compares the saved bytes.
set -u
program=$1
source "$(dirname "$0")/xvfb_session.sh"
export HOME=$work/home XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME"

fail() { echo "FAIL: $*"; import -window root "${TMPDIR:-/tmp}/orvelhtml-real-input-failure.png" 2>/dev/null; exit 1; }

"$program" >"$work/editor.log" 2>&1 &
editor=$!
main=$(window_named '^Orvel HTML 2\.5$') || fail "no main window"
xdotool windowfocus --sync "$main"
settle
read -r left top < <(xdotool getwindowgeometry --shell "$main" | awk -F= '/^X=/{x=$2}/^Y=/{y=$2}END{print x, y}')
# The window is its 420-pixel client area with the menu bar above it.
menubar=$(( $(xdotool getwindowgeometry --shell "$main" | awk -F= '/^HEIGHT=/{print $2}') - 420 ))

# Accented letters and a character Windows-1252 lacks, then three letters selected with Shift.
typed 'ação 😀 fim'
key shift+Left shift+Left shift+Left
key ctrl+n                                     # Negrito, by its shortcut
# "Quebra de Linha" by a click on its tool button (panel at 520,31 below the menu bar; button at
# 17,15 in the panel, 25 x 25).
xdotool mousemove $((left + 520 + 17 + 12)) $((top + menubar + 31 + 15 + 12)) click 1
settle
key Tab                                        # nowhere to go: nothing happens
typed 'x'
key ctrl+z                                     # takes back the typed x only
key alt+l                                      # "&Latinos" runs from the menu bar
latinos=$(window_named '^Inserir Caracteres Latinos$') || fail "Alt+L opened no Latin character dialog"
xdotool windowunmap --sync "$latinos" 2>/dev/null; settle
xdotool windowfocus --sync "$main"; settle

# A dialog: typed into, Inserir pressed, opened again and typed into again.
for address in 'a.html' 'b.html'; do
  key ctrl+h
  link=$(window_named '^Hiperlink$') || fail "Ctrl+H opened no link dialog"
  typed "$address"
  read -r dl dt < <(xdotool getwindowgeometry --shell "$link" | awk -F= '/^X=/{x=$2}/^Y=/{y=$2}END{print x, y}')
  xdotool mousemove $((dl + 96 + 30)) $((dt + 124 + 12)) click 1   # Inserir
  settle
done

# A no-break space (its UTF-8 bytes: \u would take the shell's locale), copied and pasted.
typed $'\xc2\xa0'
key shift+Left ctrl+c End ctrl+v
# Save through the real save dialog.
key ctrl+b
wait_for_dialog "Ctrl+B opened no save dialog"
typed "$work/pagina.html"
key Return
page='a\xe7\xe3o &#128512; <B>fim</B><br><a href="a.html"></a><a href="b.html"></a>\xa0\xa0'
expect_file "$work/pagina.html" "$page" "first save through the dialog"

# More typing, then Ctrl+B saves without asking.
typed 'Fim!'
key ctrl+b
expect_file "$work/pagina.html" "$page"'Fim!' "second save"

# The file opened again through the real open dialog (Alt+A, Abrir), changed and saved.
key ctrl+Home shift+End Delete
key alt+a Down Return
# The deletion is in no file: Open asks first, and "&Não" drops it.
window_named '^Orvelara HTML$' >/dev/null || fail "Open asked nothing before replacing a changed document"
settle
key alt+n
wait_for_dialog "Arquivo > Abrir opened no open dialog"
typed "$work/pagina.html"
key Return
key ctrl+End
typed '+'
key ctrl+b
expect_file "$work/pagina.html" "$page"'Fim!+' "save after reopening"

# A UTF-8 page through the open dialog: what is typed is written as UTF-8, whole.
printf '<meta charset="utf-8"><p>a\xc3\xa7</p>' >"$work/utf8.html"
key alt+a Down Return
wait_for_dialog "Arquivo > Abrir opened no open dialog for the UTF-8 page"
dialog=$(xdotool getwindowfocus -f 2>/dev/null)
typed "$work/utf8.html"
key Return
# The name field's completion can leave "Abrir" disabled after a typed name until another key (a
# known fault of the dialog's set-up): the last letter typed again, then Enter.
for _ in 1 2 3 4 5; do
  xwininfo -id "$dialog" 2>/dev/null | grep -q 'Map State: IsViewable' || break
  key BackSpace
  typed 'l'
  key Return
done
xwininfo -id "$dialog" 2>/dev/null | grep -q 'Map State: IsViewable' && fail "the open dialog took no Enter"
key ctrl+End
typed 'é😀'
key ctrl+b
expect_file "$work/utf8.html" '<meta charset="utf-8"><p>a\xc3\xa7</p>\xc3\xa9\xf0\x9f\x98\x80' "save of a UTF-8 page"
import -window root "${TMPDIR:-/tmp}/orvelhtml-real-input-utf8.png" 2>/dev/null

kill "$editor" 2>/dev/null
wait "$editor" 2>/dev/null
echo "real input: every saved file held the expected bytes"
exit 0
