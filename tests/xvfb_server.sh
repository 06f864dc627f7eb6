# Sourced: start_xvfb SCREEN starts a virtual X server of the test's own on a free display and sets
# `xvfb` (its process) and `number` (its display). The server is ready once a client gets in, not
# only once it has told its number; one that takes no client is ended and another started. It
# runs with -noreset: by default it resets whenever its last client leaves (the probe, a killed
# editor), and a program that connects during the reset fails to start. The caller's EXIT trap
# ends the server with stop_xvfb, waiting for it, so that its socket is gone before the next
# test's server may be given the same number.
start_xvfb() {
  local screen=$1 fifo attempt
  for attempt in 1 2 3; do
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
    xvfb=$!
    number=""
    read -r -t 20 number <"$fifo"
    rm -f "$fifo"
    if [ -n "$number" ]; then
      for _ in $(seq 50); do
        DISPLAY=":$number" xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        sleep 0.1
      done
    fi
    echo "Xvfb on :${number:-?} took no client (attempt $attempt); starting another" >&2
    stop_xvfb
  done
  echo "FAIL: no X server took a client"
  exit 1
}

stop_xvfb() {
  [ -n "${xvfb:-}" ] || return 0
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  xvfb=""
}
