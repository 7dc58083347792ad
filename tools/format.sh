#!/usr/bin/env bash
# Formats C++ sources in the house style (.clang-format), or with --check prints the places that
# are not in it and fails. Without file arguments: every C++ file git tracks.
# Usage: tools/format.sh [--check] [FILE ...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
check=false
if [[ ${1:-} == --check ]]; then
  check=true
  shift
fi
clang_format=$(command -v clang-format-14 || command -v clang-format || true)
if [[ -z $clang_format ]]; then
  echo "format.sh: clang-format is not installed (tools/install-deps.sh clang-format)" >&2
  exit 2
fi
# The style of the source root, wherever the files are.
style=--style=file:$root/.clang-format
files=("$@")
if [[ ${#files[@]} -eq 0 ]]; then
  mapfile -t files < <(git -C "$root" ls-files '*.cpp' '*.h' | sed "s|^|$root/|")
fi
if ! $check; then
  "$clang_format" -i "$style" "${files[@]}"
  exit 0
fi
# Every file in one run of clang-format, which names each place it would change.
report=$("$clang_format" --dry-run "$style" "${files[@]}" 2>&1 || true)
if [[ -n $report ]]; then
  echo "$report"
  echo "format.sh: $(grep -c 'code should be clang-formatted' <<<"$report") places are not in" \
       "the house style (above); tools/format.sh FILE formats them" >&2
  exit 1
fi
