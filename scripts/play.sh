#!/usr/bin/env bash
# Installs the dependencies, builds the game and starts it (windowed when a display exists).
# Any further arguments go to carcombat (see carcombat --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCARCOMBAT_TESTS=OFF -DCARCOMBAT_BENCH=OFF
cmake --build build --target carcombat -j"$(nproc)"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  echo "No display found: starting headless (pass your own options to change this)."
  exec ./build/app/carcombat --headless "$@"
fi
exec ./build/app/carcombat "$@"
