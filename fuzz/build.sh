#!/usr/bin/env bash
# Configures and builds the fuzz targets (and only the libraries they need) into build-fuzz/,
# with clang, AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
compiler=clang++
for candidate in clang++-14 clang++; do
  if command -v "$candidate" >/dev/null; then
    compiler=$candidate
    break
  fi
done
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER="${compiler/++/}" -DCMAKE_CXX_COMPILER="$compiler" \
  -DTIVARO_BUILD_FUZZ=ON -DTIVARO_BUILD_TESTS=OFF -DTIVARO_BUILD_BENCH=OFF -DTIVARO_WITH_GTK=OFF >/dev/null
cmake --build build-fuzz --target fuzz_targets --parallel "$(nproc)"
