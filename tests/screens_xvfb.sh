#!/usr/bin/env bash
# Pictures of every window under a real X server at 100 % and 200 %, in the default and a dark
# palette, into <build>/screenshots/ (<scale>-<palette>-<window>.png) for people to look at.
set -u
harness=$1
out=$2/screenshots
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
# Waited for, so that its socket is gone before the next test's server may take the same number.
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -f "$fifo"' EXIT
read -r -t 20 number <"$fifo" || { echo "FAIL: Xvfb did not start"; exit 1; }
rm -rf "$out"
status=0
for scale in 1 2; do
  for palette in light dark; do
    flag=""
    [ "$palette" = dark ] && flag=--dark
    if ! DISPLAY=":$number" QT_SCALE_FACTOR=$scale "$harness" "$out" "${scale}x-$palette" $flag; then
      echo "FAIL: pictures at ${scale}x, $palette palette"
      status=1
    fi
  done
done
[ $status -eq 0 ] && echo "pictures in $out"
exit $status
