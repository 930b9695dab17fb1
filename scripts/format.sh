#!/usr/bin/env bash
# Formats the C and C++ sources with the committed .clang-format. Resource scripts (*.rc) are
# left alone: clang-format takes them for C++ and runs their statements together (see
# .clang-format-ignore, which clang-format itself honours from version 18 on).
#   scripts/format.sh           every tracked source
#   scripts/format.sh FILE...   only these (resource scripts among them are skipped)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.h' '*.hpp' '*.c' '*.cpp')
fi
sources=()
for file in "${files[@]}"; do
  case "$file" in
    *.h | *.hpp | *.c | *.cpp) sources+=("$file") ;;
    *) echo "format.sh: skipped $file (not a C or C++ source)" >&2 ;;
  esac
done
[ ${#sources[@]} -eq 0 ] || clang-format -i --style=file "${sources[@]}"
