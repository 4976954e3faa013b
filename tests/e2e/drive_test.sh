#!/usr/bin/env bash
# Drives player one's car in the DriveTest scene from an input script: "W" held for 6 s must take
# it forward at speed, and steering with the handbrake afterwards must leave skid trails.
set -euo pipefail
exe=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/forward.script" <<'SCRIPT'
0.0 key:w 1
SCRIPT
run() {
  "$exe" --headless --scene DriveTest --fixed-dt 0.02 --seed 1 --data-dir "$dir/data" \
    --input-script "$2" --seconds "$3" --dump-state "$dir/$1.json"
}
run forward "$dir/forward.script" 6
run drift "$(dirname "$0")/drive_drift.script" 7
python3 - "$dir/forward.json" "$dir/drift.json" <<'PY'
import json, sys
start_z = -80.0
def car(objects):
    root = next(o for o in objects if o["path"] == "/Car0")
    controller = next(c for c in root["components"] if c["type"] == "TevosCarController")
    return root, controller["fields"]
objects = json.load(open(sys.argv[1]))
root, fields = car(objects)
assert fields["carspeed"] > 80, fields["carspeed"]
assert root["position"][2] - start_z > 40, root["position"]
assert abs(root["position"][0]) < 2, root["position"]
assert fields["forward"] == 1 and fields["Control"] == 4, fields
objects = json.load(open(sys.argv[2]))
trails = [o["path"] for o in objects if o["path"].rsplit("/", 1)[-1] == "SkidTrail"]
assert trails, "no skid trail was left"
root, fields = car(objects)
assert fields["handbrake"] == 1 and fields["turn"] == 1, fields
print("ok", len(trails), "trails")
PY
