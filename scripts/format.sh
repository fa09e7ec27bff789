#!/usr/bin/env bash
# Formats every C++ file that git tracks with clang-format and the house style of .clang-format.
#   scripts/format.sh            rewrites the files that differ from it, in place
#   scripts/format.sh --check    changes nothing; lists the files that differ and fails if any do
# Arguments after the mode narrow it to those files or folders.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=apply
if [ "${1:-}" = "--check" ]; then
  mode=check
  shift
fi
mapfile -t files < <(git ls-files -- "${@:-.}" | grep -E '\.(cpp|h)$' || true)
if [ ${#files[@]} -eq 0 ]; then
  echo "format.sh: no C++ file to format" >&2
  exit 1
fi
if [ "$mode" = apply ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 16 clang-format -i
  exit 0
fi
# clang-format's dry run names every line it would change; one process takes many files.
set +e
report=$(printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 64 clang-format --dry-run --Werror 2>&1)
status=$?
set -e
mapfile -t differ < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$report" |
  sort -u)
if [ $status -ne 0 ] && [ ${#differ[@]} -eq 0 ]; then
  printf '%s\n' "$report" >&2
  echo "format.sh: clang-format failed" >&2
  exit 1
fi
if [ ${#differ[@]} -gt 0 ]; then
  printf '%s\n' "${differ[@]}"
  echo "format.sh: ${#differ[@]} of ${#files[@]} files differ from .clang-format; scripts/format.sh rewrites them" >&2
  exit 1
fi
echo "format.sh: ${#files[@]} files match .clang-format"
