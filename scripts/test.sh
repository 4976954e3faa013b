#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs the whole test suite.
#   CARCOMBAT_SANITIZE=1  build with AddressSanitizer and UndefinedBehaviorSanitizer (own build folder)
#   CI=1                  warnings are errors
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${CARCOMBAT_SANITIZE:-0}" = 1 ]; then
  build=build-asan
  # Line tables are all a sanitizer's report needs; full debug information would about triple the
  # folder's size on a disk the other build shares.
  flags=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCARCOMBAT_SANITIZE=ON -DCARCOMBAT_BENCH=OFF)
fi
if [ -n "${CI:-}" ]; then flags+=(-DCARCOMBAT_WERROR=ON); fi
cmake -S . -B "$build" -G Ninja "${flags[@]}" -DCARCOMBAT_TEST_DIRS=
cmake --build "$build" -j"$(nproc)"
# Leak checking is on by default; a test binary may switch it off for driver code it cannot fix.
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The windowed tests need a display: give them a virtual one when there is none.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run > /dev/null; then
  xvfb-run -a -s "-screen 0 1280x720x24" ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
else
  ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
fi
