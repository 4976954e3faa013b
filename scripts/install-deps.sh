#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (listed in .ci/packages.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
packages=$(grep -v -E '^\s*(#|$)' .ci/packages.txt | tr '\n' ' ')
run() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
export DEBIAN_FRONTEND=noninteractive
run apt-get update -qq
# shellcheck disable=SC2086
run apt-get install -y -qq --no-install-recommends $packages
