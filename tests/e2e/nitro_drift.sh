#!/usr/bin/env bash
# Skids fill player one's nitro and "Fire3" spends it, in the DriveTest scene: after the skid (6 s)
# both rear-wheel gauges hold nitro and it is available; at 10 s the boost has drained them and the
# two flame trails wait under the holder of detached trails.
set -euo pipefail
exe=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for seconds in 6 10; do
  "$exe" --headless --scene DriveTest --fixed-dt 0.02 --seed 1 --data-dir "$dir/data" \
    --input-script "$(dirname "$0")/nitro_drift.script" --seconds "$seconds" --dump-state "$dir/at$seconds.json"
done
python3 - "$dir/at6.json" "$dir/at10.json" <<'PY'
import json, sys
def state(path):
    objects = json.load(open(path))
    def fields(obj_path, kind):
        obj = next(o for o in objects if o["path"] == obj_path)
        return next(c for c in obj["components"] if c["type"] == kind)["fields"]
    gauges = [fields("/Car0/Wheel Collider/" + w, "NitroSystem")["nitro"]["currentVal"] for w in ("RL", "RR")]
    car = fields("/Car0", "TevosCarController")
    trails = [o["path"].rsplit("/", 1)[0] for o in objects if o["path"].rsplit("/", 1)[-1] == "NitroTrail"]
    return gauges, car, trails
gauges6, car6, _ = state(sys.argv[1])
assert all(g > 0 for g in gauges6), gauges6
assert car6["isNitroOn"] is True, car6["isNitroOn"]
gauges10, car10, trails10 = state(sys.argv[2])
assert all(g10 < g6 for g6, g10 in zip(gauges6, gauges10)), (gauges6, gauges10)
assert trails10 == ["/Nitro Trails - Detached"] * 2, trails10
print("ok", gauges6, gauges10)
PY
