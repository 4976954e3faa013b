#!/usr/bin/env bash
# The level props end to end in DriveTest_Props (seed 7).
#   crate:  player one drives at full throttle into the crate 120 m ahead (past 100 km/h by then).
#           A dump just after the hit shows it broken (morto, its look and colliders off) with one
#           "Debris_Crate" where it stood and 1.5 off the player; at 20 s it is whole again, its
#           colliders on and its scale grown back to just past 0.99.
#   door:   at 20 s the garage door has opened for Enemy0, which stopped in its trigger: the door
#           is held open at the clip's event (its animator off, the panel up); and the tornado
#           has wandered within 30 m of its start on x and on z.
#   bridge: the bridge's random wait and gone time are read from an early dump; a dump inside the
#           gone time shows its renderer and collider off and the water shown, one after it shows
#           them on again and the water hidden.
set -euo pipefail
exe=$1
mode=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run() {  # seconds dump [input script]
  local extra=()
  if [[ $# -ge 3 ]]; then extra=(--input-script "$3"); fi
  "$exe" --headless --scene DriveTest_Props --fixed-dt 0.02 --seed 7 --data-dir "$dir/data" \
    --seconds "$1" --dump-state "$2" "${extra[@]}"
}
# Full throttle into the crate, then the foot brake and the handbrake to stop short of the north wall.
printf '0.0 key:w 1\n7.5 key:w 0\n7.5 key:s 1\n7.5 key:space 1\n' > "$dir/ram.txt"
case "$mode" in
crate)
  # The car reaches the crate's trigger a little after 7.2 s; 7.6 s is just after the hit.
  run 7.2 "$dir/before.json" "$dir/ram.txt"
  run 7.6 "$dir/hit.json" "$dir/ram.txt"
  run 20 "$dir/end.json" "$dir/ram.txt"
  python3 - "$dir" <<'PY'
import json, os, sys
d = sys.argv[1]
def load(name): return {o["path"]: o for o in json.load(open(os.path.join(d, name)))}
def comp(obj, kind): return next((c for c in obj["components"] if c["type"] == kind), None)
def crate_state(objs):
    crate = objs["/Crate_Destructible"]
    prop = comp(crate, "ObjectHitEffect")["fields"]
    colliders = [c["enabled"] for path, o in objs.items() if path.startswith("/Crate_Destructible")
                 for c in o["components"] if c["type"] == "BoxCollider"]
    look = comp(objs["/Crate_Destructible/Model"], "MeshRenderer")["enabled"]
    return prop, colliders, look, crate["scale"]
def debris(objs): return [p for p in objs if p == "/Debris_Crate"]
def player(objs): return comp(objs["/Car0"], "Health")["fields"]["health"]["currentVal"]

before = load("before.json")
prop, colliders, look, _ = crate_state(before)
assert prop["currentHealth"] == 100 and not prop["morto"], ("hit too early", prop)
speed = comp(before["/Car0"], "TevosCarController")["fields"]["carspeed"]
assert speed >= 100, ("the car is not at 100 km/h yet", speed)

hit = load("hit.json")
prop, colliders, look, _ = crate_state(hit)
assert prop["morto"] and prop["hasExploded"], ("not broken", prop)
assert prop["currentHealth"] <= 0, prop
assert colliders == [False, False] and not look, ("colliders or look still on", colliders, look)
assert len(debris(hit)) == 1, ("one debris copy", debris(hit))
assert abs(player(hit) - 98.5) < 1e-4, ("the player loses 1.5", player(hit))

end = load("end.json")
prop, colliders, look, scale = crate_state(end)
assert not prop["morto"] and prop["currentHealth"] == 100 and prop["respawning"], prop
assert colliders == [True, True] and look, (colliders, look)
assert 0.99 < scale[1] < 0.995 and abs(scale[0] - scale[1]) < 1e-6, ("scale", scale)
assert not debris(end), "the debris is gone after 3 s"
print("ok: broken at", speed, "km/h, whole again at scale", scale[1])
PY
  ;;
door)
  run 20 "$dir/end.json"
  python3 - "$dir" <<'PY'
import json, os, sys
objs = {o["path"]: o for o in json.load(open(os.path.join(sys.argv[1], "end.json")))}
def comp(obj, kind): return next((c for c in obj["components"] if c["type"] == kind), None)
door = objs["/GarageDoor"]
animator = comp(door, "Animator")
assert animator["fields"]["currentState"] == "Door_Open", animator["fields"]["currentState"]
assert not animator["enabled"], "the clip's event holds the door"
assert abs(animator["fields"]["stateTime"] - 1.2) < 1e-3, animator["fields"]["stateTime"]
panel = objs["/GarageDoor/Panel"]
assert abs(panel["position"][1] - 4.8) < 1e-3 and abs(panel["scale"][1] - 0.08) < 1e-3, ("rolled up", panel)
enemy = objs["/Enemy0"]["position"]
assert -39.5 < enemy[2] < -30.5, ("Enemy0 stopped in the trigger", enemy)
start = (45.0, -30.0)
tornado = objs["/Tornado"]["position"]
assert abs(tornado[0] - start[0]) <= 30 and abs(tornado[2] - start[1]) <= 30, tornado
assert (tornado[0], tornado[2]) != start, "the tornado moves"
print("ok: door held open for Enemy0, tornado at", tornado)
PY
  ;;
bridge)
  run 1 "$dir/start.json"
  read -r wait gone < <(python3 - "$dir/start.json" <<'PY'
import json, sys
objs = {o["path"]: o for o in json.load(open(sys.argv[1]))}
f = next(c["fields"] for c in objs["/DissolveBridge"]["components"] if c["type"] == "Dissolve")
print(int(f["secondiRandom"]), int(f["secondiRipristinoRandom"]))
PY
)
  # The warning lasts 4 s and the dissolve out 20 steps (at 0.02 s frames a 0.05 s step takes 0.06).
  inside=$(python3 -c "print($wait + 4 + 1.2 + $gone / 2)")
  after=$(python3 -c "print($wait + 4 + 1.2 + $gone + 1.2 + 1.3 + 1.0)")
  run "$inside" "$dir/gone.json"
  run "$after" "$dir/back.json"
  python3 - "$dir" "$wait" "$gone" <<'PY'
import json, os, sys
d, wait, gone = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
assert 30 <= wait <= 179 and 5 <= gone <= 19, (wait, gone)
def state(name):
    objs = {o["path"]: o for o in json.load(open(os.path.join(d, name)))}
    kinds = {c["type"]: c for c in objs["/DissolveBridge"]["components"]}
    water = next(c for c in objs["/DissolveBridge/Water"]["components"] if c["type"] == "MeshRenderer")
    return kinds["MeshRenderer"]["enabled"], kinds["BoxCollider"]["enabled"], water["enabled"], kinds["Dissolve"]["fields"]
shown, solid, water, f = state("gone.json")
assert not shown and not solid and water, ("inside the gone time", shown, solid, water)
shown, solid, water, f = state("back.json")
assert shown and solid and not water, ("after the gone time", shown, solid, water)
assert not f["attivato"] and not f["terminato"], f
print("ok: gone after", wait, "s for", gone, "s, then back")
PY
  ;;
esac
