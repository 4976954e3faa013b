#!/usr/bin/env bash
# The two-player setup from the real menu scene into a split-screen match, headless.
#   two_players.sh CARCOMBAT SAVETOOL MODE
# survival:   "2 PLAYERS", "P2Car", pad 2's RB twice (to car 2), pad 1's A confirms, "Start": the dump
#             is of "Desert_MP", player one's car at "PlayerSpawn" with the game pad, player two's
#             car 2 at "PlayerSpawn2" with its controller on; the player save is unchanged.
# deathmatch: the same with "Mode" and "DeathMatch" on the way: "Desert_MP_DeathMatch" with both
#             cars drawn in the deathmatch blue.
set -euo pipefail
. "$(dirname "$0")/profile.sh"
exe=$1
savetool=$2
mode=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
data="$dir/data"
mkdir -p "$data"
write_profile "$savetool" "$data/player.vx"

# The main menu shows at 1 s. Clicks at the centres of the buttons on the 1280x720 screen.
click() {
    printf '%s mouse:x %s\n%s mouse:y %s\n%s mouse:left 1\n%s mouse:left 0\n' "$1" "$2" "$1" "$3" "$1" "$4"
}
{
    click 1.5 180 230 1.6       # "2 PLAYERS"
    click 2.0 190 320 2.1       # "P2Car"
    printf '2.5 pad2:rb 1\n2.64 pad2:rb 0\n2.9 pad2:rb 1\n3.04 pad2:rb 0\n'
    printf '3.5 pad1:a 1\n3.6 pad1:a 0\n'   # "CONFIRM" has the focus
    if [ "$mode" = deathmatch ]; then
        click 4.0 190 470 4.1   # "Mode"
        click 4.5 640 420 4.6   # "DeathMatch"
    fi
    click 5.0 190 170 5.1       # "Start"
} > "$dir/two-players.txt"
# The hub's start-up writes the profile back in its own layout; what the launch must leave alone
# is the save as that start-up left it.
"$exe" --headless --scene "Main Menù_NEW" --fixed-dt 0.02 --seed 2 --data-dir "$data" --seconds 1.2
cp "$data/player.vx" "$dir/before.vx"
"$exe" --headless --scene "Main Menù_NEW" --fixed-dt 0.02 --seed 2 --data-dir "$data" \
    --input-script "$dir/two-players.txt" --seconds 10 --dump-state "$dir/out.json"
cmp "$dir/before.vx" "$data/player.vx"
python3 - "$dir/out.json" "$mode" <<'PY'
import json, sys
objects = {o["path"]: o for o in json.load(open(sys.argv[1], encoding="utf-8"))}
mode = sys.argv[2]
manager_type = "MP_RaceManager" if mode == "survival" else "MP_RaceManager_DeathMatch"
manager = next((c for c in objects["/RaceManager"]["components"] if c["type"] == manager_type), None)
assert manager is not None, [c["type"] for c in objects["/RaceManager"]["components"]]
def top(tag):
    cars = [o for o in objects.values() if o["tag"] == tag and o["path"].count("/") == 1]
    assert len(cars) == 1, (tag, [o["path"] for o in cars])
    return cars[0]
def component(o, kind):
    return next(c for c in o["components"] if c["type"] == kind)
def near(a, b):
    return (a[0] - b[0]) ** 2 + (a[2] - b[2]) ** 2 < 4.0
car1, car2 = top("Player"), top("Player2")
assert car2["path"].startswith("/Car2_P2"), car2["path"]
assert component(car2, "P2_TevosCarController")["enabled"] is True
if mode == "survival":
    assert near(car1["position"], objects["/PlayerSpawn"]["position"]), car1["position"]
    assert near(car2["position"], objects["/PlayerSpawn2"]["position"]), car2["position"]
    assert component(car1, "TevosCarController")["fields"]["Control"] == 4
else:
    blue = [0.1, 0.3, 0.9, 1]
    for car in (car1, car2):
        body = objects[car["path"] + "/Carrozzeria/Carrozzeria"]
        drawn = component(body, "MeshRenderer")["fields"]["drawnColors"]
        assert any(all(abs(x - y) < 1e-4 for x, y in zip(c, blue)) for c in drawn), (car["path"], drawn)
PY
echo ok
