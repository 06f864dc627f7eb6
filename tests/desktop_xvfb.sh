#!/usr/bin/env bash
# The editor among the desktop's programs, with real X input only: started with a file named on
# the command line, typed into and saved with Ctrl+B (no dialog); F12 hands the saved file to the
# desktop's browser (a stand-in xdg-open first on PATH, which records its argument); a file
# rewritten by another program brings the question when the window is activated again.
set -u
program=$1
source "$(dirname "$0")/xvfb_session.sh"
export HOME=$work/home XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME" "$work/bin"

fail() { echo "FAIL: $*"; import -window root "${TMPDIR:-/tmp}/orvelhtml-desktop-failure.png" 2>/dev/null; exit 1; }
# The editor's own question box (both conditions: its process and its caption), once it shows.
question_box() {
  local id
  for _ in $(seq 50); do
    id=$(xdotool search --all --onlyvisible --pid "$editor" --name '^Orvelara HTML$' 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# The browser: writes down what it was asked to show.
cat >"$work/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" >>"$work/browser.log"
SCRIPT
chmod +x "$work/bin/xdg-open"
export PATH=$work/bin:$PATH
# No desktop session is named, so Qt hands files to xdg-open.
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID

page=$work/página.html
printf '<p>um</p>\r\n' >"$page"
cd "$work"
"$program" página.html >"$work/editor.log" 2>&1 &
editor=$!
main=$(window_named '^Orvel HTML 2\.5$') || fail "no main window"
xdotool windowfocus --sync "$main"
settle 1

# The file is open: the caret is at its start; go to the end of the first line and type there.
key End
xdotool type --delay 60 'dois'
settle
key ctrl+b
for _ in $(seq 30); do
  [ "$(od -An -tx1 "$page" | tr -d ' \n')" = "$(printf '<p>um</p>dois\r\n' | od -An -tx1 | tr -d ' \n')" ] && break
  sleep 0.2
done
[ "$(cat "$page")" = "$(printf '<p>um</p>dois\r\n')" ] || fail "Ctrl+B wrote <$(od -c "$page")>"
xdotool search --all --onlyvisible --pid "$editor" --name '^Salvar' >/dev/null 2>&1 && fail "Ctrl+B opened a save dialog"

key F12
for _ in $(seq 50); do
  [ -s "$work/browser.log" ] && break
  sleep 0.1
done
expected="file://$work/p%C3%A1gina.html"
shown=$(head -n 1 "$work/browser.log" 2>/dev/null)
[ "$shown" = "$expected" ] || [ "$shown" = "$page" ] || fail "the browser was handed <$shown>, not $expected"

# Another program rewrites the file while a second window has the keyboard; back in the editor,
# the question comes, and "&Sim" reloads the file.
xmessage -name outro "outro programa" >/dev/null 2>&1 &
other=$!
settle 1
xdotool search --sync --onlyvisible --name '^outro$' windowfocus --sync >/dev/null 2>&1 || true
printf '<p>de outro programa</p>\r\n' >"$page"
settle
xdotool windowfocus --sync "$main"
question=$(question_box)
kill "$other" 2>/dev/null
[ -n "$question" ] || fail "no question after another program rewrote the file"
import -window root "$work/../orvelhtml-desktop-question.png" 2>/dev/null
xdotool windowfocus --sync "$question"
key Return # "&Sim"
key ctrl+b
[ "$(cat "$page")" = "$(printf '<p>de outro programa</p>\r\n')" ] || fail "after the reload the file holds <$(od -c "$page")>"

# A change that is in no file: F12 asks first, and Esc answers "&Cancelar": nothing is shown.
xdotool windowfocus --sync "$main"
settle
xdotool type --delay 60 'z'
settle
key F12
question=$(question_box) || fail "F12 asked nothing about the unsaved change"
xdotool windowfocus --sync "$question"
key Escape
settle
[ "$(wc -l <"$work/browser.log")" -eq 1 ] || fail "Esc still handed the file to the browser: $(cat "$work/browser.log")"
[ "$(cat "$page")" = "$(printf '<p>de outro programa</p>\r\n')" ] || fail "Esc saved the document"

echo "started with a file, saved with Ctrl+B, F12 handed $shown to the browser, reloaded another program's version"
exit 0
