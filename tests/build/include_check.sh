#!/usr/bin/env bash
# The include check itself: a car header that includes a mode manager, and a menu that includes
# an engine-internal header, each fail the check with the file's name.
set -euo pipefail
cmake_exe=$1
source_dir=$2
map=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/cars/Driving" "$dir/frontend/Menu" "$dir/match" "$dir/cmake"
printf '#pragma once\n#include "common/Names.h"\n' > "$dir/cars/Driving/Fine.h"
run() { "$cmake_exe" -DBOUNDARY_ROOT="$dir" -DBOUNDARY_MAP="$map" -P "$source_dir/cmake/CheckIncludeBoundaries.cmake" 2>&1; }
run
printf '#pragma once\n#include "match/RaceManager.h"\n' > "$dir/cars/Driving/Wrong.h"
printf '#include "platform/physics/PhysicsInternal.h"\n' > "$dir/frontend/Menu/Inside.cpp"
if out=$(run); then
  echo "crossing includes passed"; exit 1
fi
echo "$out"
grep -q 'cars/Driving/Wrong.h' <<< "$out"
grep -q 'frontend/Menu/Inside.cpp' <<< "$out"
! grep -q 'Fine.h' <<< "$out"
