#!/usr/bin/env bash
# Configures and builds Tivaro into build/ with its tests and benchmarks (installing missing
# packages first).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIVARO_BUILD_TESTS=ON -DTIVARO_BUILD_BENCH=ON \
  "${launcher[@]}" >/dev/null
cmake --build build --parallel "$(nproc)"
