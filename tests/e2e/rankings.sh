#!/usr/bin/env bash
# The ranking downloads against the web service stand-in (test_web_service).
#   rankings.sh CARCOMBAT SAVETOOL TEST_WEB_SERVICE
# hub:   the hub's start-up switches "Rankings" on and at once off; the "General" download it
#        starts is dropped in its first frame, so the service hears nothing and the list is empty.
# lists: "RankingTest" shows both screens (two "General" calls each: the downloader and the screen);
#        each downloader's list holds the service's records in
#        the order sent.
# down:  with the service gone, each of the four calls logs the error line once and both lists stay
#        empty.
set -euo pipefail
. "$(dirname "$0")/profile.sh"
exe=$1
savetool=$2
service=$3
dir=$(mktemp -d)
coproc STUB { "$service" --requests "$dir/requests.json" \
    --score "racer1|12|754|Desert" --score "racer2|9|600|City" \
    --score-mp "duo1|7|300|Desert" --score-mp "duo2|3|100|Roundabout"; }
stub_pid=$STUB_PID
cleanup() {
    kill "$stub_pid" 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT
read -r base ca <&"${STUB[0]}"
cat > "$dir/settings.json" <<JSON
{"web": {"baseUrl": "$base", "caFile": "$ca"}}
JSON
: > "$dir/none.txt"
run() {  # SCENE DATA SECONDS DUMP LOG
    "$exe" --headless --scene "$1" --fixed-dt 0.02 --seed 1 --data-dir "$2" --settings "$dir/settings.json" \
        --input-script "$dir/none.txt" --seconds "$3" --dump-state "$4" 2> "$5"
}
mkdir -p "$dir/hub"
write_profile "$savetool" "$dir/hub/player.vx"
run "Main Menù_NEW" "$dir/hub" 3 "$dir/hub.json" "$dir/hub.log"
run RankingTest "$dir/lists" 3 "$dir/lists.json" "$dir/lists.log"
eval "exec ${STUB[1]}>&-"
wait "$stub_pid"
run RankingTest "$dir/down" 3 "$dir/down.json" "$dir/down.log"
python3 - "$dir" <<'PY'
import json, os, sys
d = sys.argv[1]
def load(name): return json.load(open(os.path.join(d, name), encoding="utf-8"))
def fields(objects, path, type_):
    o = next(o for o in objects if o["path"] == path)
    return o, next(c["fields"] for c in o["components"] if c["type"] == type_)

requests = load("requests.json")
lists = sorted(r["path"] for r in requests)  # the two calls are under way together
# The hub run must have sent nothing; the ranking scene's first opening of each screen sends its
# "General" list twice, once for the downloader and once for the screen.
assert lists == ["/PHP/HighScores.php"] * 2 + ["/PHP/HighScores_mp.php"] * 2, lists

hub = load("hub.json")
rankings, db = fields(hub, "/Canvas/Rankings", "HighScoreDB")
assert rankings["activeSelf"] is False, rankings["activeSelf"]
assert db["highscores"] == [], db["highscores"]

objects = load("lists.json")
_, single = fields(objects, "/Canvas/Rankings", "HighScoreDB")
_, two = fields(objects, "/Canvas/Rankings Multiplayer", "MP_HighScoreDB")
names = lambda rows: [(r["username"], r["score"], r["seconds"], r["arena"]) for r in rows]
assert names(single["highscores"]) == [("racer1", 12, 754, "Desert"), ("racer2", 9, 600, "City")], single
assert names(two["highscores"]) == [("duo1", 7, 300, "Desert"), ("duo2", 3, 100, "Roundabout")], two

objects = load("down.json")
for path, type_ in (("/Canvas/Rankings", "HighScoreDB"), ("/Canvas/Rankings Multiplayer", "MP_HighScoreDB")):
    assert fields(objects, path, type_)[1]["highscores"] == [], path
log = open(os.path.join(d, "down.log"), encoding="utf-8").read().splitlines()
errors = [line for line in log if line.startswith("Error download new highscore: ")]
assert len(errors) == 4, log  # the two first-opening calls of each screen
print("ok")
PY
