# Sourced by the real-window tests: a virtual X server of their own and helpers to find windows.
# Sets DISPLAY and `work` (a scratch folder); on exit ends the server, `$editor` and `$manager`, if
# set, and removes the folder.

work=$(mktemp -d)
editor=""
# A state folder of its own: no recovery copy of another run is offered, none is left behind.
export XDG_STATE_HOME=$work/state
# A settings folder of its own: no choice of the user's is read, none is written there.
export XDG_CONFIG_HOME=$work/config
# The caller's platform (CTest gives the other tests offscreen) must not reach the real window.
unset QT_QPA_PLATFORM
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_server.sh"
manager=""
trap 'kill $editor $manager 2>/dev/null; stop_xvfb; rm -rf "$work"' EXIT
start_xvfb "${XVFB_SCREEN:-1024x768x24}"
export DISPLAY=":$number"

# Starts openbox as the window manager, for the tests that need one, and waits until it is ready
# (it has named itself on the root window); the exit trap ends it.
start_window_manager() {
  openbox >/dev/null 2>&1 &
  manager=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
}

# xdotool and gdbus read and write text in the locale's character set: in none at all (a fresh root,
# LANG unset) they type `?` for é and match no accented caption. They run in a UTF-8 locale of
# their own, which every Debian has built in; the editor keeps the caller's locale, whatever it is.
tools_locale=C.UTF-8
xdotool() { LC_ALL=$tools_locale command xdotool "$@"; }
gdbus() { LC_ALL=$tools_locale command gdbus "$@"; }

# Waits for a visible window whose name matches the pattern $1 and prints its id.
window_named() {
  local id
  for _ in $(seq 150); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# xdotool types a character the keyboard map lacks by remapping a spare key for a moment; slowly,
# so that the program reads the key while it still stands for that character.
type_text() {
  # Characters, not bytes, whatever the caller's locale.
  local LC_ALL=$tools_locale
  local text=$1 i ch
  for ((i = 0; i < ${#text}; i++)); do
    ch=${text:i:1}
    if [[ $ch == [[:print:]] && $(printf '%s' "$ch" | wc -c) -eq 1 ]]; then
      xdotool type --delay 40 -- "$ch"
    else
      xdotool type --delay 300 -- "$ch"
      sleep 0.2
    fi
  done
}

# Input with a pause after it, so that the program has taken it before the next step.
settle() { sleep "${1:-0.4}"; }
key() { xdotool key --delay 60 "$@"; settle; }
typed() {
  type_text "$1"
  settle
}

# Waits until a window other than `$main` has the keyboard (a modal file dialog); calls the script's
# `fail` with $1 when none does.
wait_for_dialog() {
  for _ in $(seq 100); do
    local focused
    focused=$(xdotool getwindowfocus -f 2>/dev/null)
    [ -n "$focused" ] && [ "$focused" != "$main" ] && { settle; return 0; }
    sleep 0.1
  done
  fail "$1"
}

# Compares the file's bytes with the bytes printf makes of $2; calls the script's `fail` with $3.
expect_file() {
  local file=$1 expected
  expected=$(printf "$2" | od -An -tx1 | tr -s ' \n' ' ')
  for _ in $(seq 30); do
    [ -f "$file" ] && [ "$(od -An -tx1 "$file" | tr -s ' \n' ' ')" = "$expected" ] && return 0
    sleep 0.2
  done
  echo "expected:$expected"
  echo "on disk: $(od -An -tx1 "$file" 2>/dev/null | tr -s ' \n' ' ')"
  fail "$3"
}
