#!/usr/bin/env bash
# Car health end to end.
#   ram:   in AITest_Ram player one holds "W" for 4 s into a standing enemy 40 m ahead. The player
#          never loses health (only the rammer's speed counts, and the enemy stands still); the
#          enemy is either knocked below 100 with the player as its killer, or destroyed, leaving
#          its wreck for a while. A crate pushed off the arena is taken out by the fall-out check.
#   chase: in AITest the computer drivers chase the standing player for 30 s and ram it.
set -euo pipefail
exe=$1
mode=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run() {  # scene seconds dump [input script]
  local extra=()
  if [[ $# -ge 4 ]]; then extra=(--input-script "$4"); fi
  "$exe" --headless --scene "$1" --fixed-dt 0.02 --seed 1 --data-dir "$dir/data" --seconds "$2" \
    --dump-state "$3" "${extra[@]}"
}
case "$mode" in
ram)
  printf '0.0 key:w 1\n4.0 key:w 0\n' > "$dir/ram.txt"
  # The full run, then dumps every half second to follow the hit and what it leaves.
  run AITest_Ram 8 "$dir/out.json" "$dir/ram.txt"
  "$exe" --headless --scene AITest_Ram --fixed-dt 0.02 --seed 1 --data-dir "$dir/data" --seconds 9.5 \
    --input-script "$dir/ram.txt" --dump-state "$dir/at.json" \
    --dump-at 2.5,3,3.5,4,4.5,5,5.5,6,6.5,7,7.5,8,8.5,9,9.5
  python3 - "$dir" <<'PY'
import json, os, sys
d = sys.argv[1]
def load(name):
    return {o["path"]: o for o in json.load(open(os.path.join(d, name)))}
def fields(obj, kind):
    return next(c["fields"] for c in obj["components"] if c["type"] == kind)
out = load("out.json")
assert fields(out["/Car0"], "Health")["health"]["currentVal"] == 100, "the player lost health"
assert out["/FallingCrate"]["activeSelf"] is False, "the fallen crate is still in the match"
times = [2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6, 6.5, 7, 7.5, 8, 8.5, 9]
hit = gone = None
for t in times:
    dump = load(f"at_{t:g}.json")
    assert fields(dump["/Car0"], "Health")["health"]["currentVal"] == 100, ("the player lost health", t)
    enemy = dump.get("/Enemy0")
    if enemy is None:
        if gone is None:
            gone = t
            assert "/CarWreck" in dump, ("no wreck where the enemy was destroyed", t)
        continue
    health = fields(enemy, "EnemyHealth")
    if health["currentHealth"] < 100:
        hit = hit or t
        assert health["uccisore"] == "/Car0", ("the kill credit is not the player's", health)
assert hit is not None or gone is not None, "the ram never hurt the enemy"
if gone is not None:
    # Destroyed at most half a second before `gone`: one second after the hit its wreck stands.
    later = load(f"at_{gone + 0.5:g}.json")
    assert "/CarWreck" in later and "/Enemy0" not in later, "the wreck went too soon"
    print("ok: enemy hit by", hit, "s and destroyed by", gone, "s")
else:
    enemy = fields(out["/Enemy0"], "EnemyHealth")
    assert enemy["currentHealth"] < 100 and enemy["uccisore"] == "/Car0", enemy
    print("ok: enemy at", enemy["currentHealth"])
PY
  ;;
chase)
  run AITest 30 "$dir/out.json"
  python3 - "$dir/out.json" <<'PY'
import json, sys
objects = {o["path"]: o for o in json.load(open(sys.argv[1]))}
health = next(c["fields"] for c in objects["/Car0"]["components"] if c["type"] == "Health")
value = health["health"]["currentVal"]
assert value < 100, value
label = next(c["fields"] for c in objects["/_UI/Mask/HealthText"]["components"] if c["type"] == "Text")
assert label["text"] == f"HP:{int(value)}", (label, value)
print("ok: player health", value)
PY
  ;;
*)
  echo "usage: car_health.sh EXE ram|chase" >&2
  exit 2
  ;;
esac
