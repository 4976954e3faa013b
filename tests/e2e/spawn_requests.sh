#!/usr/bin/env bash
# A scripted scene asks two spawn points for cars; the dump must show an enemy at the first point
# and a boss at the second, with the second point's door hidden.
set -euo pipefail
exe=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$exe" --headless --scene Dev_Spawn --fixed-dt 0.02 --seed 5 --seconds 1.3 --data-dir "$dir" --dump-state "$dir/dump.json"
python3 - "$dir/dump.json" <<'PY'
import json, sys
objects = json.load(open(sys.argv[1]))
roots = [o for o in objects if o["path"].count("/") == 1]
cars = [o for o in roots if o["tag"] == "Enemy"]
assert len(cars) == 2, [c["path"] for c in cars]
enemy = next(c for c in cars if c["path"] != "/Boss0")
boss = next(c for c in cars if c["path"] == "/Boss0")
point1 = next(o for o in objects if o["path"] == "/SpawnPoint_1/Point")
point2 = next(o for o in objects if o["path"] == "/SpawnPoint_2/Point")
# The cars are real cars and this scene has no ground: they fall, so only the ground-plane
# position tells where they were delivered.
# The cars are live (they settle on the ground and their drivers may set off): compare on the
# ground plane, with room for their first moments.
def near(a, b): return ((a[0] - b[0]) ** 2 + (a[2] - b[2]) ** 2) ** 0.5 < 3.0
assert near(enemy["position"], point1["position"]), (enemy["position"], point1["position"])
assert near(boss["position"], point2["position"]), (boss["position"], point2["position"])
door = next(o for o in objects if o["path"] == "/SpawnPoint_2/Door")
assert door["activeSelf"] is False, "the door is hidden for 6 s"
print("ok")
PY
