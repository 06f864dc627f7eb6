#!/usr/bin/env bash
# Spelling with real X input under a window manager: a page named on the command line, the
# preference turned on through the context menu's Preferências, a red wavy line seen in a
# screenshot under each misspelt word, a right click on each and a suggestion chosen by its digit,
# Ctrl+B; on disk the words are replaced, the one written with a reference in a reference.
set -u
program=$1
source "$(dirname "$0")/xvfb_session.sh"
export HOME=$work/home XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME"
start_window_manager

shots=${TMPDIR:-/tmp}
fail() { echo "FAIL: $*"; cat "$work/editor.log"; import -window root "$shots/orvelhtml-spelling-failure.png" 2>/dev/null; exit 1; }

page=$work/ortografia.html
printf '<p class="errro">Uma palavrra aqui</p>\r\n<p>eu n&atilde;u sei</p>\r\n' >"$page"
cd "$work"
"$program" ortografia.html >"$work/editor.log" 2>&1 &
editor=$!
main=$(window_named '^Orvel HTML 2\.5$') || fail "no main window"
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
settle 1
# The client's place on the screen (xwininfo's, which a reparenting window manager leaves right).
X=$(xwininfo -id "$main" | awk '/Absolute upper-left X/ { print $NF }')
Y=$(xwininfo -id "$main" | awk '/Absolute upper-left Y/ { print $NF }')
HEIGHT=$(xwininfo -id "$main" | awk '/Height:/ { print $NF }')
# The editing area, as designed: at (0,32) of the client area (the window's last 420 rows), 521 x
# 369, its scroll bar at its right; the tool panel beside it has red pictures of its own.
area_x=$((X + 2))
area_y=$((Y + HEIGHT - 420 + 34))

# The red pixels of the editing area in a screenshot, as "x y" in root coordinates.
red_pixels() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "495x360+${area_x}+${area_y}" +repage txt:- |
    awk -v ox="$area_x" -v oy="$area_y" -F'[,:() ]+' 'NR > 1 && $3 > 200 && $3 - $4 > 60 && $3 - $5 > 60 { print $1 + ox, $2 + oy }'
}
# The wavy lines as "left right y", one per row of them, top first.
waves() {
  red_pixels | sort -n -k2 | awk '
    function flush() { if (n) print left, right, bottom }
    { if (n && $2 - bottom > 3) { flush(); n = 0 }
      if (!n || $1 < left) left = $1; if (!n || $1 > right) right = $1; bottom = $2; n++ }
    END { flush() }'
}

# Waits (the check comes half a second after the last input, the dictionary is read first) until
# the screen shows $1 wavy lines; sets `lines`.
wait_for_waves() {
  for _ in $(seq 40); do
    lines=$(waves)
    [ "$(echo "$lines" | grep -c .)" = "$1" ] && return 0
    sleep 0.25
  done
  return 1
}

[ -z "$(red_pixels)" ] || fail "red pixels before spelling was turned on"
# The context menu's "&Preferências", then "Verificação &ortográfica".
key Menu
key p
key o
wait_for_waves 2 || fail "not two wavy lines, one under each misspelt word: $lines"
cp "$work/shot.png" "$shots/orvelhtml-spelling.png"
grep -q 'Ortografia=true' "$XDG_CONFIG_HOME/orvelhtml/orvelhtml.conf" || fail "the preference is not remembered"

# A right click on the first word; its second suggestion is "palavra" (the first, "palavrar").
read -r left right y <<<"$(echo "$lines" | head -n 1)"
[ $((right - left)) -gt 30 ] || fail "the first wavy line is too short for its word: $left to $right"
xdotool mousemove $(((left + right) / 2)) $((y - 8)) click 3
settle 1 # the suggestions are asked for as the menu opens
key 2
# The second line's word: the first suggestion, "não", written as the word was, with a reference.
read -r left right y <<<"$(echo "$lines" | tail -n 1)"
xdotool mousemove $(((left + right) / 2)) $((y - 8)) click 3
settle 1
key 1
key ctrl+b
expect_file "$page" '<p class="errro">Uma palavra aqui</p>\r\n<p>eu n&atilde;o sei</p>\r\n' \
  "the suggestions chosen did not replace the words as they were written"
wait_for_waves 0 || fail "wavy lines remain under words that are now right: $lines"
echo "spelling turned on underlines two words in red, two right clicks replace them, Ctrl+B writes them"
exit 0
