#!/usr/bin/env bash
# Player one's car reverses over the two boost pads behind the DriveTest start, less than 4 s apart:
# at 3 s its motor torque is 2.5 x 2.5 times the car template's; at 10 s it is back and both pads
# are gone.
set -euo pipefail
exe=$1
here=$(dirname "$0")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for seconds in 3 10; do
  "$exe" --headless --scene DriveTest --fixed-dt 0.02 --seed 1 --data-dir "$dir/data" \
    --input-script "$here/boost_pads.script" --seconds "$seconds" --dump-state "$dir/at$seconds.json"
done
python3 - "$here/../../content/templates/cars/Car0.json" "$dir/at3.json" "$dir/at10.json" <<'PY'
import json, sys
template = json.load(open(sys.argv[1]))
base = next(c for c in template["components"] if c["type"] == "TevosCarController")["fields"]["maxTorque"]
def state(path):
    objects = json.load(open(path))
    car = next(o for o in objects if o["path"] == "/Car0")
    torque = next(c for c in car["components"] if c["type"] == "TevosCarController")["fields"]["maxTorque"]
    pads = [o["path"] for o in objects if o["path"].rsplit("/", 1)[-1].startswith("BoostPad_")]
    return torque, pads
torque3, pads3 = state(sys.argv[2])
assert abs(torque3 - 6.25 * base) < 1e-3 * base, (torque3, base)
assert len(pads3) == 2, pads3
torque10, pads10 = state(sys.argv[3])
assert abs(torque10 - base) < 1e-3 * base, (torque10, base)
assert pads10 == [], pads10
print("ok", base, torque3, torque10)
PY
