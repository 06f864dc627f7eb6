#!/usr/bin/env bash
# Builds and runs the benchmarks; prints one line per case (milliseconds per iteration).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target bench_memo -j"$(nproc)" >/dev/null
QT_QPA_PLATFORM=offscreen ./build/bench/bench_memo -minimumvalue 50 2>/dev/null | grep -E '^RESULT|msecs per iteration'
