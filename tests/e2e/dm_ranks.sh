#!/usr/bin/env bash
# The deathmatch rank screen from the real menu scene: a profile rated 1000 with its placement
# games played, in mode "DeathMatch", opens the hub with pad A and clicks "RanksDM".
#   dm_ranks.sh CARCOMBAT SAVETOOL CASE
# open: the screen shows rank 9 "Iron I" between 950 and 1050, and the hub's rating 1000.
# back: then B is held for 0.2 s: the hub is back and the rank screen is off.
set -euo pipefail
. "$(dirname "$0")/profile.sh"
exe=$1
savetool=$2
case=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
data="$dir/data"
mkdir -p "$data"
write_profile "$savetool" "$data/player.vx" ELO=1000 GameToRank=0 currentGameMode='"DeathMatch"'

# The main menu shows at 1 s with the focus on "Play"; A opens the hub, and the mouse clicks
# "RanksDM" (left side, below "GAME MODE", on the 1280x720 screen).
cat > "$dir/ranks.txt" <<'TXT'
1.5 pad1:a 1
1.6 pad1:a 0
2.0 mouse:x 190
2.0 mouse:y 470
2.2 mouse:left 1
2.3 mouse:left 0
TXT
if [ "$case" = back ]; then
    printf '3.0 pad1:b 1\n3.2 pad1:b 0\n' >> "$dir/ranks.txt"
fi
"$exe" --headless --scene "Main Menù_NEW" --fixed-dt 0.02 --seed 1 --data-dir "$data" \
    --input-script "$dir/ranks.txt" --seconds 5 --dump-state "$dir/out.json"
python3 - "$dir/out.json" "$case" <<'PY'
import json, sys
objects = {o["path"]: o for o in json.load(open(sys.argv[1], encoding="utf-8"))}
def text(path):
    return next(c for c in objects[path]["components"] if c["type"] == "Text")["fields"]["text"]
ranks = objects["/Canvas/DMRankings"]
if sys.argv[2] == "open":
    assert ranks["activeSelf"] is True, "the rank screen is shown"
    assert text("/Canvas/DMRankings/Your current Rank") == "Iron I", text("/Canvas/DMRankings/Your current Rank")
    assert text("/Canvas/DMRankings/PrevRankELO") == "950"
    assert text("/Canvas/DMRankings/NextRankELO") == "1050"
    assert text("/Canvas/DMRankings/CurrentRankELO") == "1000"
else:
    assert ranks["activeSelf"] is False, "the rank screen is left"
    assert objects["/Canvas/Selection Menu"]["activeSelf"] is True, "back on the hub, not beyond it"
PY
echo ok
