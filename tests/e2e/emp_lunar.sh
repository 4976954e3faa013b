#!/usr/bin/env bash
# The EMP and the lunar gravity end to end, one case per run.
#   emp:       in WeaponTest_EMP (seed 12) player one drives through the EMP pick-up 10 m ahead,
#              stops and presses "Left Ctrl" at 4 s while Enemy0 and Enemy1 drive at it. At 9 s
#              both have their EnemyAI and EnemyCarControl switched off under "Sky_EMP"; at 16 s
#              both are on again under "Sky_Arena" and "NO-Powerup" shows.
#   lunar:     the same drive in WeaponTest_Lunar: the gravity is (0, -1.62, 0) under "Sky_Moon" at
#              9 s, and (0, -9.81, 0) under "Sky_Arena" at 16 s, with the car's push switched off.
#   emp_enemy: in DeathMatchTest_EMP (seed 3; its spawner offers only the EMP, every 2 s) the first
#              enemy EMP is found by sampling the sky every 2 s; the item's countdown gives the time
#              of its use. 5 s after the use the player's TevosCarController and EngineSound are off
#              and every blue car's AllyAI and EnemyCarControl; 11 s after it all are on again.
set -euo pipefail
exe=$1
mode=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run() {  # scene seed seconds dump [script]
  local extra=()
  if [[ $# -ge 5 ]]; then extra=(--input-script "$5"); fi
  "$exe" --headless --scene "$1" --fixed-dt 0.02 --seed "$2" --data-dir "$dir/data" --seconds "$3" \
    --dump-state "$4" "${extra[@]}"
}
# Through the pick-up, a stop, and one press at 4 s.
printf '0.0 key:w 1\n1.6 key:w 0\n1.6 key:s 1\n2.6 key:s 0\n4.0 key:leftctrl 1\n4.2 key:leftctrl 0\n' \
  > "$dir/use.txt"
case "$mode" in
emp | lunar)
  scene=WeaponTest_EMP
  if [[ $mode == lunar ]]; then scene=WeaponTest_Lunar; fi
  run "$scene" 12 9 "$dir/during.json" "$dir/use.txt"
  run "$scene" 12 16 "$dir/after.json" "$dir/use.txt"
  python3 - "$dir" "$mode" <<'PY'
import json, os, sys
d, mode = sys.argv[1], sys.argv[2]
def load(name):
    return {o["path"]: o for o in json.load(open(os.path.join(d, name)))}
def component(obj, kind):
    return next((c for c in obj["components"] if c["type"] == kind), None)
icons = "/_UI/Mask/WhiteCircle/PowerUp_Icons/"
item = "PowerUPEMP" if mode == "emp" else "PowerUPLunarGravity"

during, after = load("during.json"), load("after.json")
assert component(during["/Car0/Carrozzeria"], item)["fields"]["shotted"] is True, "the effect is not running at 9 s"
if mode == "emp":
    assert during[""]["world"]["sky"] == "Sky_EMP", during[""]["world"]
    for enemy in ("/Enemy0", "/Enemy1"):
        for kind in ("EnemyAI", "EnemyCarControl"):
            assert component(during[enemy], kind)["enabled"] is False, (enemy, kind, "not stalled at 9 s")
            assert component(after[enemy], kind)["enabled"] is True, (enemy, kind, "still stalled at 16 s")
else:
    assert during[""]["world"] == {"sky": "Sky_Moon", "gravity": [0, -1.62, 0]}, during[""]["world"]
    assert after[""]["world"]["gravity"] == [0, -9.81, 0], after[""]["world"]
    push = component(after["/Car0"], "ConstantForce")
    assert push["enabled"] is False and push["fields"]["force"] == [0, 0, 0], ("the push is left on", push)
assert after[""]["world"]["sky"] == "Sky_Arena", after[""]["world"]
assert component(after["/Car0/Carrozzeria"], item) is None, "the item is still on the body at 16 s"
assert after[icons + "NO-Powerup"]["activeSelf"], "NO-Powerup is not showing at 16 s"
print("ok:", mode, during[""]["world"], "->", after[""]["world"])
PY
  ;;
emp_enemy)
  use=""
  for t in $(seq 4 2 40); do
    run DeathMatchTest_EMP 3 "$t" "$dir/probe.json"
    use=$(python3 - "$dir/probe.json" "$t" <<'PY'
import json, sys
entries = json.load(open(sys.argv[1]))
if entries[0]["world"]["sky"] == "Sky_EMP":
    item = next(c for o in entries for c in o["components"] if c["type"] == "PowerUPEMPEnemyAI")
    print(round(float(sys.argv[2]) - (10.0 - item["fields"]["countDown"]), 2))
PY
    )
    if [[ -n $use ]]; then break; fi
  done
  [[ -n $use ]] || { echo "no enemy used an EMP in 40 s" >&2; exit 1; }
  echo "an enemy used its EMP at $use s"
  run DeathMatchTest_EMP 3 "$(python3 -c "print($use + 5)")" "$dir/during.json"
  run DeathMatchTest_EMP 3 "$(python3 -c "print($use + 11)")" "$dir/after.json"
  python3 - "$dir" <<'PY'
import json, os, sys
d = sys.argv[1]
def load(name):
    return json.load(open(os.path.join(d, name)))
def component(obj, kind):
    return next((c for c in obj["components"] if c["type"] == kind), None)
for name, stalled in (("during.json", True), ("after.json", False)):
    entries = load(name)
    objects = {o["path"]: o for o in entries}
    car = objects["/Car0"]
    for kind in ("TevosCarController", "EngineSound"):
        assert component(car, kind)["enabled"] is not stalled, (name, kind)
    allies = [o for o in entries if o["path"].count("/") == 1 and o["tag"] == "Ally" and o["activeSelf"]]
    assert allies, (name, "no blue car in play")
    for ally in allies:
        for kind in ("AllyAI", "EnemyCarControl"):
            assert component(ally, kind)["enabled"] is not stalled, (name, ally["path"], kind)
    assert entries[0]["world"]["sky"] == ("Sky_EMP" if stalled else "Sky_Arena"), (name, entries[0]["world"])
print("ok: the player and the blue cars stalled 5 s after the enemy's use and back 11 s after it")
PY
  ;;
*)
  echo "usage: emp_lunar.sh EXE emp|lunar|emp_enemy" >&2
  exit 2
  ;;
esac
