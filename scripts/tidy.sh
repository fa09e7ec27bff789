#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every C++ file of ours that build/ compiles
# (its compile_commands.json; scripts/build.sh makes it). Every finding is an error: the script
# fails unless the tree passes them all. Arguments narrow the run to the files whose path
# matches one of them (extended regular expressions, e.g. "io/odg_").
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
if [ ! -f build/compile_commands.json ]; then
  echo "tidy.sh: build/compile_commands.json is missing: run scripts/build.sh first" >&2
  exit 1
fi
files=$(python3 - "$root" <<'PY'
import json, sys
root = sys.argv[1] + "/"
ours = ("core/", "render/", "canvas/", "app/", "export/", "io/", "platform/", "tests/", "bench/")
for entry in json.load(open("build/compile_commands.json")):
    name = entry["file"]
    if name.startswith(root) and name[len(root):].startswith(ours):
        print(name)
PY
)
if [ $# -gt 0 ]; then
  pattern=$(IFS='|'; echo "$*")
  files=$(grep -E "$pattern" <<<"$files" || true)
fi
if [ -z "$files" ]; then
  echo "tidy.sh: no file to check" >&2
  exit 1
fi
echo "clang-tidy: $(sort -u <<<"$files" | wc -l) files"
# The build is GCC's: clang does not know some of its warning options, which is no finding.
# clang-tidy's counts of the warnings it kept quiet (system headers) are left out too.
set +e
sort -u <<<"$files" | xargs -P "$(nproc)" -n 1 clang-tidy -p build --quiet \
  --extra-arg=-Wno-unknown-warning-option 2>&1 \
  | grep -v -E '^[0-9]+ warnings?( and [0-9]+ errors?)? generated\.$'
codes=("${PIPESTATUS[@]}")
set -e
# xargs fails (123) when clang-tidy failed on any file.
if [ "${codes[1]}" != 0 ]; then
  echo "clang-tidy: findings above" >&2
  exit 1
fi
echo "clang-tidy: no findings"
