#!/usr/bin/env bash
# Compiles every C++ file alone, syntax only (a file missing an #include of its own fails there,
# which the unity build hides; scripts/compile_alone.sh). Builds Tivaro once, under
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs the whole test suite in that build,
# the real-window tests under Xvfb (scripts/sanitize.sh). Then clang-tidy's checks over the tree
# (files unchanged since a passing check are remembered and skipped), a check that every C++ file
# keeps the house format, and last the fuzz targets, built apart with clang and the sanitizers,
# run over their seeds and every input that once crashed, and fuzzed a few seconds each. Each
# step says how long it took.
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

start=$SECONDS
step compile-alone scripts/compile_alone.sh -j "$(nproc)"
step build scripts/sanitize.sh build
step tests scripts/sanitize.sh test
step tidy scripts/tidy.sh -p build-asan
step format scripts/format.sh --check
step fuzz-build fuzz/build.sh
step fuzz fuzz/run.sh --smoke -s 5 -j 3
echo "=== all: $((SECONDS - start)) s"
