#!/usr/bin/env bash
# Two-player survival in "Desert_MP_Test", headless, with the web service stand-in
# (tests/support/webservice, run as the process test_web_service) behind "web.baseUrl".
#   two_player_survival.sh CARCOMBAT SAVETOOL TEST_WEB_SERVICE CASE
# idle:   a logged-in save with 100 credits; neither pad is touched. Both cars idle out at about
#         10 s, the match ends, and by 25 s the menu is back with the result's credits in the save
#         and one score post on the two-player path.
# revive: the scene with no enemies per round; player two's pad circles. Player one idles out
#         and is out at 15 s with its notice on "_UI"; at 17 s round 2 has brought it back at its
#         start with full health.
set -euo pipefail
. "$(dirname "$0")/profile.sh"
exe=$1
savetool=$2
service=$3
case=$4
source_content="$(dirname "$0")/../../content"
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
cat > "$dir/circle.txt" <<'SCRIPT'
0.0 pad2:lefty -1
0.0 pad2:leftx 1
SCRIPT

run() {  # CONTENT DATA INPUT SECONDS DUMP
    "$exe" --headless --content "$1" --scene Desert_MP_Test --fixed-dt 0.02 --seed 6 --data-dir "$2" \
        --settings "$dir/settings.json" --input-script "$3" --seconds "$4" --dump-state "$5"
}

case "$case" in
idle)
    mkdir -p "$dir/data"
    write_profile "$savetool" "$dir/data/player.vx" Money=100 username='"racer1"' logged=true
    run "$source_content" "$dir/data" "$dir/idle.txt" 14 "$dir/result.json"
    write_profile "$savetool" "$dir/data/player.vx" Money=100 username='"racer1"' logged=true
    run "$source_content" "$dir/data" "$dir/idle.txt" 25 "$dir/out.json"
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

# At 14 s both idle cars are out, the match has ended and its result shows on player one's half.
manager = next(c for c in result["/RaceManager"]["components"] if c["type"] == "MP_RaceManager")["fields"]
assert manager["playerDied"] and manager["player2Died"] and manager["gameOverStarted"], manager
assert result["/_UI/GameOver"]["activeSelf"] is True
shown = text(result, "/_UI/GameOver/GameOverText")
m = re.fullmatch(r"YOU SURVIVED (\d+) ROUNDS AND (\d+)' & (\d+)''\n YOU EARNED (\d+) CREDITS", shown)
assert m, shown
rounds, minutes, seconds, credits = map(int, m.groups())
assert rounds == 0 and minutes == 0 and seconds in (10, 11), shown  # idled out at about 10 s
assert credits == 10 + (minutes * 60 + seconds) // 5, shown
assert not [o for o in result.values() if o["tag"] in ("Player", "Player2")], "both cars are removed"

# At 25 s the menu is back, the credits are in the save, the score was posted once.
assert "/RaceManager" not in final and "/Canvas" in final, "the dump is of the menu scene"
assert any(c["type"] == "SelectionMenuManager" for o in final.values() for c in o["components"])
assert save["Money"] == 100 + credits, (save["Money"], credits)
posts = [r for r in requests if r["path"] == "/PHP/AddHighScore_mp.php"]
assert len(posts) == 1, requests
assert not [r for r in requests if r["path"] == "/PHP/AddHighScore.php"], requests
assert posts[0]["fields"] == [["usernamePost", "racer1"], ["roundsPost", "0"],
                              ["secondsPost", str(minutes * 60 + seconds)], ["arenaPost", "Desert"]], posts[0]
print("ok: %s" % shown.replace("\n", " |"))
PY
    ;;
revive)
    cp -r "$source_content" "$dir/content"
    python3 - "$dir/content/scenes/desert_mp_test.json" <<'PY'
import json, sys
scene = json.load(open(sys.argv[1], encoding="utf-8"))
manager = next(o for o in scene["objects"] if o.get("name") == "RaceManager")
next(c for c in manager["components"] if c["type"] == "MP_RaceManager")["fields"]["enemysPerRound"] = 0
json.dump(scene, open(sys.argv[1], "w", encoding="utf-8"), ensure_ascii=False)
PY
    run "$dir/content" "$dir/data" "$dir/circle.txt" 15 "$dir/out.json"
    run "$dir/content" "$dir/data" "$dir/circle.txt" 17 "$dir/back.json"
    stop_service
    python3 - "$dir/out.json" "$dir/back.json" <<'PY'
import json, sys
out = {o["path"]: o for o in json.load(open(sys.argv[1], encoding="utf-8"))}
back = {o["path"]: o for o in json.load(open(sys.argv[2], encoding="utf-8"))}

def fields(objects, path, kind):
    return next(c for c in objects[path]["components"] if c["type"] == kind)["fields"]

# 15 s: player one idled out at about 10 s and is switched off, not removed; player two drives on.
manager = fields(out, "/RaceManager", "MP_RaceManager")
assert manager["playerDied"] and not manager["player2Died"] and not manager["gameOverStarted"], manager
assert out["/Car0"]["activeSelf"] is False
assert out["/Car0_P2"]["activeSelf"] is True
assert out["/_UI/GameOver"]["activeSelf"] is True
assert fields(out, "/_UI/GameOver/GameOverText", "Text")["text"] == \
    "GAME OVER\n YOU WILL RESPAWN IN THE NEXT ROUND"
assert out["/_UI_P2/GameOver"]["activeSelf"] is False

# 17 s: round 2 has started and brought player one back at its start with full health.
manager = fields(back, "/RaceManager", "MP_RaceManager")
assert manager["round"] == 2 and not manager["playerDied"], manager
car = back["/Car0"]
assert car["activeSelf"] is True
start = back["/PlayerSpawn"]["position"]
assert abs(car["position"][0] - start[0]) < 0.5 and abs(car["position"][2] - start[2]) < 0.5, car["position"]
assert fields(back, "/Car0", "Health")["health"]["currentVal"] == 100
assert back["/_UI/GameOver"]["activeSelf"] is False
assert back["/_UI/CountDownMessages"]["activeSelf"] is False
print("ok")
PY
    ;;
*)
    echo "unknown case $case" >&2
    exit 2
    ;;
esac
