#!/usr/bin/env bash
# The dropped items end to end, one case per item.
#   oil:  in WeaponTest_Oil (seed 16) player one drives through the oil pick-up 10 m ahead and on,
#         pressing "Left Ctrl" three times (2 s, 3 s, 4 s); Enemy0 starts 15 m behind, chases and
#         runs into the first stain at about 3.6 s. At 4.6 s its EnemyCarControl is off and its
#         ConstantForce on with the relative torque (0, 5000, 0); at 8.6 s it drives again with
#         the force off, and the spent oil has left the player's body with "NO-Powerup" showing.
#   fire: in WeaponTest_Fire the same drive with one press at 2 s: the chasing enemy crosses the
#         one stain and is at 60 with no killer at 8 s (before it catches the player at the far
#         wall); at 12.2 s the stain is gone, 10 s after its drop, and the fire item still holds
#         its two other charges.
#   bowling: in WeaponTest_Bowling (seed 17) three presses (2 s, 2.6 s, 3.2 s) while driving on:
#            at 4 s three balls lie behind the car and the spent item has left the body; at 16 s,
#            more than 10 s after the last throw, none is left.
#   allycar: in WeaponTest_AllyCar (seed 17) one press at 2 s: a blue car appears at the player's
#            rear aim point and at 15 s it is a top-level "Ally" car driven by its AllyAI, several
#            metres from where it was made; the item has left the body and "NO-Powerup" shows.
set -euo pipefail
exe=$1
mode=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run() {  # scene seed seconds dump script
  "$exe" --headless --scene "$1" --fixed-dt 0.02 --seed "$2" --data-dir "$dir/data" --seconds "$3" \
    --dump-state "$4" --input-script "$5"
}
# Drives straight on, pressing "Left Ctrl" at each given second for 0.2 s.
drive_and_press() {
  printf '0.0 key:w 1\n'
  for t in "$@"; do
    printf '%s key:leftctrl 1\n%s key:leftctrl 0\n' "$t" "$(python3 -c "print($t + 0.2)")"
  done
}
case "$mode" in
oil)
  drive_and_press 2 3 4 > "$dir/oil.txt"
  run WeaponTest_Oil 16 4.6 "$dir/spin.json" "$dir/oil.txt"
  run WeaponTest_Oil 16 8.6 "$dir/back.json" "$dir/oil.txt"
  python3 - "$dir" <<'PY'
import json, os, sys
d = sys.argv[1]
def load(name):
    entries = json.load(open(os.path.join(d, name)))
    return entries, {o["path"]: o for o in entries}
def component(obj, kind):
    return next((c for c in obj["components"] if c["type"] == kind), None)
icons = "/_UI/Mask/WhiteCircle/PowerUp_Icons/"

entries, spin = load("spin.json")
stains = [o for o in entries if o["path"] == "/OilStain"]
assert len(stains) == 3, ("three stains behind the car", len(stains))
assert all(abs(s["position"][0]) < 0.5 for s in stains), "the stains are not on the car's line"
assert all(s["rotation"] == [0, 0, 0] for s in stains), "the stains are turned, not on the world's axes"
control = component(spin["/Enemy0"], "EnemyCarControl")
push = component(spin["/Enemy0"], "ConstantForce")
assert control["enabled"] is False, "Enemy0's control is on 1 s after it met the oil"
assert push["enabled"] is True and push["fields"]["relativeTorque"] == [0, 5000, 0], ("no spin", push)
assert component(spin["/Car0/Carrozzeria"], "OilPowerUp") is None, "the spent oil is still on the body"
assert spin[icons + "NO-Powerup"]["activeSelf"] and not spin[icons + "Oil"]["activeSelf"], "icons"

_, back = load("back.json")
control = component(back["/Enemy0"], "EnemyCarControl")
push = component(back["/Enemy0"], "ConstantForce")
assert control["enabled"] is True, "Enemy0 is not driving again after its spin"
assert push["enabled"] is False and push["fields"]["relativeTorque"] == [0, 0, 0], ("still spinning", push)
assert component(back["/Enemy0"], "EnemyAI")["enabled"] is True, "the driver was lost"
print("ok: Enemy0 spun at 4.6 s and drove on at 8.6 s")
PY
  ;;
fire)
  drive_and_press 2 > "$dir/fire.txt"
  run WeaponTest_Fire 16 8 "$dir/burn.json" "$dir/fire.txt"
  run WeaponTest_Fire 16 12.2 "$dir/end.json" "$dir/fire.txt"
  python3 - "$dir" <<'PY'
import json, os, sys
d = sys.argv[1]
def load(name):
    entries = json.load(open(os.path.join(d, name)))
    return entries, {o["path"]: o for o in entries}
def fields(obj, kind):
    return next((c["fields"] for c in obj["components"] if c["type"] == kind), None)

entries, burn = load("burn.json")
assert sum(1 for o in entries if o["path"] == "/FireStain") == 1, "one fire stain behind the car"
health = fields(burn["/Enemy0"], "EnemyHealth")
assert health["currentHealth"] == 60 and health["uccisore"] is None, ("one burn, no kill credit", health)

entries, end = load("end.json")
assert "/FireStain" not in end, "the fire stain outlived its 10 s"
fire = fields(end["/Car0/Carrozzeria"], "FirePowerUp")
assert fire is not None and fire["currentAmmo"] == 2, ("the fire item holds two more", fire)
assert fields(end["/_UI/Firebutton/Ammo"], "Text")["text"] == "2", "the count"
print("ok: one stain, the enemy at 60, the stain gone 10 s after its drop")
PY
  ;;
bowling)
  drive_and_press 2 2.6 3.2 > "$dir/bowling.txt"
  run WeaponTest_Bowling 17 4 "$dir/thrown.json" "$dir/bowling.txt"
  run WeaponTest_Bowling 17 16 "$dir/later.json" "$dir/bowling.txt"
  python3 - "$dir" <<'PY'
import json, os, sys
d = sys.argv[1]
def load(name):
    entries = json.load(open(os.path.join(d, name)))
    return entries, {o["path"]: o for o in entries}
def fields(obj, kind):
    return next((c["fields"] for c in obj["components"] if c["type"] == kind), None)
icons = "/_UI/Mask/WhiteCircle/PowerUp_Icons/"

entries, thrown = load("thrown.json")
car = thrown["/Car0"]["position"]
balls = [o["position"] for o in entries if o["path"] == "/BowlingBall"]
assert len(balls) == 3, ("three balls", len(balls))
assert all(b[2] < car[2] - 2.0 for b in balls), ("a ball is not behind the car", balls, car)
assert fields(thrown["/Car0/Carrozzeria"], "BowlingPowerUp") is None, "the spent ball item is still on the body"
assert thrown[icons + "NO-Powerup"]["activeSelf"] and not thrown[icons + "GiantBall"]["activeSelf"], "icons"

entries, later = load("later.json")
assert not [o for o in entries if o["path"] == "/BowlingBall"], "a ball outlived its 10 s"
print("ok: three balls behind the car at 4 s, none at 16 s")
PY
  ;;
allycar)
  drive_and_press 2 > "$dir/ally.txt"
  run WeaponTest_AllyCar 17 2.02 "$dir/made.json" "$dir/ally.txt"
  run WeaponTest_AllyCar 17 15 "$dir/out.json" "$dir/ally.txt"
  python3 - "$dir" <<'PY'
import json, math, os, sys
d = sys.argv[1]
def load(name):
    entries = json.load(open(os.path.join(d, name)))
    return entries, {o["path"]: o for o in entries}
def component(obj, kind):
    return next((c for c in obj["components"] if c["type"] == kind), None)
icons = "/_UI/Mask/WhiteCircle/PowerUp_Icons/"

def allies(entries):
    return [o for o in entries if o["path"].count("/") == 1 and o["tag"] == "Ally"]

entries, made = load("made.json")
new = allies(entries)
assert len(new) == 1, ("one ally car made", [o["path"] for o in new])
name = new[0]["path"]
assert name in ("/Ally0", "/Ally1"), name
born = new[0]["position"]
rear = made["/Car0/MirinoRear"]["position"]
assert math.dist(born, rear) < 0.5, ("not made at the rear aim point", born, rear)

entries, out = load("out.json")
cars = allies(entries)
assert [o["path"] for o in cars] == [name], ("the ally car is not still in the scene", [o["path"] for o in cars])
ally = cars[0]
driver = component(ally, "AllyAI")
assert driver is not None and driver["enabled"] is True, "the ally car has no driver at work"
moved = math.dist(ally["position"], born)
assert moved > 3.0, ("the ally car did not drive off", moved)
assert component(out["/Car0/Carrozzeria"], "AllyAIPowerUp") is None, "the item is still on the body"
assert out[icons + "NO-Powerup"]["activeSelf"] and not out[icons + "AllyCar"]["activeSelf"], "icons"
print("ok:", name[1:], "made at the rear aim point, driving", round(moved, 1), "m from there at 15 s")
PY
  ;;
*)
  echo "usage: dropped_items.sh EXE oil|fire|bowling|allycar" >&2
  exit 2
  ;;
esac
