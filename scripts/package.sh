#!/usr/bin/env bash
# Installs what is missing, builds the editor in Release and makes the Debian package
# build-release/orvelhtml_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DORVEL_BUILD_TESTS=OFF >/dev/null
cmake --build build-release --target orvelhtml orvel_icons -j"$(nproc)"
cd build-release && cpack -G DEB
