#!/usr/bin/env bash
# Lights and sounds of player one's car in DriveTest: the engine pitch from the speed, the brake
# light while "S" is pressed against forward motion, the reverse light rolling backward, an impact
# sound and sparks when reversing into the south wall, and the hazard blink of a damaged car.
set -euo pipefail
exe=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/lights.script" <<'SCRIPT'
0.0 key:w 1
3.0 key:w 0
3.0 key:s 1
SCRIPT
cat > "$dir/reverse.script" <<'SCRIPT'
0.0 key:s 1
SCRIPT
run() {  # name scene script seconds
  "$exe" --headless --scene "$2" --fixed-dt 0.02 --seed 1 --data-dir "$dir/data" \
    --input-script "$3" --seconds "$4" --dump-state "$dir/$1.json"
}
run pitch DriveTest "$dir/lights.script" 2
run brake DriveTest "$dir/lights.script" 3.2
run reverse DriveTest "$dir/lights.script" 7
for t in 1.0 1.25 1.5 1.75 2.0 2.25 2.5 2.75; do run "hazard-$t" DriveTest_Lights "$dir/lights.script" "$t"; done
for t in 1 2 3 4 5 6; do run "wall-$t" DriveTest "$dir/reverse.script" "$t"; done
# The showroom car's lights and sounds start in the menu with its controller off: no errors, no light.
"$exe" --headless --scene HubTest --fixed-dt 0.02 --seed 1 --data-dir "$dir/hub" --seconds 3 \
  --dump-state "$dir/hub.json" 2> "$dir/hub.log"
if grep -q "error" "$dir/hub.log"; then cat "$dir/hub.log"; exit 1; fi
python3 - "$dir" <<'PY'
import json, math, os, sys
d = sys.argv[1]
def objects(name): return json.load(open(os.path.join(d, name + ".json")))
def comp(obj, type_):
    return next(c["fields"] for c in obj["components"] if c["type"] == type_)
def at(objs, path): return next(o for o in objs if o["path"] == path)
def light(objs, path="/Car0/BrakeLights"):
    renderer = comp(at(objs, path), "MeshRenderer")
    slot = renderer["drawnEmission"][0]
    return slot.get("_EmissionColor") if "_EMISSION" in slot["keywords"] else None

objs = objects("pitch")
car = at(objs, "/Car0")
v = math.sqrt(sum(x * x for x in comp(car, "Rigidbody")["velocity"]))
audio = comp(car, "AudioSource")
# The pitch is set in the frame before the dump, from that frame's velocity: allow a step's change.
assert abs(audio["pitch"] - (0.6 + v / 50)) < 0.02, (audio["pitch"], v)
assert v > 5, v  # moving, well between the pitch bounds

assert light(objects("brake")) == [1, 0, 0, 1], light(objects("brake"))
objs = objects("reverse")
assert comp(at(objs, "/Car0"), "TevosCarController")["wheelSpeed"] < 0
assert light(objs) == [1, 1, 1, 1], light(objs)

yellow = [1, 0.92156863, 0.015686275, 1]
seen = [light(objects("hazard-" + t)) for t in ["1.0", "1.25", "1.5", "1.75", "2.0", "2.25", "2.5", "2.75"]]
def is_yellow(c): return c is not None and all(abs(a - b) < 1e-6 for a, b in zip(c, yellow))
assert any(is_yellow(c) for c in seen), seen
assert any(not is_yellow(c) for c in seen), seen

hit = None
for t in range(1, 7):
    objs = objects("wall-%d" % t)
    sounds = [o for o in objs if o["path"].startswith("/Desert/Walls/Wall_South/") and o["path"].endswith("/Snd_Concrete")]
    sparks = [o for o in objs if o["path"].rsplit("/", 1)[-1] == "Sparks"]
    if sounds or sparks:
        assert sounds and sparks, (t, len(sounds), len(sparks))
        wall_z = -100
        assert all(abs(s["position"][2] - wall_z) < 2.5 for s in sparks), [s["position"] for s in sparks]
        hit = t
        break
assert hit is not None, "no impact at the south wall"
showroom = [o for o in objects("hub") if o["path"].endswith("/BrakeLights")]
assert showroom and all(light(showroom, o["path"]) is None for o in showroom), showroom
print("ok: pitch", audio["pitch"], "impact by", hit, "s")
PY
