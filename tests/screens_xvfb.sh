#!/usr/bin/env bash
# Pictures of every window under a real X server at 100 % and 200 %, in the default and a dark
# palette, into <build>/screenshots/ (<scale>-<palette>-<window>.png) for people to look at.
set -u
harness=$1
out=$2/screenshots
source "$(dirname "$0")/xvfb_server.sh"
trap 'stop_xvfb' EXIT
start_xvfb 2560x1600x24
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
