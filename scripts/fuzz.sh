#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for SECONDS (default 60),
# two at a time. Seeds come from fuzz/corpus/<target>; inputs the fuzzer finds go to
# build-fuzz/corpus/<target>, and an input that breaks a property to build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash scripts/install-deps.sh
bash scripts/install-fuzz-deps.sh
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-fuzz -DORVEL_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      "${launcher[@]}" >/dev/null
targets=(fuzz_file fuzz_codec fuzz_recovery fuzz_memo fuzz_find)
cmake --build build-fuzz -j2 --target "${targets[@]}"

# Libraries that keep allocations for the life of the program (tests/lsan.supp say which); the
# memo target, which starts Qt's widgets, checks for leaks only at exit.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
run() {
  local target=$1
  mkdir -p "build-fuzz/corpus/$target" build-fuzz/findings
  local extra=()
  [ "$target" = fuzz_memo ] && extra=(-detect_leaks=0 -max_len=512)
  "build-fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
      -artifact_prefix="build-fuzz/findings/$target-" "${extra[@]}" \
      "build-fuzz/corpus/$target" "fuzz/corpus/$target" >"build-fuzz/$target.log" 2>&1
}
status=0
for ((i = 0; i < ${#targets[@]}; i += 2)); do
  pids=()
  for target in "${targets[@]:i:2}"; do
    run "$target" & pids+=($!)
  done
  for j in "${!pids[@]}"; do
    target=${targets[i + j]}
    if wait "${pids[$j]}"; then
      echo "$target: no finding in ${seconds}s ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/$target.log" | grep -o '[0-9]*$') runs)"
    else
      echo "$target: FINDING, see build-fuzz/$target.log and build-fuzz/findings/"
      status=1
    fi
  done
done
exit $status
