#!/usr/bin/env bash
# The second pad drives player two's car in the split-screen DriveTest_MP scene; player one's car,
# with no input, stays where it was placed.
set -euo pipefail
exe=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/pad2.script" <<'SCRIPT'
0.0 pad2:lefty -1
SCRIPT
"$exe" --headless --scene DriveTest_MP --fixed-dt 0.02 --seed 1 --data-dir "$dir/data" \
  --input-script "$dir/pad2.script" --seconds 4 --dump-state "$dir/dump.json"
python3 - "$dir/dump.json" <<'PY'
import json, sys
objects = json.load(open(sys.argv[1]))
def car(path, controller):
    root = next(o for o in objects if o["path"] == path)
    return root, next(c for c in root["components"] if c["type"] == controller)["fields"]
two, fields2 = car("/Car0_P2", "P2_TevosCarController")
one, fields1 = car("/Car0", "TevosCarController")
assert fields2["carspeed"] > 50, fields2["carspeed"]
assert two["position"][2] - (-80.0) > 30, two["position"]
assert fields1["carspeed"] < 1 and abs(one["position"][2] - (-80.0)) < 0.5, (fields1["carspeed"], one["position"])
cameras = {o["tag"]: o for o in objects if o["tag"] in ("MainCamera", "MainCameraP2")}
rect = lambda o: next(c for c in o["components"] if c["type"] == "Camera")["fields"]["rect"]
assert rect(cameras["MainCamera"]) == [0, 0.5, 1, 1] and rect(cameras["MainCameraP2"]) == [0, -0.5, 1, 1]
print("ok")
PY
