#!/usr/bin/env bash
# The pause menu driven by the keyboard, headless.
#   pause_menu.sh CARCOMBAT SAVETOOL CASE
# save:     "Desert_Test" (game-pad scheme): "Esc" at 8 s pauses, "S" twice steps down to save and
#           exit, Return takes it. Paused at 9 s with the timer as at 8.5 s; the run ends in
#           "Main Menù_NEW" with the resume file of round 1 in arena 0 and the credits untouched.
# console:  the on-screen pause button's image is off with --device console, on with desktop.
# deserter: "Desert_DeathMatch_Test": "Esc", "S" once to exit, Return. Paused, save and exit is
#           not interactable; the run ends in the menu with the rating down 200, one placement
#           game used and the credits untouched.
set -euo pipefail
. "$(dirname "$0")/profile.sh"
exe=$1
savetool=$2
case=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run() {  # SCENE SECONDS DUMP
    rm -rf "$dir/data"
    mkdir -p "$dir/data"
    write_profile "$savetool" "$dir/data/player.vx" Money=100 ELO=1000 GameToRank=10
    "$exe" --headless --scene "$1" --fixed-dt 0.02 --seed 4 --data-dir "$dir/data" \
        --input-script "$dir/keys.txt" --seconds "$2" --dump-state "$3"
}

case "$case" in
save)
    cat > "$dir/keys.txt" <<'KEYS'
8.0 key:escape 1
8.1 key:escape 0
8.3 key:s 1
8.4 key:s 0
8.6 key:s 1
8.7 key:s 0
9.5 key:return 1
9.7 key:return 0
KEYS
    run Desert_Test 8.5 "$dir/before.json"
    run Desert_Test 9 "$dir/paused.json"
    run Desert_Test 20 "$dir/out.json"
    "$savetool" dump "$dir/data/game.vx" > "$dir/game.json"
    "$savetool" dump "$dir/data/player.vx" > "$dir/save.json"
    python3 - "$dir/before.json" "$dir/paused.json" "$dir/out.json" "$dir/game.json" "$dir/save.json" <<'PY'
import json, sys
before, paused, final = ({o["path"]: o for o in json.load(open(p, encoding="utf-8"))} for p in sys.argv[1:4])
game = json.load(open(sys.argv[4]))
save = json.load(open(sys.argv[5]))
def timer(objects):
    return next(c for c in objects["/RaceManager"]["components"] if c["type"] == "RaceManager")["fields"]["timer"]
assert paused["/_UI/PausePanel"]["activeSelf"] is True
assert timer(paused) == timer(before), (timer(before), timer(paused))
selected = next(c for c in paused["/_UI/PausePanel"]["components"] if c["type"] == "PauseControl")["fields"]["selected"]
assert selected == 2, selected
assert "/RaceManager" not in final and "/Canvas" in final, "the dump is of the menu scene"
assert game["type"] == "GameDataSave" and game["currentArena"] == 0 and game["currentRound"] == 1, game
assert save["Money"] == 100, save["Money"]
print("ok: resume file at %.2f s" % game["timer"])
PY
    ;;
deserter)
    cat > "$dir/keys.txt" <<'KEYS'
8.0 key:escape 1
8.1 key:escape 0
8.3 key:s 1
8.4 key:s 0
9.5 key:return 1
9.7 key:return 0
KEYS
    run Desert_DeathMatch_Test 9 "$dir/paused.json"
    run Desert_DeathMatch_Test 25 "$dir/out.json"
    "$savetool" dump "$dir/data/player.vx" > "$dir/save.json"
    python3 - "$dir/paused.json" "$dir/out.json" "$dir/save.json" <<'PY'
import json, sys
paused, final = ({o["path"]: o for o in json.load(open(p, encoding="utf-8"))} for p in sys.argv[1:3])
save = json.load(open(sys.argv[3]))
assert paused["/_UI/PausePanel"]["activeSelf"] is True
button = next(c for c in paused["/_UI/PausePanel/SAVEANDEXIT"]["components"] if c["type"] == "Button")
assert button["fields"]["interactable"] is False
assert "/RaceManager" not in final and "/Canvas" in final, "the dump is of the menu scene"
assert save["ELO"] == 800 and save["GameToRank"] == 9 and save["Money"] == 100, save
print("ok")
PY
    ;;
console)
    : > "$dir/keys.txt"
    for device in console desktop; do
        mkdir -p "$dir/$device"
        "$exe" --headless --scene Desert_Test --device "$device" --fixed-dt 0.02 --seed 4 --data-dir "$dir/$device" \
            --input-script "$dir/keys.txt" --frames 3 --dump-state "$dir/$device.json"
    done
    python3 - "$dir/console.json" "$dir/desktop.json" <<'PY'
import json, sys
for path, shown in ((sys.argv[1], False), (sys.argv[2], True)):
    objects = {o["path"]: o for o in json.load(open(path, encoding="utf-8"))}
    image = next(c for c in objects["/_UI/PauseButton"]["components"] if c["type"] == "Image")
    assert image["enabled"] is shown, (path, image)
print("ok")
PY
    ;;
*)
    echo "unknown case $case" >&2
    exit 2
    ;;
esac
