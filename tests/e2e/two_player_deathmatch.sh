#!/usr/bin/env bash
# A two-player team deathmatch in "Desert_MP_DeathMatch_Test" (a one-minute clock), headless,
# from a player save at a rating of 1000 with 10 placement games left, both cars left standing.
#   two_player_deathmatch.sh CARCOMBAT SAVETOOL
# At 30 s the blue team is both players and 4 allies at frag 1.5, the red team 6 cars, and player
# two's kills and deaths show on "_UI_P2"; at 62 s the result shows on "_UI"; the run to 75 s ends
# in "Main Menù_NEW" with the shown credits and rating change in the save and one placement game
# used.
set -euo pipefail
. "$(dirname "$0")/profile.sh"
exe=$1
savetool=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
: > "$dir/idle.txt"
run() {  # SECONDS DUMP
    rm -rf "$dir/data"
    mkdir -p "$dir/data"
    write_profile "$savetool" "$dir/data/player.vx" Money=100 ELO=1000 GameToRank=10
    "$exe" --headless --scene Desert_MP_DeathMatch_Test --fixed-dt 0.02 --seed 7 --data-dir "$dir/data" \
        --input-script "$dir/idle.txt" --seconds "$1" --dump-state "$2"
}
run 30 "$dir/mid.json"
run 62 "$dir/result.json"
run 75 "$dir/out.json"
"$savetool" dump "$dir/data/player.vx" > "$dir/save.json"
python3 - "$dir/mid.json" "$dir/result.json" "$dir/out.json" "$dir/save.json" <<'PY'
import json, re, sys
mid = json.load(open(sys.argv[1], encoding="utf-8"))
result = {o["path"]: o for o in json.load(open(sys.argv[2], encoding="utf-8"))}
final = {o["path"]: o for o in json.load(open(sys.argv[3], encoding="utf-8"))}
save = json.load(open(sys.argv[4]))

def component(o, kind):
    return next(c for c in o["components"] if c["type"] == kind)["fields"]

by_path = {o["path"]: o for o in mid}
def text(objects, path):
    return component(objects[path], "Text")["text"]

# 30 s: two players and four allies on blue, six red cars.
tops = [o for o in mid if o["path"].count("/") == 1]
allies = [o for o in tops if o["tag"] == "Ally"]
reds = [o for o in tops if o["tag"] == "Enemy"]
assert len(allies) == 4 and len(reds) == 6, ([o["path"] for o in allies], [o["path"] for o in reds])
assert all(component(o, "AllyHealth")["frag"] == 1.5 for o in allies), [component(o, "AllyHealth")["frag"] for o in allies]
assert [o for o in tops if o["tag"] == "Player"] and [o for o in tops if o["tag"] == "Player2"]
p2 = component(by_path["/Car0_P2"], "P2_Health")
assert text(by_path, "/_UI_P2/EnemyCountBackground/enemyCount") == str(p2["kill"])
assert text(by_path, "/_UI_P2/Mask/RoundCounter") == str(p2["dead"])
assert by_path["/_UI/DetahMatchPanel"]["activeSelf"] is True

# 62 s: the result on player one's HUD.
assert result["/_UI/GameOver"]["activeSelf"] is True
shown = text(result, "/_UI/GameOver/GameOverText")
match = re.fullmatch(r"(Your Team won the game!|Your Team lost the game!|The game ended in a draw!)\n"
                     r" You earned (\d+) Credits\n You (gained|lost) (\d+) ELO points", shown)
assert match, shown
credits, direction, figure = int(match.group(2)), match.group(3), int(match.group(4))
assert not [o for o in result.values() if o["tag"] in ("Player", "Player2")], "both cars are removed"

# 75 s: back in the menu; the save agrees with the text.
assert "/RaceManager" not in final and "/Canvas" in final, "the dump is of the menu scene"
assert save["Money"] == 100 + credits, (save["Money"], credits)
change = figure if direction == "gained" else -figure
assert abs(save["ELO"] - (1000 + change)) <= 1, (save["ELO"], shown)
assert save["GameToRank"] == 9, save["GameToRank"]
print("ok: %s" % shown.replace("\n", " |"))
PY
