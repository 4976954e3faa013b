#!/usr/bin/env bash
# Explosive barrels end to end in WeaponTest_Barrel (seed 10).
#   projectile: player one drives through "PU_Gun", stops and fires a short burst at the barrel
#               20 m ahead: a dump half a second later shows the barrel gone with its "BarrelFlash" and
#               "BarrelExplosion" out, and at 10 s Enemy0, 3 m from the barrel, is at 80 with no
#               killer, the oil barrel beside the crate untouched, the explosion gone.
#   armed:      player one rams the oil barrel slowly and backs off beyond 5 m. The contact arms it;
#               2.34 s later (and at most a frame per wait more: at 0.02 s frames each 0.28 s wait
#               ends in the first frame past it) the crate beside it is broken, and the car keeps
#               its health.
set -euo pipefail
exe=$1
mode=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run() {  # seconds dump input-script
  "$exe" --headless --scene WeaponTest_Barrel --fixed-dt 0.02 --seed 10 --data-dir "$dir/data" \
    --seconds "$1" --dump-state "$2" --input-script "$3"
}
case "$mode" in
projectile)
  printf '0.0 key:w 1\n1.6 key:w 0\n1.6 key:s 1\n2.6 key:s 0\n3.0 key:leftctrl 1\n3.2 key:leftctrl 0\n' \
    > "$dir/barrel.txt"
  run 3.6 "$dir/soon.json" "$dir/barrel.txt"
  run 10 "$dir/end.json" "$dir/barrel.txt"
  python3 - "$dir" <<'PY'
import json, os, sys
d = sys.argv[1]
def load(name): return {o["path"]: o for o in json.load(open(os.path.join(d, name)))}
def comp(obj, kind): return next((c["fields"] for c in obj["components"] if c["type"] == kind), None)
soon = load("soon.json")
assert "/Barrel" not in soon, "the bullets set the barrel off"
assert "/BarrelExplosion" in soon and "/BarrelFlash" in soon, [p for p in soon if p.count("/") == 1]
gun = comp(soon["/Car0/Carrozzeria"], "Shooter")
assert gun is not None, "the player holds the gun"
end = load("end.json")
assert "/Barrel" not in end and "/BarrelExplosion" not in end, "gone, and the explosion after 3 s"
enemy = comp(end["/Enemy0"], "EnemyHealth")
assert enemy["currentHealth"] == 80, ("the blast takes 20", enemy["currentHealth"])
assert enemy["uccisore"] is None, ("a barrel credits no kill", enemy["uccisore"])
oil = comp(end["/OilBarrel"], "ExplosionOilBarrel")
assert oil is not None and not oil["giaAttivato"], "a blast does not set off other barrels"
assert not comp(end["/Crate_Destructible"], "ObjectHitEffect")["morto"]
print("ok: barrel gone, Enemy0 at 80 with no killer")
PY
  ;;
armed)
  printf '0.0 key:w 1\n0.0 key:a 1\n0.8 key:a 0\n1.4 key:w 0\n1.9 key:s 1\n3.6 key:s 0\n3.6 key:space 1\n' \
    > "$dir/ram.txt"
  # The first frame in which the oil barrel is armed: the contact.
  contact=""
  for t in $(python3 -c "print(' '.join(f'{1.5 + 0.02 * i:.2f}' for i in range(51)))"); do
    run "$t" "$dir/probe.json" "$dir/ram.txt"
    if python3 - "$dir/probe.json" <<'PY'
import json, sys
objs = {o["path"]: o for o in json.load(open(sys.argv[1]))}
oil = next(c["fields"] for c in objs["/OilBarrel"]["components"] if c["type"] == "ExplosionOilBarrel")
sys.exit(0 if oil["giaAttivato"] else 1)
PY
    then contact=$t; break; fi
  done
  [[ -n "$contact" ]] || { echo "the car never armed the oil barrel"; exit 1; }
  run "$(python3 -c "print($contact + 0.1)")" "$dir/flash.json" "$dir/ram.txt"
  run "$(python3 -c "print($contact + 2.34 - 0.04)")" "$dir/before.json" "$dir/ram.txt"
  run "$(python3 -c "print($contact + 2.34 + 9 * 0.02 + 0.02)")" "$dir/after.json" "$dir/ram.txt"
  run 10 "$dir/end.json" "$dir/ram.txt"
  python3 - "$dir" "$contact" <<'PY'
import json, math, os, sys
d, contact = sys.argv[1], float(sys.argv[2])
def load(name): return {o["path"]: o for o in json.load(open(os.path.join(d, name)))}
def comp(obj, kind): return next((c["fields"] for c in obj["components"] if c["type"] == kind), None)
def crate(objs): return comp(objs["/Crate_Destructible"], "ObjectHitEffect")
def player(objs): return comp(objs["/Car0"], "Health")["health"]["currentVal"]
slots = comp(load("flash.json")["/OilBarrel/Lit"], "MeshRenderer")["drawnEmission"]
assert "_EMISSION" not in slots[0]["keywords"], slots
assert "_EMISSION" in slots[1]["keywords"], ("the oil barrel's second material flashes", slots)
assert all(abs(a - b) < 1e-6 for a, b in zip(slots[1]["_EmissionColor"], [0.9, 0.2, 0.2, 1])), slots
before = load("before.json")
assert "/OilBarrel" in before and not crate(before)["morto"], "not yet"
after = load("after.json")
assert "/OilBarrel" not in after, "the armed blast"
assert crate(after)["morto"], ("the crate within 5 m breaks", crate(after))
barrel = before["/OilBarrel"]["position"]
car = after["/Car0"]["position"]
assert math.dist(barrel, car) > 7, ("the car backed off beyond 5 m", barrel, car)
end = load("end.json")
assert player(end) == 100, ("the car keeps its health", player(end))
assert "/Barrel" in end, "the plain barrel 20 m off stays"
print("ok: armed at", contact, "s, the crate broken by", contact + 2.34 + 0.2, "s, the car at", player(end))
PY
  ;;
esac
