#!/usr/bin/env bash
# Find and replace in files, measured in process on a generated site (bench/gen_site.py: 10,000
# pages, 500 MB, written once into build-bench/bench-data/site): find against rg -c with the same
# threads, a key during that search against a key alone, Replace All in 1,000 pages against cp.
#
#   bash bench/find_files.sh [--no-build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-bench
data=$PWD/$build/bench-data
if [ "${1:-}" != --no-build ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B $build -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
  cmake --build $build -j2 --target bench_find_files >/dev/null
fi
command -v rg >/dev/null || { echo "rg (ripgrep) is needed for the reference" >&2; exit 1; }
mkdir -p "$data"
python3 bench/gen_site.py "$data/site"
work=$(mktemp -d -p "$data" replace.XXXXXX)
trap 'rm -rf "$work"' EXIT
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
QT_QPA_PLATFORM=offscreen ./$build/bench/bench_find_files "$data/site" "$work" 2>/dev/null
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
