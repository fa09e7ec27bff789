#!/usr/bin/env bash
# Builds the program (with its archiver and data, not the tests and benchmarks) and starts it;
# arguments are passed to the program (one file to load).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --program
# A build folder configured before (by scripts/build.sh, with the tests) is used as it is.
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIVARO_BUILD_TESTS=OFF -DTIVARO_BUILD_BENCH=OFF >/dev/null
fi
cmake --build build --parallel "$(nproc)" --target tivaro tivaro-lha tivaro-tool-keeper
exec build/bin/tivaro "$@"
