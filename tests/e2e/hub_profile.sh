#!/usr/bin/env bash
# The hub's start-up in the scene HubTest, run headless on a handheld: a new profile on an empty
# data folder, a two-car save migrated to the three-car catalogue, a purchase made through the
# menus by an input script, a damaged save kept aside before it is replaced, and the turntable
# turned by dragging the showroom car with the mouse.
#   hub_profile.sh CARCOMBAT SAVETOOL CASE
set -euo pipefail
exe=$1
savetool=$2
case=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
data="$dir/data"
mkdir -p "$data"
script="$dir/none.txt"
: > "$script"

run() {
    "$exe" --headless --scene HubTest --fixed-dt 0.02 --seed 1 --data-dir "$data" --device handheld \
        --input-script "$script" --seconds 2 --dump-state "$dir/out.json"
}
dump() { "$savetool" dump "$data/player.vx" > "$dir/save.json"; }
check() { python3 - "$dir/save.json" "$@"; }

case "$case" in
new)
    run
    dump
    check <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
assert s["Money"] == 350, s["Money"]
assert s["ELO"] == 1000, s["ELO"]
assert s["Control"] == 5, s["Control"]
assert s["OwnedCars"] == [False, False, False], s["OwnedCars"]
body = [[1, 0.5, 0, 1], [0.8, 0.05, 0.05, 1], [0.1, 0.6, 0.15, 1]]
for got, want in zip(s["activeColors"], body):
    assert all(abs(g - w) < 1e-6 for g, w in zip(got, want)), (s["activeColors"], body)
assert len(s["activeColors"]) == 3
print("ok")
PY
    ;;
migrate)
    python3 - > "$dir/two.json" <<'PY'
import json
print(json.dumps({"type": "DataSave", "Money": 500, "ELO": 1200, "GameToRank": 0,
    "OwnedCars": [True, True], "OwnedAdd": [[True, False], []], "OwnedColors": [[True, False, False, False, False, False]] * 2,
    "currentCar": 1, "currentArena": 0, "currentGameMode": "Survival", "Control": 4,
    "HighScoreRounds": 7, "HighScoreSeconds": 321, "actives": [[True, False], []],
    "activeColors": [[0.9, 0.9, 0.9, 1], [0.1, 0.3, 0.9, 1]], "username": "", "logged": False,
    "OwnedLevels": [True, False, False], "tutorial": False, "wiki": False}))
PY
    "$savetool" write "$data/player.vx" < "$dir/two.json"
    run
    dump
    check <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
assert s["OwnedCars"] == [True, True, False], s["OwnedCars"]
assert s["OwnedAdd"] == [[True, False], [], [False, False, False]], s["OwnedAdd"]
assert s["actives"] == [[True, False], [], [False, False, False]], s["actives"]
assert len(s["OwnedColors"]) == 3 and s["OwnedColors"][2][0] is True and not any(s["OwnedColors"][2][1:])
assert s["activeColors"][2] == [0.9, 0.9, 0.9, 1], s["activeColors"]
assert s["Money"] == 500 and s["currentCar"] == 1 and s["HighScoreSeconds"] == 321 and s["Control"] == 4
print("ok")
PY
    ;;
buy)
    # Focus starts on "Start": down to "Garage", A opens the shop on its "Right" arrow, A shows
    # Car1, whose "BUY" then takes the focus, and A buys it.
    cat > "$script" <<'TXT'
0.3 key:down 1
0.4 key:down 0
0.6 pad1:a 1
0.7 pad1:a 0
0.9 pad1:a 1
1.0 pad1:a 0
1.2 pad1:a 1
1.3 pad1:a 0
TXT
    run
    dump
    check <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
assert s["Money"] == 50, s["Money"]
assert s["OwnedCars"][1] is True, s["OwnedCars"]
assert s["currentCar"] == 1, s["currentCar"]
print("ok")
PY
    ;;
damaged)
    printf '\x00\x01\x00\x00\x00\xff\xff\xffnot a save' > "$data/player.vx"
    cp "$data/player.vx" "$dir/original.vx"
    run
    cmp "$dir/original.vx" "$data/player.vx.bad"
    dump
    check <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
assert s["Money"] == 350, s
print("ok")
PY
    python3 - "$dir/out.json" <<'PY'
import json, sys
objects = json.load(open(sys.argv[1]))
label = next(o for o in objects if o["path"] == "/Canvas/SaveMessage")
assert label["activeInHierarchy"] is True, label
PY
    ;;
drag)
    # Pressed on the car and dragged 120 pixels right: "Mouse X" is 0.1 a pixel and rotSpeed 0.1,
    # so the turntable turns 1.2 degrees clockwise seen from above, about the world's up axis.
    cat > "$script" <<'TXT'
0.5 mouse:x 640
0.5 mouse:y 470
0.6 mouse:left 1
0.7 mouse:x 700
0.8 mouse:x 760
0.9 mouse:left 0
TXT
    run
    python3 - "$dir/out.json" <<'PY'
import json, sys
objects = {o["path"]: o for o in json.load(open(sys.argv[1]))}
x, y, z = objects["/Piattaforma"]["rotation"]
assert abs(x - 270) < 1e-3 and abs(z) < 1e-3 and abs(y - 358.8) < 1e-3, (x, y, z)
print("ok")
PY
    ;;
*)
    echo "unknown case $case" >&2
    exit 2
    ;;
esac
