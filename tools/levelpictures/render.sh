#!/usr/bin/env bash
# Renders the level screen's arena pictures from the arenas themselves: a top view of each, at the
# size the level card shows it, into content/sprites/levels/<Arena>.png. Run it after changing an
# arena, in a window (under Xvfb on a machine without a display), and commit the pictures.
#   tools/levelpictures/render.sh BUILD_DIR
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/../.." && pwd)
exe=$build/app/carcombat
# The card "Level Menu"/"Picture" is 560 x 315 canvas units, drawn 1:1 at 1280 x 720.
size=560x315
mkdir -p "$root/content/sprites/levels"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() {
    if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1280x720x24" "$@"; fi
}
for arena in Desert City Roundabout; do
    run "$exe" --scene "LevelPicture_$arena" --window-size "$size" --fixed-dt 0.02 --seconds 0.1 \
        --data-dir "$data" --screenshot "$root/content/sprites/levels/$arena.png" --screenshot-at 0.04
done
