#!/usr/bin/env bash
# Fails, naming each file, when a C++ source differs from the committed .clang-format.
#   scripts/check-format.sh [folder]   (default: the repository; a folder checks every .h/.cpp in it)
set -euo pipefail
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
format=${CLANG_FORMAT:-clang-format}
cd "$root"
if git rev-parse --is-inside-work-tree > /dev/null 2>&1 && [ -z "${1:-}" ]; then
  mapfile -t files < <(git ls-files '*.h' '*.hpp' '*.cpp')
else
  mapfile -t files < <(find . -name build -prune -o \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) -print | sort)
fi
# One run over every file; each warning line starts with the file's name.
mapfile -t bad < <("$format" --dry-run "${files[@]}" 2>&1 | sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: .*/\1/p' | sed 's|^\./||' | sort -u)
if [ ${#bad[@]} -gt 0 ]; then
  printf 'not formatted with .clang-format (run clang-format -i on it): %s\n' "${bad[@]}"
  exit 1
fi
echo "all ${#files[@]} C++ files are formatted"
