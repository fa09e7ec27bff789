#!/usr/bin/env bash
# Builds Tivaro and runs the whole test suite; the real-window tests run under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
cd build
xvfb-run -a --server-args="-screen 0 1600x1200x24" \
  ctest --output-on-failure --parallel "$(nproc)" --timeout 300
