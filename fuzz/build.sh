#!/usr/bin/env bash
# Configures and builds the fuzz targets (and only the libraries they need) into build-fuzz/,
# with clang, AddressSanitizer and UndefinedBehaviorSanitizer. The libraries are built as unity
# builds (each target's files compiled as one unit, as in scripts/sanitize.sh), optimised at -O1
# with line tables for the stack traces of findings.
set -euo pipefail
cd "$(dirname "$0")/.."
compiler=clang++
for candidate in clang++-14 clang++; do
  if command -v "$candidate" >/dev/null; then
    compiler=$candidate
    break
  fi
done
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=0 \
  -DCMAKE_C_COMPILER="${compiler/++/}" -DCMAKE_CXX_COMPILER="$compiler" \
  -DTIVARO_BUILD_FUZZ=ON -DTIVARO_BUILD_TESTS=OFF -DTIVARO_BUILD_BENCH=OFF -DTIVARO_WITH_GTK=OFF >/dev/null
cmake --build build-fuzz --target fuzz_targets --parallel "$(nproc)"
