#!/usr/bin/env bash
# Builds the whole tree into build-asan/ under AddressSanitizer and UndefinedBehaviorSanitizer
# (CMake option TIVARO_SANITIZE) and runs the whole test suite there, the real-window tests under
# Xvfb. scripts/test.sh runs it: it is the one build and the one run of the tests.
#
#   scripts/sanitize.sh [build|test] [CTEST_ARGUMENT...]
#
# "build" only builds, "test" only runs the tests of a finished build; without either it does
# both. Arguments go to ctest (-R REGEX runs a subset, -LE real-window leaves the windows out).
#
# The build is a unity build: each target's files are compiled as one unit, which takes a fraction
# of the time that compiling them one by one under the sanitizers takes. A file's internal names
# must therefore differ from those of every other file of its target (a clash is a compile
# error here, never a silent mix-up). The benchmarks are configured (clang-tidy checks their
# files) but not built; "cmake --build build-asan --target benchmarks" builds them.
#
# Every finding ends its test with a failure. LeakSanitizer stays on, with the system libraries'
# own leaks suppressed (scripts/lsan.supp), but for the real-window tests and the program they
# start: GTK and GLib keep memory to the end of the process that it cannot tell from ours.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

what=all
case "${1:-}" in
  build | test) what=$1; shift ;;
esac

# The build runs programs of its own too (the icon maker, the test programs listing their tests).
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

if [ "$what" != test ]; then
  scripts/install-deps.sh
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIVARO_SANITIZE=ON \
    -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=0 \
    -DTIVARO_BUILD_TESTS=ON -DTIVARO_BUILD_BENCH=ON -DTIVARO_BENCH_IN_ALL=OFF "${launcher[@]}" >/dev/null
  cmake --build build-asan --parallel "$(nproc)"
fi

if [ "$what" != build ]; then
  cd build-asan
  xvfb-run -a --server-args="-screen 0 1600x1200x24" \
    ctest --output-on-failure --parallel "$(nproc)" --timeout 300 "$@"
fi
