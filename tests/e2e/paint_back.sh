#!/usr/bin/env bash
# A look into the paint shop, left with B, in the scene HubTest with the game pad only.
#   paint_back.sh CARCOMBAT SAVETOOL
# Car1 owned and current in its own red body (0.8, 0.05, 0.05): open the car shop, "CUSTOMIZE"
# (Car1 has no add-ons, so "Paint" has the focus), "Paint", then B three times back to the hub.
# The save and the showroom car keep Car1's red: palette entry 0, on display in the paint shop and
# owned by every car, was never confirmed.
set -euo pipefail
. "$(dirname "$0")/profile.sh"
exe=$1
savetool=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
data="$dir/data"
mkdir -p "$data"

# The hub opens with the focus on "Start": down to "Garage", A opens the car shop on its "Right"
# arrow, down to "CUSTOMIZE" and A; the add-on shop opens with "Paint" focused, A opens the paint
# shop on entry 0. B leaves it, B the add-on shop, B the car shop.
cat > "$dir/look.txt" <<'TXT'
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
1.9 pad1:b 1
2.1 pad1:b 0
2.4 pad1:b 1
2.6 pad1:b 0
2.9 pad1:b 1
3.1 pad1:b 0
TXT

write_profile "$savetool" "$data/player.vx" Money=100 OwnedCars='[true, true, false]' currentCar=1

"$exe" --headless --scene HubTest --fixed-dt 0.02 --seed 1 --data-dir "$data" \
    --input-script "$dir/look.txt" --seconds 5 --dump-state "$dir/out.json"
"$savetool" dump "$data/player.vx" > "$dir/save.json"

python3 - "$dir/save.json" "$dir/out.json" <<'PY'
import json, sys
own = [0.8, 0.05, 0.05, 1]
def same(a, b): return len(a) == len(b) and all(abs(x - y) < 1e-6 for x, y in zip(a, b))

s = json.load(open(sys.argv[1]))
assert s["Money"] == 100, s["Money"]
assert s["currentCar"] == 1, s["currentCar"]
assert same(s["activeColors"][1], own), s["activeColors"]

objects = {o["path"]: o for o in json.load(open(sys.argv[2], encoding="utf-8"))}
assert objects["/Canvas/Selection Menu"]["activeSelf"] is True, "back in the hub"
for screen in ("Garage Menu", "Customization Menu", "Color Menu"):
    assert objects["/Canvas/" + screen]["activeSelf"] is False, screen
cars = [p for p in objects if p.startswith("/Piattaforma/Car") and p.count("/") == 2]
assert cars == ["/Piattaforma/Car1"], cars
body = objects["/Piattaforma/Car1/Carrozzeria/Carrozzeria"]
renderer = next(c for c in body["components"] if c["type"] == "MeshRenderer")["fields"]
assert same(renderer["drawnColors"][0], own), renderer["drawnColors"]
PY
echo ok
