#!/usr/bin/env bash
# The power-ups end to end, one case per item.
#   armour: in WeaponTest_Power player one (at 60 of 100) holds "Left Ctrl" through the armour
#           10 m ahead, rams the wall twice under it (at about 4.6 s and 7.5 s), waits for the
#           armour to end and backs through the health pick-up behind the start. At both rams and
#           at 6 s the health is still 60 with the armour running, its icon on and the shield
#           bubble at the car; at 20 s the health is 100, the armour has left the body and
#           "NO-Powerup" shows.
set -euo pipefail
exe=$1
mode=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run() {  # scene seed seconds dump script
  "$exe" --headless --scene "$1" --fixed-dt 0.02 --seed "$2" --data-dir "$dir/data" --seconds "$3" \
    --dump-state "$4" --input-script "$5"
}
case "$mode" in
armour)
  cat > "$dir/armour.txt" <<'SCRIPT'
0.0 key:leftctrl 1
0.0 key:w 1
4.6 key:w 0
4.6 key:s 1
5.4 key:s 0
5.4 key:w 1
7.0 key:w 0
8.0 key:leftctrl 0
11.6 key:s 1
14.6 key:s 0
14.6 key:space 1
SCRIPT
  run WeaponTest_Power 9 4.6 "$dir/ram1.json" "$dir/armour.txt"
  run WeaponTest_Power 9 6 "$dir/at6.json" "$dir/armour.txt"
  run WeaponTest_Power 9 7.5 "$dir/ram2.json" "$dir/armour.txt"
  run WeaponTest_Power 9 20 "$dir/at20.json" "$dir/armour.txt"
  python3 - "$dir" <<'PY'
import json, math, os, sys
d = sys.argv[1]
def load(name):
    return {o["path"]: o for o in json.load(open(os.path.join(d, name)))}
def fields(obj, kind):
    return next((c["fields"] for c in obj["components"] if c["type"] == kind), None)
icons = "/_UI/Mask/WhiteCircle/PowerUp_Icons/"

at = load("at6.json")
car = at["/Car0"]
health = fields(car, "Health")["health"]["currentVal"]
armour = fields(at["/Car0/Carrozzeria"], "CorazzaPowerUP")
assert armour is not None, "no armour on the body at 6 s"
assert armour["shotted"] is True, ("the armour is not running", armour)
assert health == 60, ("the armour did not hold the health through the rams", health)
assert at[icons + "Shield"]["activeSelf"] and not at[icons + "NO-Powerup"]["activeSelf"], "icons at 6 s"
shields = [o for p, o in at.items() if p == "/FX_Shield"]
assert len(shields) == 1, ("one shield bubble", len(shields))
gap = math.dist(shields[0]["position"], car["position"])
assert gap < 0.5, ("the shield is not at the car", gap)

for ram in ("ram1.json", "ram2.json"):
    dump = load(ram)
    car = dump["/Car0"]
    assert car["position"][2] > -48.0, ("the car is not at the wall", ram, car["position"])
    assert fields(car, "Health")["health"]["currentVal"] == 60, ("a ram under the armour cost health", ram)

end = load("at20.json")
health = fields(end["/Car0"], "Health")["health"]["currentVal"]
assert health == 100, ("the health pick-up did not heal the car", health)
assert fields(end["/Car0/Carrozzeria"], "CorazzaPowerUP") is None, "the armour is still on the body"
assert fields(end["/Car0/Carrozzeria"], "PUManager")["funcPU"] is False, "the slot is still held"
assert end[icons + "NO-Powerup"]["activeSelf"] and not end[icons + "Shield"]["activeSelf"], "icons at 20 s"
assert "/PU_Health" not in end and "/FX_Shield" not in end, "pick-up or shield left over"
print("ok: 60 held under the armour through two rams, 100 after the health pick-up")
PY
  ;;
*)
  echo "usage: power_ups.sh EXE armour" >&2
  exit 2
  ;;
esac
