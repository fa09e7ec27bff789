#!/usr/bin/env bash
# Builds Tivaro and runs the whole test suite; the real-window tests run under Xvfb. Then the
# fuzz targets, built apart with clang and the sanitizers, run over their seeds and every input
# that once crashed, and fuzz a few seconds each.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
cd build
xvfb-run -a --server-args="-screen 0 1600x1200x24" \
  ctest --output-on-failure --parallel "$(nproc)" --timeout 300
cd ..
fuzz/build.sh
fuzz/run.sh --smoke -s 5 -j 3
