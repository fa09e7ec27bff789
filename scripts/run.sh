#!/usr/bin/env bash
# Builds Tivaro and starts it; arguments are passed to the program (one file to load).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
exec build/bin/tivaro "$@"
