#!/usr/bin/env bash
# Checks the Debian package with lintian (no error and no warning; an override only with its
# reason written beside it), then installs it on a fresh Debian 12 (a minimal root made by
# debootstrap, then `apt-get install ./package.deb` in it) and starts the program there under Xvfb: the window system
# must show "Orvel HTML 2.5"; a picture of that screen goes to <folder>/fresh-root-screen.png.
# Needs root and the network; takes several minutes.
#   scripts/check-package.sh <package.deb> [folder for the throwaway root]
set -euo pipefail
package=$(realpath "$1")
work=${2:-/var/tmp/orvel-package-check}

bash "$(dirname "$0")/install-deps.sh" lintian
if ! lintian --fail-on error,warning "$package"; then
  echo "FAIL: lintian finds errors or warnings in $package"
  exit 1
fi
echo "lintian: no error and no warning in $(basename "$package")"
root=$work/root
mkdir -p "$work"
if [ ! -x "$root/usr/bin/apt-get" ]; then
  debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
fi
cleanup() {
  for fs in dev/pts dev proc sys; do umount "$root/$fs" 2>/dev/null || true; done
}
trap cleanup EXIT
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mount -t proc proc "$root/proc"
mount -t sysfs sys "$root/sys"
cp "$package" "$root/tmp/"
name=$(basename "$package")
chroot "$root" /usr/bin/env DEBIAN_FRONTEND=noninteractive bash -c "
  set -e
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends ./tmp/$name xvfb x11-utils x11-apps xdotool >/dev/null
  dpkg -s orvelhtml | grep -E '^(Version|Maintainer|Section|Depends):'
"
# Start it in the fresh root, as a user of that machine would.
chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root bash -c '
  Xvfb :7 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  sleep 2
  DISPLAY=:7 orvelhtml >/tmp/orvelhtml.log 2>&1 &
  editor=$!
  window=""
  for _ in $(seq 100); do
    window=$(DISPLAY=:7 xdotool search --onlyvisible --name "^Orvel HTML 2\.5\$" 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  status=1
  if [ -n "$window" ]; then
    DISPLAY=:7 xprop -id "$window" WM_NAME
    sleep 0.5
    DISPLAY=:7 xwd -root -silent >/tmp/screen.xwd
    status=0
  else
    echo "FAIL: no window named Orvel HTML 2.5"; cat /tmp/orvelhtml.log
  fi
  kill $editor $xvfb 2>/dev/null
  exit $status
'
convert "xwd:$root/tmp/screen.xwd" "$work/fresh-root-screen.png"
echo "package $name installs and starts on a fresh Debian 12 root in $root"
