#!/usr/bin/env bash
# The built editor as a client of a real X session manager (xsm) under Xvfb. A checkpoint must
# bring the recovery copy up to the last key at once, before the editor's own delay would; a
# shutdown must end the editor without a question, its copy holding every key typed.
set -u
program=$1
unset QT_QPA_PLATFORM
source "$(dirname "$0")/xvfb_server.sh"
command -v xsm >/dev/null && command -v iceauth >/dev/null \
  || { echo "FAIL: xsm and iceauth are needed (bash scripts/install-deps.sh)"; exit 1; }
work=$(mktemp -d)
manager=""
editor=""
# xsm keeps its start-up list, its sessions and the ICE authority in the home folder.
export HOME=$work/home XDG_STATE_HOME=$work/state
mkdir -p "$HOME"
copies=$XDG_STATE_HOME/orvelhtml
trap '[ -n "$editor" ] && kill -9 $editor 2>/dev/null; [ -n "$manager" ] && kill $manager 2>/dev/null; stop_xvfb; rm -rf "$work"' EXIT
start_xvfb 1024x768x24
export DISPLAY=":$number"

fail() { echo "FAIL: $*"; exit 1; }

wait_named() {
  local id
  for _ in $(seq 150); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# The text of the one copy in the folder (empty when there is none).
copy_text() {
  local copy
  copy=$(ls "$copies"/*.recovery 2>/dev/null | head -1)
  [ -n "$copy" ] && tail -c +$(($(head -n 1 "$copy" | wc -c) + 1)) "$copy"
}

now_ms() { date +%s%3N; }

printf '%s\n' "$program" >"$HOME/.xsmstartup"
# xsm's places below are measured in X's fixed font: name that font, or xsm takes whatever scalable
# font the font path offers first (fonts-urw-base35, which a window manager's packages bring).
printf '*font: fixed\n' | xrdb -merge
xsm >"$work/xsm.log" 2>&1 &
manager=$!
main=$(wait_named '^Orvel HTML 2\.5$') || fail "xsm started no editor: $(cat "$work/xsm.log")"
editor=$(xdotool getwindowpid "$main")
panel=$(wait_named '^xsm: ') || fail "no xsm window"
xdotool windowmove "$panel" 650 0
xdotool windowraise "$panel"
dialog=""

# Opens xsm's dialog for a checkpoint or a shutdown and names the session; the dialog's own button
# is pressed with press_in_dialog. The places are those of xsm's panel and dialogs in X's fixed font.
open_save_dialog() {
  if [ "$1" = Checkpoint ]; then
    xdotool mousemove --window "$panel" 42 37 click 1
  else
    # A menu button: pressed, dragged to "with Checkpoint", let go.
    xdotool mousemove --window "$panel" 122 37 mousedown 1 sleep 0.3 mousemove --window "$panel" 122 60 sleep 0.3 mouseup 1
  fi
  dialog=$(wait_named "^$1\$") || fail "xsm showed no $1 dialog"
  xdotool windowfocus --sync "$dialog"
  xdotool mousemove --window "$dialog" 151 14 click 1
  xdotool type s1
}

# The dialog's first button: Checkpoint or Shutdown.
press_in_dialog() {
  xdotool mousemove --window "$dialog" 33 109 click 1
}

xdotool windowfocus --sync "$main"
xdotool type --delay 20 'abc'
for _ in $(seq 100); do
  [ "$(copy_text)" = abc ] && break
  sleep 0.1
done
[ "$(copy_text)" = abc ] || fail "the copy did not follow the typing: '$(copy_text)'"

# A checkpoint: the copy holds the last key at once, not only once the editor's own delay of two
# seconds is up. The time the copy was written (its modification time) tells which wrote it; a
# checkpoint that xsm itself began late (on a busy machine) tells nothing.
open_save_dialog Checkpoint
xdotool windowfocus --sync "$main"
xdotool type 'd'
typed=$(now_ms)
press_in_dialog
for _ in $(seq 100); do
  xdotool search --onlyvisible --name '^Checkpoint$' >/dev/null 2>&1 || break
  sleep 0.02
done
begun=$(($(now_ms) - typed))
for _ in $(seq 100); do
  [ "$(copy_text)" = abcd ] && break
  sleep 0.05
done
[ "$(copy_text)" = abcd ] || fail "checkpoint: the copy holds '$(copy_text)'"
written=$(($(stat -c %.3Y "$(ls "$copies"/*.recovery | head -1)" | tr -d .) - typed))
if [ "$written" -lt 1900 ]; then
  echo "checkpoint: the copy holds the last key $written ms after it"
elif [ "$begun" -lt 1000 ]; then
  fail "checkpoint begun $begun ms after the key, but the copy was written only $written ms after it"
else
  echo "checkpoint: inconclusive, xsm began it only $begun ms after the key"
fi

# A shutdown: the editor ends by itself and asks nothing; the copy holds every key.
open_save_dialog Shutdown
xdotool windowfocus --sync "$main"
xdotool type 'e'
press_in_dialog
for _ in $(seq 100); do
  kill -0 "$editor" 2>/dev/null || break
  xdotool search --onlyvisible --pid "$editor" --name '^Orvelara HTML$' >/dev/null 2>&1 \
    && fail "shutdown: the editor asked something"
  sleep 0.1
done
kill -0 "$editor" 2>/dev/null && fail "shutdown: the editor is still running"
editor=""
[ "$(copy_text)" = abcde ] || fail "shutdown: the copy holds '$(copy_text)'"
echo "shutdown: the editor ended without a question, its copy holding every key"
exit 0
