#!/usr/bin/env bash
# Skids fill player one's nitro and "Fire3" spends it, in the DriveTest scene: after the skid (6 s)
# both rear-wheel gauges hold nitro and it is available; at 7 s the push has the car moving at
# 8 km/h or more faster than the same run without "Fire3" (which stands where the skid left it);
# at 10 s the boost has drained them and the two flame trails wait under the holder of detached
# trails.
set -euo pipefail
exe=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run() {  # script seconds dump
  "$exe" --headless --scene DriveTest --fixed-dt 0.02 --seed 1 --data-dir "$dir/data" \
    --input-script "$1" --seconds "$2" --dump-state "$3"
}
for seconds in 6 7 10; do run "$(dirname "$0")/nitro_drift.script" "$seconds" "$dir/at$seconds.json"; done
grep -v leftshift "$(dirname "$0")/nitro_drift.script" > "$dir/no_nitro.script"
run "$dir/no_nitro.script" 7 "$dir/plain7.json"
python3 - "$dir/at6.json" "$dir/at10.json" "$dir/at7.json" "$dir/plain7.json" <<'PY'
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
_, boosted, _ = state(sys.argv[3])
_, plain, _ = state(sys.argv[4])
assert plain["carspeed"] < 2, plain["carspeed"]
assert boosted["carspeed"] >= plain["carspeed"] + 8, (boosted["carspeed"], plain["carspeed"])
print("ok", gauges6, gauges10, "km/h at 7 s with nitro", boosted["carspeed"], "without", plain["carspeed"])
PY
