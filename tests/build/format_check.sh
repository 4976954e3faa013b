#!/usr/bin/env bash
# The format check itself: a formatted file passes, a mis-formatted one fails with its name.
set -euo pipefail
check=$1
source_dir=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$source_dir/.clang-format" "$dir/"
mkdir -p "$dir/cars"
printf 'int Speed() {\n    return 1;\n}\n' > "$dir/cars/Good.cpp"
bash "$check" "$dir"
printf 'int  Speed( ){return 1;}\n' > "$dir/cars/Bad.cpp"
if out=$(bash "$check" "$dir"); then
  echo "a mis-formatted file passed"; exit 1
fi
echo "$out"
grep -q 'cars/Bad.cpp' <<< "$out"
! grep -q 'cars/Good.cpp' <<< "$out"
