#!/usr/bin/env bash
# The lap race, headless, with the web service stand-in behind "web.baseUrl".
#   lap_race.sh CARCOMBAT SAVETOOL TEST_WEB_SERVICE CASE
# circle: "RaceTest" (one lap), W and D held, so the car drives the circle its checkpoints lie on.
#         Mid-run dumps show lap 1 with the expected checkpoint climbing; the run ends in
#         "Main Menù" with the result's credits in the save and one score post.
# racers: "OvalTrack_Race" with no input, its idle timeout and enemies per round off so that the
#         standing car keeps the race going: the race opponents wait out their 20 s start, then
#         drive the course and count laps.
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
    eval "exec ${STUB[1]}>&-"
    wait "$stub_pid"
}
cat > "$dir/settings.json" <<JSON
{"web": {"baseUrl": "$base", "caFile": "$ca"}}
JSON
: > "$dir/idle.txt"
cat > "$dir/circle.txt" <<'SCRIPT'
0.0 key:w 1
0.0 key:d 1
SCRIPT

run() {  # CONTENT SCENE DATA INPUT SECONDS DUMP
    "$exe" --headless --content "$1" --scene "$2" --fixed-dt 0.02 --seed 6 --data-dir "$3" \
        --settings "$dir/settings.json" --input-script "$4" --seconds "$5" --dump-state "$6"
}

case "$case" in
circle)
    mkdir -p "$dir/data"
    write_profile "$savetool" "$dir/data/player.vx" Money=100 username='"racer1"' logged=true
    for t in 10 15; do
        run "$source_content" RaceTest "$dir/data" "$dir/circle.txt" $t "$dir/mid$t.json"
    done
    run "$source_content" RaceTest "$dir/data" "$dir/circle.txt" 19 "$dir/result.json"
    write_profile "$savetool" "$dir/data/player.vx" Money=100 username='"racer1"' logged=true
    run "$source_content" RaceTest "$dir/data" "$dir/circle.txt" 60 "$dir/out.json"
    "$savetool" dump "$dir/data/player.vx" > "$dir/save.json"
    stop_service
    python3 - "$dir" <<'PY'
import json, re, sys
d = sys.argv[1]
def objects(name):
    return {o["path"]: o for o in json.load(open(f"{d}/{name}", encoding="utf-8"))}
def fields(objs, path, kind):
    return next(c for c in objs[path]["components"] if c["type"] == kind)["fields"]

# Mid-run: lap 1, and the checkpoint it expects climbs.
expected = []
for t in (10, 15):
    laps = fields(objects(f"mid{t}.json"), "/Car0_Race", "LapSystem")
    assert laps["currentLap"] == 1, (t, laps)
    expected.append(laps["currentCheckpoint"])
assert 0 < expected[0] < expected[1], expected

# The finish: the result of the race on player one's HUD.
result = objects("result.json")
manager = fields(result, "/RaceManager", "RaceManagerRacer")
assert manager["gameOverStarted"], manager
assert "/Car0_Race" not in result, "the car is removed"
shown = fields(result, "/_UI/GameOver/GameOverText", "Text")["text"]
m = re.fullmatch(r"GAME OVER\nYOU SURVIVED (\d+) ROUNDS AND (\d+)' & (\d+)''\n YOU EARNED (\d+) CREDITS", shown)
assert m, shown
rounds, minutes, seconds, credits = map(int, m.groups())
cleared = 10 * sum(range(1, rounds + 1))
assert credits == 10 + cleared + (minutes * 60 + seconds) // 4, shown

# The end: the older menu, the credits in the save, one score post.
final = objects("out.json")
assert "/RaceManager" not in final and "/Canvas" in final, "the dump is of the menu scene"
assert "/OldMainMenu" in final, "it is the older menu scene"
save = json.load(open(f"{d}/save.json"))
assert save["Money"] == 100 + credits, (save["Money"], credits)
requests = json.load(open(f"{d}/requests.json"))
posts = [r for r in requests if r["path"] == "/PHP/AddHighScore.php"]
assert len(posts) == 1, requests
assert posts[0]["fields"] == [["usernamePost", "racer1"], ["roundsPost", str(rounds)],
                              ["secondsPost", str(minutes * 60 + seconds)], ["arenaPost", "OvalTrack"]], posts[0]
print("ok: %s" % shown.replace("\n", " |"))
PY
    ;;
racers)
    cp -r "$source_content" "$dir/content"
    python3 - "$dir/content/scenes/oval_track_race.json" <<'PY'
import json, sys
scene = json.load(open(sys.argv[1], encoding="utf-8"))
manager = next(o for o in scene["objects"] if o.get("name") == "RaceManager")
fields = next(c for c in manager["components"] if c["type"] == "RaceManagerRacer")["fields"]
fields["debugCountdown"] = False
fields["enemysPerRound"] = 0
json.dump(scene, open(sys.argv[1], "w", encoding="utf-8"), ensure_ascii=False)
PY
    run "$dir/content" OvalTrack_Race "$dir/data" "$dir/idle.txt" 19 "$dir/start.json"
    run "$dir/content" OvalTrack_Race "$dir/data" "$dir/idle.txt" 60 "$dir/out.json"
    stop_service
    python3 - "$dir/start.json" "$dir/out.json" <<'PY'
import json, math, sys
start = {o["path"]: o for o in json.load(open(sys.argv[1], encoding="utf-8"))}
out = {o["path"]: o for o in json.load(open(sys.argv[2], encoding="utf-8"))}
def fields(objs, path, kind):
    return next(c for c in objs[path]["components"] if c["type"] == kind)["fields"]
finish = start["/CheckPoint Container/Traguardo"]["position"]
racers = ["/Racer_1", "/Racer_2", "/Racer_3"]
for r in racers:
    # Still in the start phase: near the line, no waypoint reached.
    assert fields(start, r, "EnemyRacer")["started"] is False, r
    assert fields(start, r, "EnemyRacer")["currentPath"] == 0, r
    assert abs(start[r]["position"][0] - finish[0]) < 20, (r, start[r]["position"])
laps = []
for r in racers:
    assert fields(out, r, "EnemyRacer")["started"] is True, r
    l = fields(out, r, "LapSystem")
    laps.append((l["currentLap"], l["currentCheckpoint"]))
    x, _, z = out[r]["position"]
    assert abs(x) < 120 and abs(z) < 80, (r, out[r]["position"])  # still on the ground
assert all(lap >= 2 for lap, _ in laps), laps
manager = fields(out, "/RaceManager", "RaceManagerRacer")
assert not manager["gameOverStarted"], "opponents' laps end nothing"
assert fields(out, "/Car0_Race", "LapSystem")["currentLap"] == 0
print("ok: laps %s" % laps)
PY
    ;;
*)
    echo "unknown case $case" >&2
    exit 2
    ;;
esac
