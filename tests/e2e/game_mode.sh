#!/usr/bin/env bash
# The one-player game-mode screen from the real menu scene, headless: the hub, "GAME MODE",
# "TEAM DEATHMATCH", then "START". The match is "Desert_DeathMatch" with the car in the deathmatch
# blue, and the save holds the mode.
#   game_mode.sh CARCOMBAT SAVETOOL
set -euo pipefail
. "$(dirname "$0")/profile.sh"
exe=$1
savetool=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
data="$dir/data"
mkdir -p "$data"
write_profile "$savetool" "$data/player.vx"
click() {
    printf '%s mouse:x %s\n%s mouse:y %s\n%s mouse:left 1\n%s mouse:left 0\n' "$1" "$2" "$1" "$3" "$1" "$4"
}
{
    printf '1.5 pad1:a 1\n1.6 pad1:a 0\n'   # "PLAY": the hub
    click 2.0 190 395 2.1                  # "GAME MODE"
    click 2.5 640 420 2.6                  # "TEAM DEATHMATCH"
    click 3.0 190 170 3.1                  # "START"
} > "$dir/mode-dm.txt"
"$exe" --headless --scene "Main Menù_NEW" --fixed-dt 0.02 --seed 1 --data-dir "$data" \
    --input-script "$dir/mode-dm.txt" --seconds 8 --dump-state "$dir/out.json"
"$savetool" dump "$data/player.vx" > "$dir/save.json"
python3 - "$dir/out.json" "$dir/save.json" <<'PY'
import json, sys
objects = {o["path"]: o for o in json.load(open(sys.argv[1], encoding="utf-8"))}
save = json.load(open(sys.argv[2]))
assert save["currentGameMode"] == "DeathMatch", save["currentGameMode"]
types = [c["type"] for c in objects["/RaceManager"]["components"]]
assert "RaceManager_DeathMatch" in types, types
cars = [o for o in objects.values() if o["tag"] == "Player" and o["path"].count("/") == 1]
assert len(cars) == 1
body = objects[cars[0]["path"] + "/Carrozzeria/Carrozzeria"]
drawn = next(c for c in body["components"] if c["type"] == "MeshRenderer")["fields"]["drawnColors"]
blue = [0.1, 0.3, 0.9, 1]
assert any(all(abs(x - y) < 1e-4 for x, y in zip(c, blue)) for c in drawn), drawn
PY
echo ok
