#!/usr/bin/env bash
# Builds the whole tree a second time under AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/, CMake option TIVARO_SANITIZE, benchmarks off) and runs the test suite there,
# but for the real-window tests (tests/gtk, label real-window), which that build leaves out:
# GTK and GLib keep memory to the end of the process that LeakSanitizer cannot tell from ours,
# and one at a time on the X display under the sanitizers they would take longer than all the
# rest together. The program's code under them runs there in the headless tests. Every finding
# ends its test with a failure; LeakSanitizer stays on, with the system libraries' own leaks
# suppressed (scripts/lsan.supp). Arguments go to ctest (-R REGEX runs a subset).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIVARO_SANITIZE=ON \
  -DTIVARO_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-asan --parallel "$(nproc)"
cd build-asan
xvfb-run -a --server-args="-screen 0 1600x1200x24" \
  ctest --output-on-failure --parallel "$(nproc)" --timeout 300 --label-exclude real-window "$@"
