#!/usr/bin/env bash
# Installs what building, running and testing the editor needs on Debian 12 (run as root).
set -euo pipefail
packages=(cmake g++ make qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins libgl-dev
          xvfb xauth x11-utils xdotool openbox libxtst-dev imagemagick fonts-dejavu-core fonts-liberation2
          qt6-translations-l10n python3
          # the page check, the spelling and the regular expressions: HTML Tidy, Hunspell with the
          # Brazilian Portuguese dictionary, PCRE2
          libtidy-dev libhunspell-dev hunspell-pt-br libpcre2-dev
          # the tests compare the page check with tidy's own report and spell text in English too
          tidy hunspell-en-us
          # the input test: a session and accessibility bus, gdbus to talk to it, the Brazilian layout
          dbus-daemon at-spi2-core libglib2.0-bin x11-xkb-utils
          # lrelease for our own translation, checks of the installed tree, the Debian package
          qt6-tools-dev qt6-l10n-tools desktop-file-utils appstream dpkg-dev
          # the manual page is formatted once to check it
          man-db
          # the session-end test: a session manager and the ICE authority tool it runs
          x11-session-utils x11-xserver-utils)
packages+=("$@") # what a caller needs beyond the build and the tests
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
