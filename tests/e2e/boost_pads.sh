#!/usr/bin/env bash
# Player one's car reverses over the two boost pads behind the DriveTest start, less than 4 s apart.
# At 2 s it is faster by 10 km/h or more than the same car after 2 s of driving forward on open
# ground; at 3 s its motor torque is the car template's times the pad's multiplier twice; at 10 s
# it is back and both pads are gone.
set -euo pipefail
exe=$1
here=$(dirname "$0")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run() {  # script seconds dump
  "$exe" --headless --scene DriveTest --fixed-dt 0.02 --seed 1 --data-dir "$dir/data" \
    --input-script "$1" --seconds "$2" --dump-state "$3"
}
for seconds in 2 3 10; do run "$here/boost_pads.script" "$seconds" "$dir/at$seconds.json"; done
printf '0.0 key:w 1\n2.0 key:w 0\n' > "$dir/open.script"
run "$dir/open.script" 2 "$dir/open.json"
python3 - "$here/../../content/templates" "$dir" <<'PY'
import json, os, sys
templates, d = sys.argv[1], sys.argv[2]
car_template = json.load(open(os.path.join(templates, "cars", "Car0.json")))
base = next(c for c in car_template["components"] if c["type"] == "TevosCarController")["fields"]["maxTorque"]
pad_template = json.load(open(os.path.join(templates, "props", "BoostPad.json")))
multiplier = next(c for c in pad_template["components"] if c["type"] == "CarBoost")["fields"]["multiplier"]
def state(name):
    objects = json.load(open(os.path.join(d, name)))
    car = next(o for o in objects if o["path"] == "/Car0")
    fields = next(c for c in car["components"] if c["type"] == "TevosCarController")["fields"]
    pads = [o["path"] for o in objects if o["path"].rsplit("/", 1)[-1].startswith("BoostPad_")]
    return fields, pads
boosted, _ = state("at2.json")
plain, _ = state("open.json")
assert boosted["carspeed"] >= plain["carspeed"] + 10, (boosted["carspeed"], plain["carspeed"])
fields3, pads3 = state("at3.json")
assert abs(fields3["maxTorque"] - multiplier * multiplier * base) < 1e-3 * base, (fields3["maxTorque"], base)
assert len(pads3) == 2, pads3
fields10, pads10 = state("at10.json")
assert abs(fields10["maxTorque"] - base) < 1e-3 * base, (fields10["maxTorque"], base)
assert pads10 == [], pads10
print("ok: km/h at 2 s over the pads", boosted["carspeed"], "on open ground", plain["carspeed"],
      "- torque", base, fields3["maxTorque"], fields10["maxTorque"])
PY
