#!/usr/bin/env bash
# The ranking screens from the real menu scene against the web service stand-in, headless.
#   ranking_screens.sh CARCOMBAT SAVETOOL TEST_WEB_SERVICE CASE
# window: a logged-in "racer1" placed 12th of 15 opens "RANKINGS" from the hub: the player window,
#         with row 9 reading "12. racer1 | ..." in the player colour.
# page:   the same, then "E" (RB) held through one shoulder-button poll: the title reads "Desert";
#         the service heard one "General" list (the opening; none from the hub's start-ups) and one
#         "Desert" arena list.
# two:    "2 PLAYERS", then "RANKINGS": "Rankings Multiplayer" is shown, and its first opening
#         sent two GETs of the two-player "General" list.
set -euo pipefail
. "$(dirname "$0")/profile.sh"
exe=$1
savetool=$2
service=$3
case=$4
dir=$(mktemp -d)
scores=()
for i in $(seq 1 15); do
    name="p$i"
    [ "$i" = 12 ] && name=racer1
    scores+=(--score "$name|$((100 - i))|$((700 + i))|Desert")
done
coproc STUB { "$service" --requests "$dir/requests.json" "${scores[@]}" --score-mp "duo1|7|300|Desert"; }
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
mkdir -p "$dir/data"
write_profile "$savetool" "$dir/data/player.vx" username='"racer1"' logged=true
click() {
    printf '%s mouse:x %s\n%s mouse:y %s\n%s mouse:left 1\n%s mouse:left 0\n' "$1" "$2" "$1" "$3" "$1" "$4"
}
{
    if [ "$case" = two ]; then
        click 1.5 180 230 1.6   # "2 PLAYERS"
        click 2.0 190 545 2.1   # "RANKINGS"
    else
        printf '1.5 pad1:a 1\n1.6 pad1:a 0\n'   # "PLAY": the hub
        click 2.0 190 470 2.1                  # "RANKINGS"
        if [ "$case" = page ]; then printf '3.5 key:e 1\n4.6 key:e 0\n'; fi
    fi
} > "$dir/rankings.txt"
"$exe" --headless --scene "Main Menù_NEW" --fixed-dt 0.02 --seed 1 --data-dir "$dir/data" \
    --settings "$dir/settings.json" --input-script "$dir/rankings.txt" --seconds 6 --dump-state "$dir/out.json"
eval "exec ${STUB[1]}>&-"
wait "$stub_pid"
python3 - "$dir" "$case" <<'PY'
import json, os, sys
d, case = sys.argv[1], sys.argv[2]
objects = {o["path"]: o for o in json.load(open(os.path.join(d, "out.json"), encoding="utf-8"))}
requests = json.load(open(os.path.join(d, "requests.json")))
def text(path):
    return next(c for c in objects[path]["components"] if c["type"] == "Text")["fields"]
paths = [r["path"] for r in requests]
if case == "two":
    assert objects["/Canvas/Rankings Multiplayer"]["activeSelf"] is True
    assert paths == ["/PHP/HighScores_mp.php"] * 2, paths
    assert all(r["method"] == "GET" for r in requests), requests
    sys.exit(0)
assert objects["/Canvas/Rankings"]["activeSelf"] is True
row9 = text("/Canvas/Rankings/Row09")
assert row9["text"].startswith("12. racer1 | 88 Rounds | "), row9["text"]
assert row9["color"] == [1, 0.85, 0.1, 1], row9["color"]
assert text("/Canvas/Rankings/Row06")["text"] == "", text("/Canvas/Rankings/Row06")
assert text("/Canvas/Rankings/Row10")["text"].startswith("13. p13"), text("/Canvas/Rankings/Row10")
if case == "page":
    assert text("/Canvas/Rankings/Title/Text")["text"] == "Desert", text("/Canvas/Rankings/Title/Text")
    assert sorted(paths) == ["/PHP/HighScores.php", "/PHP/HighScoresArena.php"], paths
    arena = next(r for r in requests if r["path"] == "/PHP/HighScoresArena.php")
    assert arena["fields"] == [["arena", "Desert"]], arena
else:
    assert paths == ["/PHP/HighScores.php"], paths
PY
echo ok
