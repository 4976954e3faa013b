#!/usr/bin/env bash
# A single-player team deathmatch in "Desert_DeathMatch_Test" (a one-minute clock), headless, from
# a player save at a rating of 1000 with 10 placement games left, the car left standing.
#   deathmatch_match.sh CARCOMBAT SAVETOOL
# At 30 s both teams are out (6 red cars, 5 allies, each listed once) and the clock reads about
# 00:30; at 62 s the result shows with one banner; the run to 75 s ends in "Main Menù_NEW" with
# the shown credits and rating change in the save and one placement game used.
set -euo pipefail
. "$(dirname "$0")/profile.sh"
exe=$1
savetool=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
: > "$dir/none.txt"
run() {  # SECONDS DUMP
    rm -rf "$dir/data"
    mkdir -p "$dir/data"
    write_profile "$savetool" "$dir/data/player.vx" Money=100 ELO=1000 GameToRank=10 currentGameMode='"DeathMatch"'
    "$exe" --headless --scene Desert_DeathMatch_Test --fixed-dt 0.02 --seed 5 --data-dir "$dir/data" \
        --input-script "$dir/none.txt" --seconds "$1" --dump-state "$2"
}
run 30 "$dir/mid.json"
run 62 "$dir/result.json"
run 75 "$dir/out.json"
"$savetool" dump "$dir/data/player.vx" > "$dir/save.json"
python3 - "$dir/mid.json" "$dir/result.json" "$dir/out.json" "$dir/save.json" <<'PY'
import json, re, sys
mid = json.load(open(sys.argv[1], encoding="utf-8"))
result = json.load(open(sys.argv[2], encoding="utf-8"))
final = json.load(open(sys.argv[3], encoding="utf-8"))
save = json.load(open(sys.argv[4]))

def by_path(objects):
    return {o["path"]: o for o in objects}

def text(objects, path):
    return next(c for c in by_path(objects)[path]["components"] if c["type"] == "Text")["fields"]["text"]

def manager(objects):
    return next(c for c in by_path(objects)["/RaceManager"]["components"]
                if c["type"] == "RaceManager_DeathMatch")["fields"]

# 30 s: both teams in play, each car listed once, the clock at about half a minute left.
cars = [o for o in mid if o["path"].count("/") == 1 and o["tag"] in ("Enemy", "Ally")]
assert len(cars) == 11, [o["path"] for o in cars]
assert len([o for o in cars if o["tag"] == "Enemy"]) == 6
m = manager(mid)
assert len(m["redTeamComponents"]) == 6 and len(m["blueTeamComponents"]) == 5, m
clock = text(mid, "/_UI/DetahMatchPanel/Timer")
assert clock in ("00:29", "00:30"), clock
assert by_path(mid)["/_UI/DetahMatchPanel"]["activeSelf"] is True

# 62 s: the result with one banner.
objects = by_path(result)
assert objects["/_UI/GameOver"]["activeSelf"] is True
banners = [b for b in ("Defeat", "Victory", "Draw") if objects["/_UI/GameOver/" + b]["activeSelf"]]
assert len(banners) == 1, banners
shown = text(result, "/_UI/GameOver/GameOverText")
assert objects["/_UI/GameOver/GameOverText"]["activeSelf"] is True
match = re.fullmatch(r"(Your Team won the game!|Your Team lost the game!|The game ended in a draw!)\n"
                     r" You earned (\d+) Credits\n You (gained|lost) (\d+) ELO points", shown)
assert match, shown
outcome, credits, direction, figure = match.group(1), int(match.group(2)), match.group(3), int(match.group(4))
expected_banner = {"Your Team won the game!": "Victory", "Your Team lost the game!": "Defeat",
                   "The game ended in a draw!": "Draw"}[outcome]
assert banners == [expected_banner], (banners, shown)
assert not [o for o in result if o["tag"] == "Player"], "the player's car is removed at the end"

# 75 s: back in the menu; the save agrees with the text.
assert "/RaceManager" not in by_path(final) and "/Canvas" in by_path(final), "the dump is of the menu scene"
assert save["Money"] == 100 + credits, (save["Money"], credits)
change = figure if direction == "gained" else -figure
assert abs(save["ELO"] - (1000 + change)) <= 1, (save["ELO"], shown)
assert save["GameToRank"] == 9, save["GameToRank"]
print("ok: %s" % shown.replace("\n", " |"))
PY
