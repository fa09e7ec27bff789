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
mapfile -t differ < <(printf '%s\0' "${files[@]}" |
  xargs -0 -P "$(nproc)" -n 1 sh -c 'clang-format "$1" | cmp -s - "$1" || echo "$1"' sh | sort)
if [ ${#differ[@]} -gt 0 ]; then
  printf '%s\n' "${differ[@]}"
  echo "format.sh: ${#differ[@]} of ${#files[@]} files differ from .clang-format; scripts/format.sh rewrites them" >&2
  exit 1
fi
echo "format.sh: ${#files[@]} files match .clang-format"
