#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every C++ file of ours that a build compiles
# (its compile_commands.json: build/ by default, -p DIR for another, such as build-asan/). Every
# finding is an error: the script fails unless the tree passes them all.
#
#   scripts/tidy.sh [-p BUILD_DIR] [--no-cache] [PATTERN...]
#
# A target's files are checked together, and a file with a finding again alone, so that what is
# reported is what clang-tidy says of that file. What passed is remembered (in
# ~/.cache/tivaro/tidy): a later run checks only what changed since, its includes and the checks'
# configuration counted; --no-cache checks everything again. PATTERNs (extended regular
# expressions, e.g. "io/odg_") check only the files whose path matches one, each alone.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 scripts/tidy_run.py "$@"
