#!/usr/bin/env bash
# The built program on the command line: --version and --help answer with no display at all (no
# DISPLAY, no QT_QPA_PLATFORM), an unknown option fails with status 1, a start with no display
# says so on one line with status 1.
set -u
program=$1
status=0
fail() { echo "FAIL: $*"; status=1; }
bare() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"; }

version=$(bare --version 2>/dev/null); code=$?
[ $code -eq 0 ] || fail "--version exits with $code"
[[ $version =~ ^Orvelara\ HTML\ [0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version prints <$version>"
[ "$(bare -v 2>/dev/null)" = "$version" ] || fail "-v differs from --version"

help=$(bare --help 2>/dev/null); code=$?
[ $code -eq 0 ] || fail "--help exits with $code"
grep -q 'ARQUIVO' <<<"$help" || fail "--help names no file argument: <$help>"
grep -q -- '--version' <<<"$help" || fail "--help does not list --version"
grep -q -- '--sem-realce' <<<"$help" || fail "--help does not list --sem-realce"
# An option after a file still answers; after "--" it is a file name.
bare pagina.html --version >/dev/null 2>&1 || fail "a file then --version does not answer"

QT_QPA_PLATFORM=offscreen timeout 20 "$program" --nao-existe >/dev/null 2>&1; code=$?
[ $code -eq 1 ] || fail "an unknown option exits with $code, not 1"

# With no display to show a window in, one line says so and how to get one, instead of Qt's abort.
for start in "" pagina.html; do
  said=$(bare $start 2>&1 >/dev/null); code=$?
  [ $code -eq 1 ] || fail "with no display, <$start> exits with $code, not 1"
  [ "$(wc -l <<<"$said")" -eq 1 ] && [[ $said == *"sessão gráfica"*xvfb-run* ]] ||
    fail "with no display, <$start> says <$said>"
done
# A platform named on the command line needs no display: the start goes on to the arguments.
said=$(timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" -platform offscreen --nao-existe 2>&1); code=$?
[ $code -eq 1 ] && [[ $said == *nao-existe* && $said != *"sessão gráfica"* ]] ||
  fail "-platform offscreen is refused for want of a display (status $code): <$said>"

[ $status -eq 0 ] && echo "command line answers: $version"
exit $status
