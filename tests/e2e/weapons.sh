#!/usr/bin/env bash
# The machine gun end to end.
#   gun: in WeaponTest player one drives through the gun pick-up 10 m ahead, brakes, and holds
#        "Left Ctrl" for 6 s at the standing enemy 30 m ahead. At the end the enemy is destroyed or
#        down by 20 a hit, the spent gun has left the player's body (slot free, "NO-Powerup"
#        showing, count 0), and the spawner (every 2 s here) has three pick-ups out at distinct
#        points.
#   ai:  in WeaponTest_AI an ally and an enemy drive at each other across a gun pick-up. One takes
#        it, waits its delay and shoots the other: the target's health, sampled every half second,
#        only ever falls in steps of 20. (The scene makes rams free - a very large ram divisor - so
#        every change is a bullet's.) The two cars see each other with their obstacle rays and do
#        not meet nose to nose, so whether a shot finds the target depends on how they stand when
#        the delay runs out: the first of a few seeds in which a car is hit by 20 s is the one
#        sampled.
#   rocket:    in WeaponTest_Rocket player one drives through the rocket pick-up, brakes, and
#              presses "Left Ctrl" twice with a release between: the standing enemy is at 10, its
#              killer the player's car, and the launcher holds 8 with the count "8". With a third
#              press, a dump a second after the hit shows the enemy gone and its wreck.
#   rocket_ai: in WeaponTest_AI_Rocket (only rocket pick-ups) an ally and an enemy drive for 60 s;
#              one takes the launcher and its target's health, sampled every 2 s, falls only in
#              steps of 45 (the first of a few seeds in which a car is hit, as for "ai").
#   grenade:   in WeaponTest_Grenade (seed 8) player one drives through the grenade pick-up, stops
#              and throws three grenades with releases between at the standing enemy 8 m ahead:
#              the enemy is at 1 (three times 33), its killer the player's car, the launcher has
#              left the body and "NO-Powerup" shows. In WeaponTest_Bomb two bombs thrown backward
#              at an enemy behind the car leave it at 2.
#   iceray:    in WeaponTest_IceRay (seed 15) player one drives through the ice-ray pick-up, stops
#              facing the enemy 12 m past it and presses "Left Ctrl" twice with a release between:
#              at 8 s two "IceBlock" copies sit under the enemy's "Carrozzeria", its health is 100,
#              the ray holds 8 and the count reads "8"; at 14 s no block is left.
#   iceray_ai: in WeaponTest_AI_IceRay (only ice-ray pick-ups) an ally and an enemy drive for 60 s;
#              one takes the ray and blocks appear on its target, never on itself. The ray freezes
#              only what is straight ahead within 15 m, so a few seeds are tried: one must show it.
set -euo pipefail
exe=$1
mode=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
seed=3
run() {  # scene seconds dump [input script]
  local extra=()
  if [[ $# -ge 4 ]]; then extra=(--input-script "$4"); fi
  "$exe" --headless --scene "$1" --fixed-dt 0.02 --seed "$seed" --data-dir "$dir/data" --seconds "$2" \
    --dump-state "$3" "${extra[@]}"
}
# One run of scene that dumps to DIR/at_T.json at each given time T (as a run of --seconds T would
# end), up to the last of them.
run_at() {  # scene time...
  local scene=$1
  shift
  local times=("$@")
  local list
  list=$(IFS=,; echo "${times[*]}")
  "$exe" --headless --scene "$scene" --fixed-dt 0.02 --seed "$seed" --data-dir "$dir/data" \
    --seconds "${times[-1]}" --dump-state "$dir/at.json" --dump-at "$list"
}
# Sets seed to the first of the given seeds whose run of scene for the given seconds ends with a
# computer car hurt or gone (the first one given when none does, so the checks report it).
pick_hitting_seed() {  # scene seconds seed...
  local scene=$1 seconds=$2
  shift 2
  local first=$1
  for seed in "$@"; do
    run "$scene" "$seconds" "$dir/probe.json"
    if python3 - "$dir/probe.json" <<'PY'
import json, sys
roots = {o["path"]: o for o in json.load(open(sys.argv[1]))}
def health(car, kind):
    obj = roots.get(car)
    return None if obj is None else next(c["fields"] for c in obj["components"] if c["type"] == kind)["currentHealth"]
sys.exit(0 if any(h is None or h < 100 for h in (health("/Ally0", "AllyHealth"), health("/Enemy0", "EnemyHealth"))) else 1)
PY
    then
      return
    fi
  done
  seed=$first
}
# Drives through the pick-up 10 m ahead and brakes to a stop, then presses "Left Ctrl" at each
# given second for 0.2 s.
presses() {
  printf '0.0 key:w 1\n1.6 key:w 0\n1.6 key:s 1\n2.6 key:s 0\n'
  for t in "$@"; do
    printf '%s key:leftctrl 1\n%s key:leftctrl 0\n' "$t" "$(python3 -c "print($t + 0.2)")"
  done
}
case "$mode" in
gun)
  printf '0.0 key:w 1\n1.6 key:w 0\n1.6 key:s 1\n2.6 key:s 0\n3.0 key:leftctrl 1\n9.0 key:leftctrl 0\n' \
    > "$dir/gun.txt"
  run WeaponTest 12 "$dir/out.json" "$dir/gun.txt"
  run WeaponTest 3.5 "$dir/firing.json" "$dir/gun.txt"
  python3 - "$dir" <<'PY'
import json, os, sys
d = sys.argv[1]
def load(name):
    entries = json.load(open(os.path.join(d, name)))
    return entries, {o["path"]: o for o in entries}
def fields(obj, kind):
    return next((c["fields"] for c in obj["components"] if c["type"] == kind), None)

firing, at = load("firing.json")
gun = fields(at["/Car0/Carrozzeria"], "Shooter")
assert gun is not None and gun["currentAmmo"] < 40, ("the player is not firing", gun)
assert at["/_UI/Mask/WhiteCircle/PowerUp_Icons/Minigun"]["activeSelf"], "no Minigun icon while firing"
assert not at["/_UI/Mask/WhiteCircle/PowerUp_Icons/NO-Powerup"]["activeSelf"]

entries, out = load("out.json")
enemy = out.get("/Enemy0")
if enemy is not None:
    health = fields(enemy, "EnemyHealth")["currentHealth"]
    assert health < 100 and (100 - health) % 20 == 0, ("the enemy is not down by 20 a hit", health)
body = out["/Car0/Carrozzeria"]
assert fields(body, "Shooter") is None, "the spent gun is still on the body"
assert fields(body, "PUManager")["funcPU"] is False, "the slot is still held"
icons = "/_UI/Mask/WhiteCircle/PowerUp_Icons/"
assert out[icons + "NO-Powerup"]["activeSelf"] and not out[icons + "Minigun"]["activeSelf"], "icons"
assert fields(out["/_UI/Firebutton/Ammo"], "Text")["text"] == "0", "the count"
spawner = fields(out["/PowerUps"], "PowerUpManager")
points = spawner["iGPositions"]
assert len(points) == 3 and len(set(points)) == 3 and min(points) >= 0, ("spawn points", points)
spots = {tuple(round(v, 2) for v in out[spawner["Positions"][i]]["position"]) for i in points}
pickups = {tuple(round(v, 2) for v in o["position"]) for o in entries
           if o["path"].startswith("/PU_") and o["path"].count("/") == 1}
assert pickups == spots, ("pick-ups not on their points", pickups, spots)
print("ok: enemy", "destroyed" if enemy is None else health, "- slot free - pick-ups at", sorted(points))
PY
  ;;
ai)
  pick_hitting_seed WeaponTest_AI 20 3 1 5 7
  echo "seed $seed"
  times=()
  for i in $(seq 1 40); do times+=("$(python3 -c "print($i / 2)")"); done
  run_at WeaponTest_AI "${times[@]}"
  run WeaponTest_AI 60 "$dir/out.json"
  python3 - "$dir" "${times[@]}" <<'PY'
import json, os, sys
d, times = sys.argv[1], sys.argv[2:]
def load(name):
    return {o["path"]: o for o in json.load(open(os.path.join(d, name)))}
def fields(obj, kind):
    return next((c["fields"] for c in obj["components"] if c["type"] == kind), None)
cars = {"/Ally0": "AllyHealth", "/Enemy0": "EnemyHealth"}
history = {car: [] for car in cars}
shooter = None
for t in times:
    dump = load(f"at_{t}.json")
    for car, kind in cars.items():
        obj = dump.get(car)
        history[car].append(None if obj is None else fields(obj, kind)["currentHealth"])
        if obj is not None and fields(dump[car + "/Carrozzeria"], "ShooterAllyAI") is not None:
            assert fields(dump[car + "/Carrozzeria"], "PUManager")["funcPU"], "a gun without a held slot"
            shooter = shooter or car
assert shooter is not None, "no computer car took the pick-up"
target = next(car for car in cars if car != shooter)
seen = [h for h in history[target] if h is not None]
assert all((100 - h) % 20 == 0 for h in seen), ("health not in steps of 20", seen)
assert all(a >= b for a, b in zip(seen, seen[1:])), ("health went up", seen)
assert any(0 < h < 100 for h in seen), ("the target was never hit", history[target])
assert all(h == 100 for h in history[shooter] if h is not None), ("the shooter was hurt", history[shooter])
final = json.load(open(os.path.join(d, "out.json")))
assert all(abs(o["position"][2] + 28) > 1 for o in final if o["path"] == "/PU_Gun"), "the pick-up stayed"
print("ok:", shooter, "took the gun;", target, "went", seen[:1], "->", seen[-1], "gone" if None in history[target] else "")
PY
  ;;
rocket)
  presses 3.0 3.6 > "$dir/rockets.txt"
  presses 3.0 3.6 4.2 > "$dir/three.txt"
  run WeaponTest_Rocket 12 "$dir/out.json" "$dir/rockets.txt"
  run WeaponTest_Rocket 5.4 "$dir/three.json" "$dir/three.txt"
  python3 - "$dir" <<'PY'
import json, os, sys
d = sys.argv[1]
def load(name):
    return {o["path"]: o for o in json.load(open(os.path.join(d, name)))}
def fields(obj, kind):
    return next((c["fields"] for c in obj["components"] if c["type"] == kind), None)
out = load("out.json")
health = fields(out["/Enemy0"], "EnemyHealth")
assert health["currentHealth"] == 10, ("two rockets take 90", health)
assert health["uccisore"] == "/Car0", ("the killer is the player's car", health["uccisore"])
launcher = fields(out["/Car0/Carrozzeria"], "RocketShooter")
assert launcher is not None and launcher["currentAmmo"] == 8, launcher
assert fields(out["/_UI/Firebutton/Ammo"], "Text")["text"] == "8", "the count"
assert out["/_UI/Mask/WhiteCircle/PowerUp_Icons/Rocket"]["activeSelf"], "the Rocket icon"
three = load("three.json")
assert "/Enemy0" not in three, "the third rocket did not end the enemy"
assert "/CarWreck" in three, "no wreck a second after the third hit"
print("ok: two rockets leave the enemy at 10; the third leaves a wreck")
PY
  ;;
rocket_ai)
  pick_hitting_seed WeaponTest_AI_Rocket 60 3 1 5 7
  echo "seed $seed"
  times=$(seq 2 2 60)
  # shellcheck disable=SC2086
  run_at WeaponTest_AI_Rocket $times
  python3 - "$dir" $times <<'PY'
import json, os, sys
d, times = sys.argv[1], sys.argv[2:]
def load(name):
    return {o["path"]: o for o in json.load(open(os.path.join(d, name)))}
def fields(obj, kind):
    return next((c["fields"] for c in obj["components"] if c["type"] == kind), None)
cars = {"/Ally0": "AllyHealth", "/Enemy0": "EnemyHealth"}
history = {car: [] for car in cars}
shooter = None
for t in times:
    dump = load(f"at_{t}.json")
    for car, kind in cars.items():
        obj = dump.get(car)
        history[car].append(None if obj is None else fields(obj, kind)["currentHealth"])
        if obj is not None and fields(dump[car + "/Carrozzeria"], "RocketShooterAllyAI") is not None:
            shooter = shooter or car
assert shooter is not None, "no computer car took the rocket launcher"
target = next(car for car in cars if car != shooter)
seen = [h for h in history[target] if h is not None]
assert all((100 - h) % 45 == 0 for h in seen), ("health not in steps of 45", seen)
assert all(a >= b for a, b in zip(seen, seen[1:])), ("health went up", seen)
assert seen[-1] < 100 or None in history[target], ("the target was never hit", history[target])
print("ok:", shooter, "took the launcher;", target, "went", seen, "gone" if None in history[target] else "")
PY
  ;;
grenade)
  seed=8
  presses 3.0 4.4 5.8 > "$dir/grenades.txt"
  presses 3.0 4.4 > "$dir/bombs.txt"
  run WeaponTest_Grenade 12 "$dir/out.json" "$dir/grenades.txt"
  run WeaponTest_Bomb 12 "$dir/bombs.json" "$dir/bombs.txt"
  python3 - "$dir" <<'PY'
import json, os, sys
d = sys.argv[1]
def load(name):
    return {o["path"]: o for o in json.load(open(os.path.join(d, name)))}
def fields(obj, kind):
    return next((c["fields"] for c in obj["components"] if c["type"] == kind), None)
out = load("out.json")
health = fields(out["/Enemy0"], "EnemyHealth")
assert health["currentHealth"] == 1, ("three grenades take 99", health)
assert health["uccisore"] == "/Car0", ("the killer is the player's car", health["uccisore"])
body = out["/Car0/Carrozzeria"]
assert fields(body, "GrenadeShooter") is None, "the spent launcher is still on the body"
assert fields(body, "PUManager")["funcPU"] is False, "the slot is still held"
icons = "/_UI/Mask/WhiteCircle/PowerUp_Icons/"
assert out[icons + "NO-Powerup"]["activeSelf"] and not out[icons + "Grenade"]["activeSelf"], "icons"
bombs = load("bombs.json")
health = fields(bombs["/Enemy0"], "EnemyHealth")
assert health["currentHealth"] == 2, ("two bombs take 98", health)
launcher = fields(bombs["/Car0/Carrozzeria"], "GiantBombShooter")
assert launcher is not None and launcher["currentAmmo"] == 1, launcher
print("ok: three grenades leave the enemy at 1; two bombs behind the car leave the other at 2")
PY
  ;;
iceray)
  seed=15
  presses 3.5 4.1 > "$dir/ice.txt"
  run WeaponTest_IceRay 8 "$dir/out.json" "$dir/ice.txt"
  run WeaponTest_IceRay 14 "$dir/late.json" "$dir/ice.txt"
  python3 - "$dir" <<'PY'
import json, os, sys
d = sys.argv[1]
def load(name):
    return json.load(open(os.path.join(d, name)))
def fields(obj, kind):
    return next((c["fields"] for c in obj["components"] if c["type"] == kind), None)
entries = load("out.json")
out = {o["path"]: o for o in entries}
blocks = [o for o in entries if o["path"] == "/Enemy0/Carrozzeria/IceBlock"]
assert len(blocks) == 2, ("two blocks under the enemy's body", [o["path"] for o in entries if "IceBlock" in o["path"]])
assert fields(out["/Enemy0"], "EnemyHealth")["currentHealth"] == 100, "the ray does no damage"
ray = fields(out["/Car0/Carrozzeria"], "IceRay")
assert ray is not None and ray["currentAmmo"] == 8, ray
assert fields(out["/_UI/Firebutton/Ammo"], "Text")["text"] == "8", "the count"
late = load("late.json")
assert not any("IceBlock" in o["path"] for o in late), "a block outlived its 5 s"
print("ok: two blocks on the enemy at 8 s, none at 14 s")
PY
  ;;
iceray_ai)
  times=$(seq 1 60)
  for seed in 2 5 8; do
    # shellcheck disable=SC2086
    run_at WeaponTest_AI_IceRay $times
    for t in $times; do mv "$dir/at_$t.json" "$dir/at_${seed}_$t.json"; done
  done
  python3 - "$dir" $times <<'PY'
import json, os, sys
d, times = sys.argv[1], sys.argv[2:]
def fields(obj, kind):
    return next((c["fields"] for c in obj["components"] if c["type"] == kind), None)
frozen = {}
for seed in (2, 5, 8):
    shooter, blocks = None, []
    for t in times:
        entries = json.load(open(os.path.join(d, f"at_{seed}_{t}.json")))
        at = {o["path"]: o for o in entries}
        for car in ("/Ally0", "/Enemy0"):
            body = at.get(car + "/Carrozzeria")
            if body is not None and (fields(body, "IceRayAllyAI") or fields(body, "IceRayEnemyAI")):
                shooter = shooter or car
        blocks += [(t, o["path"]) for o in entries if o["path"].endswith("/IceBlock")]
    assert shooter is not None, (seed, "no computer car took the ice ray")
    target = "/Enemy0" if shooter == "/Ally0" else "/Ally0"
    assert all(p == target + "/Carrozzeria/IceBlock" for _, p in blocks), (seed, "a block off the target", blocks)
    frozen[seed] = (shooter, sorted({t for t, _ in blocks}))
assert any(ts for _, ts in frozen.values()), ("no ray froze its target", frozen)
print("ok:", frozen)
PY
  ;;
*)
  echo "usage: weapons.sh EXE gun|ai|rocket|rocket_ai|grenade|iceray|iceray_ai" >&2
  exit 2
  ;;
esac
