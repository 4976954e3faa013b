#!/usr/bin/env bash
# The add-on shop and the paint shop in the scene HubTest, run headless with the game pad only.
#   shops.sh CARCOMBAT SAVETOOL
# With 100 credits and Car0 owned and current: open the car shop, then "CUSTOMIZE", buy
# "Spoiler" (15 Cr), open "Paint", browse right to red, buy it (10 Cr) and leave with B twice.
# The save holds 75 credits, the Spoiler owned and switched on, red owned and Car0's colour; the
# showroom car, rebuilt by the car shop's return, shows the Spoiler and a red body.
set -euo pipefail
. "$(dirname "$0")/profile.sh"
exe=$1
savetool=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
data="$dir/data"
mkdir -p "$data"

# The hub opens with the focus on "Start": down to "Garage", A opens the car shop on its "Right"
# arrow, down to "CUSTOMIZE" and A. The add-on shop opens on "Spoiler" with "BUY" focused: A buys
# it and switches it on, the focus then on "REMOVE"; right to "Paint" and A. The paint shop's
# bumper checks come at once and every 0.15 s: RB is held across exactly one of them, stepping to
# red, whose "Buy" then has the focus; A buys and confirms it and returns to the add-on shop. B
# leaves it for the car shop, and B pressed again leaves the car shop for the hub.
cat > "$dir/custom.txt" <<'TXT'
0.3 key:down 1
0.4 key:down 0
0.6 pad1:a 1
0.7 pad1:a 0
0.9 key:down 1
1.0 key:down 0
1.2 pad1:a 1
1.3 pad1:a 0
1.5 pad1:a 1
1.6 pad1:a 0
1.8 key:right 1
1.9 key:right 0
2.1 pad1:a 1
2.2 pad1:a 0
2.32 pad1:rb 1
2.5 pad1:rb 0
2.7 pad1:a 1
2.8 pad1:a 0
3.1 pad1:b 1
3.3 pad1:b 0
3.6 pad1:b 1
3.8 pad1:b 0
TXT

write_profile "$savetool" "$data/player.vx" Money=100

"$exe" --headless --scene HubTest --fixed-dt 0.02 --seed 1 --data-dir "$data" \
    --input-script "$dir/custom.txt" --seconds 10 --dump-state "$dir/out.json"
"$savetool" dump "$data/player.vx" > "$dir/save.json"

python3 - "$dir/save.json" "$dir/out.json" <<'PY'
import json, sys
red = [0.8, 0.1, 0.1, 1]
def same(a, b): return len(a) == len(b) and all(abs(x - y) < 1e-6 for x, y in zip(a, b))

s = json.load(open(sys.argv[1]))
assert s["Money"] == 75, s["Money"]
assert s["OwnedAdd"] == [[True, False], [], [False, False, False]], s["OwnedAdd"]
assert s["actives"] == [[True, False], [], [False, False, False]], s["actives"]
assert s["OwnedColors"][0] == [True, True, False, False, False, False], s["OwnedColors"]
assert s["OwnedColors"][2] == [True, False, False, False, False, False], s["OwnedColors"]
assert same(s["activeColors"][0], red), s["activeColors"]

objects = {o["path"]: o for o in json.load(open(sys.argv[2], encoding="utf-8"))}
assert objects["/Canvas/Selection Menu"]["activeSelf"] is True, "back in the hub"
for screen in ("Garage Menu", "Customization Menu", "Color Menu"):
    assert objects["/Canvas/" + screen]["activeSelf"] is False, screen
cars = [p for p in objects if p.startswith("/Piattaforma/Car") and p.count("/") == 2]
assert cars == ["/Piattaforma/Car0"], cars
assert objects["/Piattaforma/Car0/Carrozzeria/Addons/Spoiler"]["activeSelf"] is True
assert objects["/Piattaforma/Car0/Carrozzeria/Addons/BullBar"]["activeSelf"] is False
body = objects["/Piattaforma/Car0/Carrozzeria/Carrozzeria"]
renderer = next(c for c in body["components"] if c["type"] == "MeshRenderer")["fields"]
assert same(renderer["drawnColors"][0], red), renderer["drawnColors"]
camera = objects["/MenuCamera"]
lens = next(c for c in camera["components"] if c["type"] == "Camera")["fields"]
assert lens["fieldOfView"] == 50, lens
assert same(camera["position"], [0, 2.2, -6]), camera["position"]
PY
echo ok
