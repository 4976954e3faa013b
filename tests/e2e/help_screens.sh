#!/usr/bin/env bash
# The picture guide on a first run, from the real menu scene, headless: on an empty data folder
# the guide is shown; pad A four times shows its three pictures and leaves it for the main menu.
# The dump shows the main menu on and the guide off; the save has the guide completed and car 0.
#   help_screens.sh CARCOMBAT SAVETOOL
set -euo pipefail
exe=$1
savetool=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
data="$dir/data"
mkdir -p "$data"
cat > "$dir/guide.txt" <<'TXT'
2.0 pad1:a 1
2.1 pad1:a 0
2.4 pad1:a 1
2.5 pad1:a 0
2.8 pad1:a 1
2.9 pad1:a 0
3.2 pad1:a 1
3.3 pad1:a 0
TXT
"$exe" --headless --scene "Main Menù_NEW" --fixed-dt 0.02 --seed 2 --data-dir "$data" \
    --input-script "$dir/guide.txt" --seconds 8 --dump-state "$dir/out.json"
"$savetool" dump "$data/player.vx" > "$dir/save.json"
python3 - "$dir/out.json" "$dir/save.json" <<'PY'
import json, sys
objects = {o["path"]: o for o in json.load(open(sys.argv[1], encoding="utf-8"))}
save = json.load(open(sys.argv[2]))
assert objects["/Canvas/MainMenu"]["activeSelf"] is True, "the main menu is shown"
assert objects["/Canvas/Wiki"]["activeSelf"] is False, "the guide is left"
assert save["wiki"] is True, save["wiki"]
assert save["OwnedCars"][0] is True
PY
echo ok
