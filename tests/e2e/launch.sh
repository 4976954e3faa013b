#!/usr/bin/env bash
# From the real menu scene into a match, headless: the first run pressed through the guide, the
# main menu and the hub's Start; the same run left to idle out back to the menu; and the resume
# of a saved match bought with credits.
#   launch.sh CARCOMBAT SAVETOOL CASE
# start:  empty data folder, stopped at 8 s: the car is in "Desert" at "PlayerSpawn", its
#         controller on with the control scheme the profile saved.
# idle:   the same run for 40 s: the idle match ends, the menu is back, the credits were added.
# resume: a save with 20 credits and a saved match (level 1, round 3): "Resume" is clicked;
#         "City" runs at round 3, the resume file is gone and 5 credits are left.
set -euo pipefail
. "$(dirname "$0")/profile.sh"
exe=$1
savetool=$2
case=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
data="$dir/data"
mkdir -p "$data"

run() {
    "$exe" --headless --scene "Main Menù_NEW" --fixed-dt 0.02 --seed 1 --data-dir "$data" \
        --input-script "$dir/play.txt" --seconds "$1" --dump-state "$dir/out.json"
}

# The guide is on screen with the focus on its "Next": A shows its three pictures and leaves it
# for the main menu, whose "Play" has the focus; A opens the hub on "Start", and A launches.
cat > "$dir/first.txt" <<'TXT'
1.5 pad1:a 1
1.6 pad1:a 0
1.8 pad1:a 1
1.9 pad1:a 0
2.1 pad1:a 1
2.2 pad1:a 0
2.4 pad1:a 1
2.5 pad1:a 0
2.8 pad1:a 1
2.9 pad1:a 0
3.2 pad1:a 1
3.3 pad1:a 0
TXT

case "$case" in
start)
    cp "$dir/first.txt" "$dir/play.txt"
    run 8
    "$savetool" dump "$data/player.vx" > "$dir/save.json"
    python3 - "$dir/out.json" "$dir/save.json" <<'PY'
import json, sys
objects = {o["path"]: o for o in json.load(open(sys.argv[1], encoding="utf-8"))}
save = json.load(open(sys.argv[2]))
assert "/Canvas" not in objects, "the menu scene is gone"
manager = next(c for c in objects["/RaceManager"]["components"] if c["type"] == "RaceManager")
assert manager["fields"]["ArenaName"] == "Desert", manager["fields"]["ArenaName"]
cars = [o for o in objects.values() if o["tag"] == "Player" and o["path"].count("/") == 1]
assert len(cars) == 1, [o["path"] for o in objects.values() if o["tag"] == "Player"]
car = cars[0]
spawn = objects["/PlayerSpawn"]["position"]
dx, dz = car["position"][0] - spawn[0], car["position"][2] - spawn[2]
assert dx * dx + dz * dz < 1.0, (car["position"], spawn)
controller = next(c for c in car["components"] if c["type"] == "TevosCarController")
assert controller["enabled"] is True
assert controller["fields"]["Control"] == save["Control"] == 4, (controller["fields"]["Control"], save["Control"])
assert save["OwnedCars"][0] is True and save["currentGameMode"] == "Survival" and save["currentArena"] == 0
PY
    ;;
idle)
    cp "$dir/first.txt" "$dir/play.txt"
    run 40
    "$savetool" dump "$data/player.vx" > "$dir/save.json"
    python3 - "$dir/out.json" "$dir/save.json" <<'PY'
import json, sys
objects = {o["path"]: o for o in json.load(open(sys.argv[1], encoding="utf-8"))}
save = json.load(open(sys.argv[2]))
assert "/RaceManager" not in objects, "the match is over"
assert objects["/Canvas/MainMenu"]["activeSelf"] is True, "back in the main menu"
assert save["Money"] > 350, save["Money"]
assert save["OwnedCars"][0] is True
PY
    ;;
resume)
    write_profile "$savetool" "$data/player.vx" Money=20
    "$savetool" write "$data/game.vx" <<'JSON'
{"type": "GameDataSave", "currentArena": 1, "currentRound": 3, "currentContatore": 5, "timer": 120.5}
JSON
    # The main menu shows at 1 s with the focus on "Play": A opens the hub, and the mouse clicks
    # "Resume" (bottom right of the 1280x720 screen).
    cat > "$dir/play.txt" <<'TXT'
1.5 pad1:a 1
1.6 pad1:a 0
2.0 mouse:x 1080
2.0 mouse:y 650
2.2 mouse:left 1
2.3 mouse:left 0
TXT
    run 6
    test ! -e "$data/game.vx"
    "$savetool" dump "$data/player.vx" > "$dir/save.json"
    python3 - "$dir/out.json" "$dir/save.json" <<'PY'
import json, sys
objects = {o["path"]: o for o in json.load(open(sys.argv[1], encoding="utf-8"))}
save = json.load(open(sys.argv[2]))
manager = next(c for c in objects["/RaceManager"]["components"] if c["type"] == "RaceManager")["fields"]
assert manager["ArenaName"] == "City", manager["ArenaName"]
assert manager["round"] == 3, manager["round"]
assert save["Money"] == 5, save["Money"]
PY
    ;;
*)
    echo "unknown case $case" >&2
    exit 2
    ;;
esac
echo ok
