#!/usr/bin/env bash
# Survival in the City and Roundabout arenas, launched from the menu as a player would, headless.
#   arenas.sh CARCOMBAT SAVETOOL CASE
# city_boss5:  a City match saved in round 5 is resumed from the hub. The one boss comes out of the
#              north garage, whose door hides for 6 s, and the spawnDelay pause follows it before
#              the round's enemies are counted. The car is driven in circles so that it never idles.
# city_boss10: the same from round 10: two bosses, one from each garage, each followed by the pause.
# pit:         a Roundabout match: the car is driven off the ring into the pit; the next fall-out
#              check takes it away and the match ends with the result.
set -euo pipefail
. "$(dirname "$0")/profile.sh"
exe=$1
savetool=$2
case=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# The hub's buttons, by where they are drawn on a 1280 x 720 canvas.
click() {  # TIME X Y
    printf '%s mouse:x %s\n%s mouse:y %s\n%s mouse:left 1\n%s mouse:left 0\n' "$1" "$2" "$1" "$3" "$1" "$(python3 -c "print($1 + 0.1)")"
}
run() {  # ARENA ROUND SECONDS DUMP: a fresh save (and resume file), the menu, the script
    rm -rf "$dir/data"
    mkdir -p "$dir/data"
    write_profile "$savetool" "$dir/data/player.vx" Money=100 currentArena="$1" 'OwnedLevels=[true,true,true]'
    if [ "$2" != 0 ]; then
        "$savetool" write "$dir/data/game.vx" <<JSON
{"type": "GameDataSave", "currentArena": $1, "currentRound": $2, "currentContatore": $(($2 - 1)), "timer": 100}
JSON
    fi
    "$exe" --headless --scene "Main Menù_NEW" --fixed-dt 0.02 --seed 1 --data-dir "$dir/data" \
        --input-script "$dir/input.txt" --seconds "$3" --dump-state "$4"
}

case "$case" in
city_boss5 | city_boss10)
    round=${case#city_boss}
    {
        printf '1.5 pad1:a 1\n1.6 pad1:a 0\n'  # "PLAY": the hub
        click 2.0 1080 650                     # "RESUME"
        printf '3.0 key:d 1\n'                 # round and round: it never idles
        for t in 3 5 7 9 11 13 15 17 19 21; do printf '%s key:w 1\n%s.6 key:w 0\n' "$t" "$t"; done
    } > "$dir/input.txt"
    # The round routine starts 5 s after the scene (about 2.1 s): 3 s of message, then the bosses.
    if [ "$round" = 5 ]; then times="12 15 15.6"; else times="12 15 15.6 20.2 20.6"; fi
    for t in $times; do run 1 "$round" "$t" "$dir/at$t.json"; done
    python3 - "$dir" "$round" <<'PY'
import json, os, sys
d, round_ = sys.argv[1], int(sys.argv[2])

def sample(t):
    objects = json.load(open(os.path.join(d, "at%s.json" % t), encoding="utf-8"))
    paths = {o["path"]: o for o in objects}
    manager = next(c for c in paths["/RaceManager"]["components"] if c["type"] == "RaceManager")["fields"]
    bosses = [o for o in objects if o["path"] == "/Boss0"]
    doors = [paths["/SpawnPoint_%d/Door" % k]["activeSelf"] for k in (1, 2)]
    car = [o for o in objects if o["path"] == "/Car0"]
    assert car and car[0]["activeSelf"], ("the car is in play", t)
    assert paths["/_UI/GameOver"]["activeSelf"] is False, ("no result yet", t)
    return manager, bosses, doors

SPAWNING, ROUND = 1, 0
m, bosses, doors = sample("12")
assert m["round"] == round_ and m["spawn"] == SPAWNING, m
assert len(bosses) == 1 and bosses[0]["position"][2] > 0, "the first boss, from the north garage"
assert doors == [False, True], doors
m, bosses, doors = sample("15")
assert m["spawn"] == SPAWNING and len(bosses) == 1, "the pause after the first boss"
m, bosses, doors = sample("15.6")
if round_ == 5:
    assert m["spawn"] == ROUND and len(bosses) == 1, ("the pause is over", m["spawn"], len(bosses))
else:
    assert m["spawn"] == SPAWNING and len(bosses) == 2, ("the second boss, from the south", len(bosses))
    assert doors == [False, False], doors
    m, bosses, doors = sample("20.2")
    assert m["spawn"] == SPAWNING and len(bosses) == 2, "the pause after the second boss"
    assert doors == [True, False], ("the north door is back 6 s after its boss", doors)
    m, bosses, doors = sample("20.6")
    assert m["spawn"] == ROUND and len(bosses) == 2, m["spawn"]
print("ok")
PY
    ;;
pit)
    {
        printf '1.5 pad1:a 1\n1.6 pad1:a 0\n'  # "PLAY": the hub
        click 2.0 190 170                      # "START": the Roundabout, the saved level
        printf '4.0 key:w 1\n4.0 key:a 1\n5.8 key:a 0\n'  # off the ring, east, into the pit
    } > "$dir/input.txt"
    run 2 0 10 "$dir/falling.json"
    run 2 0 11 "$dir/ended.json"
    python3 - "$dir" <<'PY'
import json, os, sys
d = sys.argv[1]
def load(name):
    return {o["path"]: o for o in json.load(open(os.path.join(d, name), encoding="utf-8"))}
falling = load("falling.json")
x, y, z = falling["/Car0"]["position"]
pit = falling["/Roundabout/Pit/Pit_Floor"]["position"]
assert abs(x - pit[0]) < 8 and abs(z - pit[2]) < 8 and -10 < y < 0, ("in the pit, still above the fall-out height", x, y, z)
assert falling["/_UI/GameOver"]["activeSelf"] is False
ended = load("ended.json")
assert "/Car0" not in ended, "the car that fell is gone"
assert ended["/_UI/GameOver"]["activeSelf"] is True
text = next(c for c in ended["/_UI/GameOver/GameOverText"]["components"] if c["type"] == "Text")["fields"]["text"]
assert text.startswith("YOU SURVIVED 0 ROUNDS AND 0' & "), text
print("ok:", text.replace("\n", " |"))
PY
    ;;
*)
    echo "unknown case $case" >&2
    exit 2
    ;;
esac
