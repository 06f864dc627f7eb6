#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it. Same folder and build type as
# scripts/test.sh, so that either after the other builds only what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target orvelhtml -j"$(nproc)"
exec ./build/orvelhtml
