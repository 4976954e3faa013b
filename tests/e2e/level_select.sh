#!/usr/bin/env bash
# The level selection in the scene HubTest, run headless with the game pad only.
#   level_select.sh CARCOMBAT SAVETOOL CASE
# buy:  with 350 credits, open the level screen, step right to "City" with the bumper, buy it and
#       confirm it: the save shows 150 credits, City owned and chosen, the hub's startScene "City".
# poor: after that, step right to "Roundabout" (500 Cr against 150) and press A: the focus is on
#       the right arrow, not on the hidden "Buy", so A steps on; the save is unchanged.
set -euo pipefail
. "$(dirname "$0")/profile.sh"
exe=$1
savetool=$2
case=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
data="$dir/data"
mkdir -p "$data"

run() {
    "$exe" --headless --scene HubTest --fixed-dt 0.02 --seed 1 --data-dir "$data" \
        --input-script "$1" --seconds 6 --dump-state "$dir/out.json"
}

# The hub opens with the focus on "Start": down twice to "Arena", and A opens the level screen,
# whose bumper checks then come at once and every 0.15 s. RB is held across exactly one of them,
# stepping to City; BUY then has the focus: A buys, and A on SELECT confirms.
cat > "$dir/level.txt" <<'TXT'
0.3 key:down 1
0.4 key:down 0
0.6 key:down 1
0.7 key:down 0
0.9 pad1:a 1
1.0 pad1:a 0
1.12 pad1:rb 1
1.3 pad1:rb 0
1.5 pad1:a 1
1.6 pad1:a 0
1.9 pad1:a 1
2.0 pad1:a 0
TXT

# The level screen opens on City with the focus on SELECT; one bumper step goes to Roundabout,
# where neither BUY nor SELECT is shown, and A is pressed.
cat > "$dir/poor.txt" <<'TXT'
0.3 key:down 1
0.4 key:down 0
0.6 key:down 1
0.7 key:down 0
0.9 pad1:a 1
1.0 pad1:a 0
1.12 pad1:rb 1
1.3 pad1:rb 0
1.5 pad1:a 1
1.6 pad1:a 0
TXT

write_profile "$savetool" "$data/player.vx" Money=350

run "$dir/level.txt"
"$savetool" dump "$data/player.vx" > "$dir/save.json"
python3 - "$dir/save.json" "$dir/out.json" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
assert s["Money"] == 150, s["Money"]
assert s["OwnedLevels"] == [True, True, False], s["OwnedLevels"]
assert s["currentArena"] == 1, s["currentArena"]
objects = {o["path"]: o for o in json.load(open(sys.argv[2], encoding="utf-8"))}
hub = objects["/Canvas/Selection Menu"]
fields = next(c for c in hub["components"] if c["type"] == "SelectionMenuManager")["fields"]
assert fields["startScene"] == "City", fields["startScene"]
assert hub["activeSelf"] is True
assert objects["/Canvas/Level Menu"]["activeSelf"] is False
PY

if [ "$case" = poor ]; then
    cp "$data/player.vx" "$dir/before.vx"
    run "$dir/poor.txt"
    cmp "$dir/before.vx" "$data/player.vx"
    python3 - "$dir/out.json" <<'PY'
import json, sys
objects = {o["path"]: o for o in json.load(open(sys.argv[1], encoding="utf-8"))}
screen = objects["/Canvas/Level Menu"]
assert screen["activeSelf"] is True, "the player is still on the level screen"
fields = next(c for c in screen["components"] if c["type"] == "LevelMenuManager")["fields"]
# With "Buy" hidden the focus went on to the right arrow, so A stepped on to Desert (owned)
# and bought nothing.
assert fields["current"] == 0, fields["current"]
assert fields["selIndex"] == 1, fields["selIndex"]
assert objects["/Canvas/Level Menu/Lock"]["activeSelf"] is False
assert objects["/Canvas/Level Menu/Select"]["activeSelf"] is True
PY
elif [ "$case" != buy ]; then
    echo "unknown case $case" >&2
    exit 2
fi
echo ok
