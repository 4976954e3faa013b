#!/usr/bin/env bash
# The real menu scene with save files the game cannot use, headless: each run must go from the
# first run's guide through the main menu and the hub's Start into the match, tell the player on
# the notice, and leave what was in the data folder as it was.
#   save_faults.sh CARCOMBAT SAVETOOL CASE
# player_folder: a folder named player.vx (no save can be read or written over it).
# game_folder:   a saved profile and a folder named game.vx (no resume file can be deleted).
# read_only:     a data folder in which nothing can be created.
# kept:          a player save that can be neither read nor copied aside (a link loop).
set -euo pipefail
. "$(dirname "$0")/profile.sh"
exe=$1
savetool=$2
case=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
data="$dir/data"
mkdir -p "$data"

# As the first run of launch.sh: A through the guide's three pictures to the main menu, A on
# "Play", A on "Start".
cat > "$dir/first.txt" <<'TXT'
1.5 pad1:a 1
1.6 pad1:a 0
1.8 pad1:a 1
1.9 pad1:a 0
2.1 pad1:a 1
2.2 pad1:a 0
2.4 pad1:a 1
2.5 pad1:a 0
2.8 pad1:a 1
2.9 pad1:a 0
3.2 pad1:a 1
3.3 pad1:a 0
TXT
# With a save the main menu opens at 1 s on "Play": A on "Play", A on "Start".
cat > "$dir/saved.txt" <<'TXT'
1.5 pad1:a 1
1.6 pad1:a 0
2.0 pad1:a 1
2.1 pad1:a 0
TXT

run() {  # FOLDER SCRIPT SECONDS DUMP
    "$exe" --headless --scene "Main Menù_NEW" --fixed-dt 0.02 --seed 1 --data-dir "$1" \
        --input-script "$2" --seconds "$3" --dump-state "$4" 2> "$dir/log.txt"
}
listing() { (cd "$1" && find . -printf '%p %y %s %l\n' | sort); }
in_match() {
    python3 - "$1" <<'PY'
import json, sys
objects = {o["path"]: o for o in json.load(open(sys.argv[1], encoding="utf-8"))}
assert "/Canvas" not in objects, "still in the menu"
manager = next(c for c in objects["/RaceManager"]["components"] if c["type"] == "RaceManager")
assert manager["fields"]["ArenaName"] == "Desert", manager["fields"]["ArenaName"]
assert [o for o in objects.values() if o["tag"] == "Player" and o["path"].count("/") == 1], "no car"
PY
}
notice() {  # DUMP TEXT: the notice shows TEXT
    python3 - "$1" "$2" <<'PY'
import json, sys
objects = {o["path"]: o for o in json.load(open(sys.argv[1], encoding="utf-8"))}
notice = objects.get("/Canvas/SaveMessage/Text")
assert notice is not None, "no notice"
assert objects["/Canvas/SaveMessage"]["activeSelf"] is True, "the notice is not shown"
text = next(c for c in notice["components"] if c["type"] == "Text")["fields"]["text"]
assert text == sys.argv[2], text
PY
}
kept="Your save could not be read and is left as it is; nothing is saved."
failed="Your progress could not be saved; your last save is kept."

case "$case" in
player_folder)
    mkdir "$data/player.vx"
    before=$(listing "$data")
    run "$data" "$dir/first.txt" 0.5 "$dir/menu.json"
    notice "$dir/menu.json" "$kept"
    run "$data" "$dir/first.txt" 8 "$dir/out.json"
    in_match "$dir/out.json"
    [ "$(listing "$data")" = "$before" ]
    ;;
game_folder)
    write_profile "$savetool" "$data/player.vx"
    mkdir "$data/game.vx"
    run "$data" "$dir/saved.txt" 8 "$dir/out.json"
    in_match "$dir/out.json"
    test -d "$data/game.vx"
    ;;
read_only)
    # Nothing can be created in a process's own folder under /proc, whoever runs the game.
    run /proc/self "$dir/first.txt" 0.5 "$dir/menu.json"
    notice "$dir/menu.json" "$failed"
    run /proc/self "$dir/first.txt" 8 "$dir/out.json"
    in_match "$dir/out.json"
    ;;
kept)
    ln -s player.vx "$data/player.vx"
    before=$(listing "$data")
    run "$data" "$dir/first.txt" 0.5 "$dir/menu.json"
    notice "$dir/menu.json" "$kept"
    run "$data" "$dir/first.txt" 8 "$dir/out.json"
    in_match "$dir/out.json"
    [ "$(listing "$data")" = "$before" ]
    reads=$(grep -c "profile: the player save cannot be read" "$dir/log.txt" || true)
    [ "$reads" -le 2 ] || { echo "the unreadable save was met $reads times"; exit 1; }
    ;;
*)
    echo "unknown case $case" >&2
    exit 2
    ;;
esac
echo ok
