#!/usr/bin/env bash
# Checks every tracked C++ source against the committed .clang-format; prints the offending
# lines and exits 1 when one is off. `clang-format -i FILE` fixes a file.
set -euo pipefail
cd "$(dirname "$0")/.."

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.h' '*.cpp')
else
  mapfile -t files < <(find src tests bench fuzz -name '*.h' -o -name '*.cpp' | sort)
fi
if ! clang-format --dry-run -Werror "${files[@]}"; then
  echo "format: FAILED, run clang-format -i on the files above"
  exit 1
fi
echo "format: ok, ${#files[@]} sources"
