#!/usr/bin/env bash
# What the fuzz targets need beyond the build and the tests: clang and libFuzzer's runtime (root).
set -euo pipefail
exec bash "$(dirname "$0")/install-deps.sh" clang-14 libclang-rt-14-dev
