#!/usr/bin/env bash
# Compiles every C++ file of ours alone, syntax only, so that a file missing an #include of its
# own fails here: the unity build of scripts/sanitize.sh compiles a target's files together, where
# such a file borrows the include from the files before it. Configures build-alone/ without unity
# units (configuring only, nothing is built) and runs the compiler's front end over each file
# there, JOBS at a time (default 3: the machine is shared). Some 430 files take about 24 minutes
# of processor time, 4 on eight cores.
#
#   scripts/compile_alone.sh [-j JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=3
if [ "${1:-}" = "-j" ]; then
  jobs=$2
fi
cmake -S . -B build-alone -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=OFF \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DTIVARO_BUILD_TESTS=ON -DTIVARO_BUILD_BENCH=ON >/dev/null
exec python3 scripts/compile_alone.py -p build-alone --jobs "$jobs"
