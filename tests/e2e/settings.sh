#!/usr/bin/env bash
# The settings screen from the real menu scene with the pad only, headless: from the main menu
# down to "OPTIONS", A; A on "CONTROLS", down to the tilt scheme, A; B back to the main menu;
# "OPTIONS" again, down to "RESET RANK", A. The save then holds scheme 2 and the reset rating, the
# showroom car drives with scheme 2, and the title reads "Rank restored!".
#   settings.sh CARCOMBAT SAVETOOL
set -euo pipefail
. "$(dirname "$0")/profile.sh"
exe=$1
savetool=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
data="$dir/data"
mkdir -p "$data"
write_profile "$savetool" "$data/player.vx" Control=1 ELO=1250 GameToRank=0

# One step of the left stick down, at time $1.
down() { printf '%s pad1:lefty 1\n%s pad1:lefty 0\n' "$1" "$(python3 -c "print(round($1 + 0.1, 2))")"; }
a() { printf '%s pad1:a 1\n%s pad1:a 0\n' "$1" "$(python3 -c "print(round($1 + 0.1, 2))")"; }
{
    # The main menu shows at 1 s on "PLAY": down past "2 PLAYERS" and "ONLINE" to "OPTIONS".
    down 1.3; down 1.6; down 1.9; a 2.2
    a 2.6; down 3.0; a 3.4                  # "CONTROLS", then the second scheme
    printf '3.8 pad1:b 1\n4.0 pad1:b 0\n'   # back to the main menu, on "PLAY"
    down 4.4; down 4.7; down 5.0; a 5.3     # "OPTIONS" again
    down 5.7; down 6.0; down 6.3; a 6.6     # "RESET RANK"
} > "$dir/settings.txt"
"$exe" --headless --scene "Main Menù_NEW" --fixed-dt 0.02 --seed 6 --data-dir "$data" \
    --input-script "$dir/settings.txt" --seconds 10 --dump-state "$dir/out.json"
"$savetool" dump "$data/player.vx" > "$dir/save.json"
python3 - "$dir/out.json" "$dir/save.json" <<'PY'
import json, sys
objects = {o["path"]: o for o in json.load(open(sys.argv[1], encoding="utf-8"))}
save = json.load(open(sys.argv[2]))
assert save["Control"] == 2, save["Control"]
assert save["ELO"] == 1000 and save["GameToRank"] == 10, (save["ELO"], save["GameToRank"])
def text(path):
    return next(c for c in objects[path]["components"] if c["type"] == "Text")["fields"]["text"]
assert text("/Canvas/OptionMenu/Title") == "Rank restored!", text("/Canvas/OptionMenu/Title")
cars = [o for o in objects.values() if o["tag"] == "Player" and o["path"].startswith("/Piattaforma/")]
assert len(cars) == 1, [o["path"] for o in objects.values() if o["tag"] == "Player"]
controller = next(c for c in cars[0]["components"] if c["type"] == "TevosCarController")
assert controller["fields"]["Control"] == 2, controller["fields"]["Control"]
PY
echo ok
