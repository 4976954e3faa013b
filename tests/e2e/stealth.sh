#!/usr/bin/env bash
# The 404 stealth end to end in WeaponTest_Stealth: player one drives through the stealth 10 m
# ahead and on, with Enemy0 and Enemy1 chasing, and uses it at 4 s ("Left Ctrl").
#   at 9 s:  the cloak is at the car, both drivers hold their loop (pathF) with their sight test
#            off and nothing in sight, and each has moved on along the loop since 4 s;
#   at 16 s: the stealth is over: both search again and chase (pathF off), the cloak is gone and
#            "NO-Powerup" shows.
#   stealth.sh CARCOMBAT
set -euo pipefail
exe=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/stealth.txt" <<'SCRIPT'
0.0 key:w 1
4.0 key:leftctrl 1
4.3 key:leftctrl 0
SCRIPT
for t in 4 9 16; do
  "$exe" --headless --scene WeaponTest_Stealth --fixed-dt 0.02 --seed 14 --data-dir "$dir/data" \
    --input-script "$dir/stealth.txt" --seconds $t --dump-state "$dir/at$t.json"
done
python3 - "$dir" <<'PY'
import json, math, os, sys
d = sys.argv[1]
def load(t):
    return {o["path"]: o for o in json.load(open(os.path.join(d, f"at{t}.json"), encoding="utf-8"))}
def fields(obj, kind):
    return next((c["fields"] for c in obj["components"] if c["type"] == kind), None)
icons = "/_UI/Mask/WhiteCircle/PowerUp_Icons/"
enemies = ("/Enemy0", "/Enemy1")

start = load(4)
item = fields(start["/Car0/Carrozzeria"], "PowerUP404")
assert item is not None and item["shotted"], ("the stealth is not running at 4 s", item)
before = {e: fields(start[e], "EnemyAI")["currentPath"] for e in enemies}

mid = load(9)
item = fields(mid["/Car0/Carrozzeria"], "PowerUP404")
assert item is not None and item["shotted"], ("the stealth is not running at 9 s", item)
assert "/FX_404" in mid, "no cloak at 9 s"
gap = math.dist(mid["/FX_404"]["position"], mid["/Car0"]["position"])
assert gap < 0.5, ("the cloak is not at the car", gap)
assert mid[icons + "404"]["activeSelf"] and not mid[icons + "NO-Powerup"]["activeSelf"], "icons at 9 s"
for e in enemies:
    ai = fields(mid[e], "EnemyAI")
    assert ai["pathF"] is True and ai["searching"] is False and ai["enemyF"] is False, (e, ai)
    assert ai["currentPath"] != before[e], ("no progress along the loop", e, before[e], ai["currentPath"])

end = load(16)
assert fields(end["/Car0/Carrozzeria"], "PowerUP404") is None, "the stealth is still on the body"
assert fields(end["/Car0/Carrozzeria"], "PUManager")["funcPU"] is False, "the slot is still held"
assert "/FX_404" not in end, "the cloak is still there"
assert end[icons + "NO-Powerup"]["activeSelf"] and not end[icons + "404"]["activeSelf"], "icons at 16 s"
for e in enemies:
    ai = fields(end[e], "EnemyAI")
    assert ai["searching"] is True and ai["pathF"] is False, (e, ai)
print("ok: both enemies held on their loop from %s to %s, searching again at 16 s"
      % (before, {e: fields(mid[e], "EnemyAI")["currentPath"] for e in enemies}))
PY
