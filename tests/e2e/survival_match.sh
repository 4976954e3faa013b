#!/usr/bin/env bash
# A single-player survival match in "Desert_Test", headless, with the web service stand-in
# (tests/support/webservice, run as the process test_web_service) behind "web.baseUrl".
#   survival_match.sh CARCOMBAT SAVETOOL TEST_WEB_SERVICE CASE
# end:    a logged-in save with 100 credits; the car is left standing. A run to 13 s shows the
#         result; a run to 30 s ends in "Main Menù_NEW" with the result's credits in the save and
#         one score post with its rounds and seconds.
# resume: a saved match in round 5 (counter 4, 100 s played); by 9.9 s round 5 has released its
#         one boss, the timer goes on from 100 s and the resume file is gone.
set -euo pipefail
. "$(dirname "$0")/profile.sh"
exe=$1
savetool=$2
service=$3
case=$4
dir=$(mktemp -d)
coproc STUB { "$service" --requests "$dir/requests.json"; }
stub_pid=$STUB_PID
cleanup() {
    kill "$stub_pid" 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT
read -r base ca <&"${STUB[0]}"
stop_service() {
    # Closing its input makes the service write what it received and exit.
    eval "exec ${STUB[1]}>&-"
    wait "$stub_pid"
}
cat > "$dir/settings.json" <<JSON
{"web": {"baseUrl": "$base", "caFile": "$ca"}}
JSON
: > "$dir/idle.txt"

profile() {
    mkdir -p "$1"
    write_profile "$savetool" "$1/player.vx" Money=100 username='"racer1"' logged=true
}
run() {  # DATA SECONDS DUMP
    "$exe" --headless --scene Desert_Test --fixed-dt 0.02 --seed 4 --data-dir "$1" --settings "$dir/settings.json" \
        --input-script "$dir/idle.txt" --seconds "$2" --dump-state "$3"
}

case "$case" in
end)
    profile "$dir/result"
    run "$dir/result" 13 "$dir/result.json"
    profile "$dir/data"
    run "$dir/data" 30 "$dir/out.json"
    "$savetool" dump "$dir/data/player.vx" > "$dir/save.json"
    stop_service
    python3 - "$dir/result.json" "$dir/out.json" "$dir/save.json" "$dir/requests.json" <<'PY'
import json, re, sys
result = {o["path"]: o for o in json.load(open(sys.argv[1], encoding="utf-8"))}
final = {o["path"]: o for o in json.load(open(sys.argv[2], encoding="utf-8"))}
save = json.load(open(sys.argv[3]))
requests = json.load(open(sys.argv[4]))

def text(objects, path):
    return next(c for c in objects[path]["components"] if c["type"] == "Text")["fields"]["text"]

# At 13 s the idle car is gone and the result shows.
assert result["/_UI/GameOver"]["activeSelf"] is True
shown = text(result, "/_UI/GameOver/GameOverText")
m = re.fullmatch(r"YOU SURVIVED (\d+) ROUNDS AND (\d+)' & (\d+)''\n YOU EARNED (\d+) CREDITS", shown)
assert m, shown
rounds, minutes, seconds, credits = map(int, m.groups())
assert rounds == 0 and minutes == 0 and seconds in (9, 10), shown  # idled out at 10 s
assert credits == 10 + (minutes * 60 + seconds) // 4, shown
assert not [o for o in result.values() if o["tag"] == "Player"], "the car is removed"

# At 30 s the menu is back, the credits are in the save, the score was posted once.
assert "/RaceManager" not in final and "/Canvas" in final, "the dump is of the menu scene"
assert any(c["type"] == "SelectionMenuManager" for o in final.values() for c in o["components"])
assert save["Money"] == 100 + credits, (save["Money"], credits)
posts = [r for r in requests if r["path"] == "/PHP/AddHighScore.php"]
assert len(posts) == 1, requests
assert posts[0]["method"] == "POST"
assert posts[0]["fields"] == [["usernamePost", "racer1"], ["roundsPost", str(rounds)],
                              ["secondsPost", str(minutes * 60 + seconds)], ["arenaPost", "Desert"]], posts[0]
print("ok: %s" % shown.replace("\n", " |"))
PY
    ;;
resume)
    profile "$dir/data"
    "$savetool" write "$dir/data/game.vx" <<'JSON'
{"type": "GameDataSave", "currentArena": 0, "currentRound": 5, "currentContatore": 4, "timer": 100}
JSON
    run "$dir/data" 9.9 "$dir/out.json"
    test ! -e "$dir/data/game.vx"
    stop_service
    python3 - "$dir/out.json" <<'PY'
import json, sys
objects = {o["path"]: o for o in json.load(open(sys.argv[1], encoding="utf-8"))}
manager = next(c for c in objects["/RaceManager"]["components"] if c["type"] == "RaceManager")["fields"]
assert manager["round"] == 5 and manager["contatore"] == 4, manager
assert manager["timer"] > 100 + 9, manager["timer"]
assert manager["CurrentMoney"] == 10, manager["CurrentMoney"]
assert manager["spawn"] == 1, "round 5 is releasing its boss (the pause after it)"
bosses = [o for o in objects.values() if o["path"].count("/") == 1 and o["path"].startswith("/Boss0")]
assert len(bosses) == 1, [o["path"] for o in bosses]
enemies = [o for o in objects.values() if o["path"].count("/") == 1 and o["tag"] == "Enemy"]
assert len(enemies) == 1, [o["path"] for o in enemies]
assert objects["/_UI/GameOver"]["activeSelf"] is False
round_counter = next(c for c in objects["/_UI/Mask/RoundCounter"]["components"] if c["type"] == "Text")
assert round_counter["fields"]["text"] == "5"
print("ok")
PY
    ;;
*)
    echo "unknown case $case" >&2
    exit 2
    ;;
esac
