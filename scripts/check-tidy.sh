#!/usr/bin/env bash
# clang-tidy with the committed .clang-tidy over every engine and game source the build compiles
# (not tests/ or bench/). Any finding fails, naming the file and the check.
#   scripts/check-tidy.sh [build folder]   (default: build; it needs compile_commands.json)
#   CARCOMBAT_TIDY_JOBS=N  at most N clang-tidy runs at once (default: one per core)
#   CARCOMBAT_TIDY_SINCE=REV  only the sources changed since REV (committed or not), and the source
#                          beside each changed header: the quick check before landing a branch
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
# One version everywhere, so a finding on one machine is a finding on all (.ci/packages.txt has it).
tidy=${CLANG_TIDY:-clang-tidy-16}
if ! command -v "$tidy" > /dev/null; then
  echo "no $tidy: install it (scripts/install-deps.sh) or name another in CLANG_TIDY"
  exit 2
fi
commands="$build/compile_commands.json"
if [ ! -f "$commands" ]; then
  echo "no $commands: configure the build first"
  exit 2
fi
changed=""
if [ -n "${CARCOMBAT_TIDY_SINCE:-}" ]; then
  changed=$(git -C "$root" diff --name-only "$CARCOMBAT_TIDY_SINCE" -- '*.cpp' '*.h' | tr '\n' ' ')
fi
mapfile -t files < <(python3 - "$commands" "$root" "${CARCOMBAT_TIDY_SINCE:+only}" "$changed" <<'PY'
import json, os, sys
root = sys.argv[2].rstrip('/') + '/'
only = sys.argv[3] == 'only'
stems = {os.path.splitext(c)[0] for c in sys.argv[4].split()}
seen = set()
for entry in json.load(open(sys.argv[1])):
    f = entry['file']
    rel = f[len(root):] if f.startswith(root) else None
    if rel is None or rel.startswith(('tests/', 'bench/', 'build')) or f in seen:
        continue
    if only and os.path.splitext(rel)[0] not in stems:
        continue
    seen.add(f)
    print(f)
PY
)
if [ ${#files[@]} = 0 ]; then
  echo "clang-tidy: no sources to check"
  exit 0
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The compile commands are GCC's; clang also warns about typeid on an overloaded dereference,
# which GCC does not, so that one compiler warning is left to GCC.
printf '%s\n' "${files[@]}" | xargs -P "${CARCOMBAT_TIDY_JOBS:-$(nproc)}" -I{} sh -c \
  '"$0" -p "$1" --quiet --extra-arg=-Wno-potentially-evaluated-expression "$2" > "$3/$(echo "$2" | tr / _).log" 2>&1 || true' \
  "$tidy" "$build" {} "$out"
if grep -h -E '(error|warning): ' "$out"/*.log | sort -u | grep .; then
  echo "clang-tidy found the above"
  exit 1
fi
echo "clang-tidy: ${#files[@]} sources clean"
