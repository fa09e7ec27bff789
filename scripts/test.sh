#!/usr/bin/env bash
# Builds Tivaro and runs the whole test suite; the real-window tests run under Xvfb. Then
# clang-tidy's checks over the tree, a check that every C++ file keeps the house format, and the
# test suite again in a second build under AddressSanitizer and UndefinedBehaviorSanitizer.
# Last, the fuzz targets, built apart with clang and the sanitizers, run over their seeds and
# every input that once crashed, and fuzz a few seconds each. Each step says how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."

step() {
  local name=$1
  shift
  local start=$SECONDS
  echo "=== $name"
  "$@"
  echo "=== $name: $((SECONDS - start)) s"
}

run_tests() {
  (cd build && xvfb-run -a --server-args="-screen 0 1600x1200x24" \
    ctest --output-on-failure --parallel "$(nproc)" --timeout 300)
}

step build scripts/build.sh
step tests run_tests
step tidy scripts/tidy.sh
step format scripts/format.sh --check
step sanitizers scripts/sanitize.sh
step fuzz-build fuzz/build.sh
step fuzz fuzz/run.sh --smoke -s 5 -j 3
