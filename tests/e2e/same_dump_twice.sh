#!/usr/bin/env bash
# Runs carcombat twice headless with the same arguments and requires byte-identical state dumps.
set -euo pipefail
exe=$1
shift
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for run in 1 2; do
  mkdir -p "$dir/data$run"
  "$exe" --headless --data-dir "$dir/data$run" --dump-state "$dir/dump$run.json" "$@"
done
test -s "$dir/dump1.json"
cmp "$dir/dump1.json" "$dir/dump2.json"
