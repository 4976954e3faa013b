#!/usr/bin/env bash
# The combat drivers in the real executable, headless and deterministic.
#   chase: in "AITest" the enemies pick their targets and one of them reaches the player car, which
#          nobody drives; a second run with the same seed gives the same dump.
#   loop:  in "AITest_Loop" the enemies alone walk the waypoint loop at about the path speed.
#   parked: in "AITest_Parked" an enemy chasing the player's car has a parked car in its way: its
#          obstacle rays count the parked car (avoid above 0) while it slows and steers away, and it
#          gets past without shoving the parked car.
set -euo pipefail
exe=$1
mode=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
: > "$dir/none.txt"  # an input script with no input at all
run() {  # scene seconds dump
  mkdir -p "$dir/data"
  "$exe" --headless --scene "$1" --fixed-dt 0.02 --seed 2 --input-script "$dir/none.txt" --seconds "$2" \
    --data-dir "$dir/data" --dump-state "$3"
}
# One run of scene that ends at the last given time and leaves PREFIX<T>.json at each time T, the
# state a run of --seconds T would end with.
run_at() {  # scene prefix time...
  local scene=$1 prefix=$2
  shift 2
  local list
  list=$(IFS=,; echo "$*")
  mkdir -p "$dir/data"
  "$exe" --headless --scene "$scene" --fixed-dt 0.02 --seed 2 --input-script "$dir/none.txt" \
    --seconds "${*: -1}" --data-dir "$dir/data" --dump-state "$dir/run_at.json" --dump-at "$list"
  for t in "$@"; do mv "$dir/run_at_$t.json" "$prefix$t.json"; done
}
case "$mode" in
chase)
  # Rams hurt the enemies (by the speed of the car that hits them), so one of them may be gone
  # before the end: every enemy there has its target at every sample (unless it is stuck: past
  # its no-movement countdown an unstick routine starts, and drops the target, on every step), and
  # one of them reaches the player car at some sample.
  run_at AITest "$dir/at" 5 10 15 20 25 30
  run AITest 30 "$dir/again.json"
  cmp "$dir/at30.json" "$dir/again.json"
  python3 - "$dir" <<'PY'
import json, math, os, sys
nearest = []
for t in (5, 10, 15, 20, 25, 30):
    objects = json.load(open(os.path.join(sys.argv[1], f"at{t}.json")))
    roots = {o["path"]: o for o in objects if o["path"].count("/") == 1}
    player = roots["/Car0"]
    enemies = [o for o in roots.values() if o["tag"] == "Enemy"]
    assert enemies, ("no enemy left", t)
    for e in enemies:
        driver = next(c["fields"] for c in e["components"] if c["type"] == "EnemyAI")
        stuck = driver["NoMoveCountDown"] <= 0  # an unstick routine starts on every step
        assert driver["nemico"] is not None or stuck, (e["path"], t)
    nearest.append(min(math.dist(e["position"], player["position"]) for e in enemies))
assert min(nearest) < 6.0, nearest
print("nearest enemy to the player car at 5 s steps:", ["%.1f" % d for d in nearest])
PY
  ;;
loop)
  run_at AITest_Loop "$dir/loop" 20 24 28
  python3 - "$dir"/loop20.json "$dir"/loop24.json "$dir"/loop28.json <<'PY'
import json, sys
dumps = [json.load(open(p)) for p in sys.argv[1:]]
def drivers(objects):
    out = {}
    for o in objects:
        if o["path"].count("/") != 1 or o["tag"] != "Enemy":
            continue
        comps = {c["type"]: c["fields"] for c in o["components"]}
        out[o["path"]] = (comps["EnemyAI"], comps["EnemyCarControl"])
    return out
samples = [drivers(d) for d in dumps]
assert len(samples[0]) == 2, list(samples[0])
for name in samples[0]:
    path = [s[name][0]["currentPath"] for s in samples]
    speed = [s[name][1]["carspeed"] for s in samples]
    assert all(s[name][0]["nemico"] is None for s in samples), name
    steps = [(b - a) % 32 for a, b in zip(path, path[1:])]
    assert all(2 <= k <= 5 for k in steps), (name, path)   # 4 s at 30 km/h: about 33 m of loop
    assert all(25.0 < v < 33.0 for v in speed), (name, speed)
    print(name, "currentPath", path, "km/h", ["%.1f" % v for v in speed])
PY
  ;;
parked)
  run_at AITest_Parked "$dir/parked" 2.0 2.2 2.4 2.6 2.8 3.0 4.5
  python3 - "$dir" <<'PY'
import json, math, os, sys
avoiding = []
for t in ("2.0", "2.2", "2.4", "2.6", "2.8", "3.0", "4.5"):
    roots = {o["path"]: o for o in json.load(open(os.path.join(sys.argv[1], f"parked{t}.json")))}
    enemy, parked = roots["/Enemy0"], roots["/Parked"]
    comps = {c["type"]: c["fields"] for c in enemy["components"]}
    driver, model = comps["EnemyAI"], comps["EnemyCarControl"]
    if driver["avoid"] > 0 and model["forward"] in (0.3, -1.0) and abs(model["turn"]) >= 0.5:
        avoiding.append((t, driver["avoid"], model["forward"], model["turn"]))
assert avoiding, "the enemy never avoided the parked car"
assert enemy["position"][2] > parked["position"][2] + 1, (enemy["position"], parked["position"])
assert math.dist(parked["position"], [0, parked["position"][1], -65]) < 0.5, parked["position"]
print("avoiding at (s, avoid, forward, turn):", avoiding, "- past it at 4.5 s:", enemy["position"])
PY
  ;;
*)
  echo "unknown mode $mode" >&2
  exit 2
  ;;
esac
