#!/usr/bin/env bash
# The log-in forms of "LoginTest" against the web service stand-in (test_web_service).
#   login.sh CARCOMBAT SAVETOOL TEST_WEB_SERVICE CASE
# login:    the service holds "RacerOne" with a bonus of 50. On an empty folder Return on
#           "LoginButton" logs in: one "/PHP/Loggin.php" post, the save holds "racerone", logged
#           in, with 350 + 50 credits, and the label shows the reply. Then "Desert_Test" on the same
#           folder idles out and posts its score under that name.
# gamertag: with "dev.gamertag" "Big Player 7", Return on "SignIn" stores the gamertag as read.
# logout:   on a desktop with a save logged in as "racerone", pad A on the console log-out button
#           asks for a restart and saves the profile logged out; the next run offers "Local" and
#           "ConsoleSignIn".
# register: on a handheld a click on "Register" (its fields filled by the scene) registers
#           "racertwo": one "/PHP/InsertUser.php" post, the save logged in, the welcome panel on.
# change:   logged in as "racerone" on a handheld, clicks on the change-password button and on
#           "Change" show "Succesful change" in green, and the service holds the new password.
set -euo pipefail
. "$(dirname "$0")/profile.sh"
exe=$1
savetool=$2
service=$3
case=$4
dir=$(mktemp -d)
coproc STUB {
    "$service" --requests "$dir/requests.json" --accounts-out "$dir/accounts.json" \
        --account "RacerOne|racer.one@example.com|password1|50"
}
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
gamertag='""'
[ "$case" = gamertag ] && gamertag='"Big Player 7"'
cat > "$dir/settings.json" <<JSON
{"web": {"baseUrl": "$base", "caFile": "$ca"}, "dev": {"internetReachable": true, "gamertag": $gamertag},
 "gamertag": {"mailSuffix": "@gamertag.invalid"}}
JSON
mkdir -p "$dir/data"
: > "$dir/idle.txt"
run() {  # SCENE SECONDS SCRIPT DUMP [OPTIONS...]
    local scene=$1 seconds=$2 script=$3 dump=$4
    shift 4
    "$exe" --headless --scene "$scene" --fixed-dt 0.02 --seed "${seed:-1}" --data-dir "$dir/data" \
        --settings "$dir/settings.json" --input-script "$script" --seconds "$seconds" --dump-state "$dump" "$@" \
        2> "$dir/run.log" || { cat "$dir/run.log" >&2; return 1; }
}

case "$case" in
login)
    # "LoginTest" gives "LoginButton" the focus at 0.2 s.
    printf '0.5 key:return 1\n0.6 key:return 0\n' > "$dir/login.txt"
    run LoginTest 5 "$dir/login.txt" "$dir/login.json" --device handheld
    "$savetool" dump "$dir/data/player.vx" > "$dir/save.json"
    run Desert_Test 30 "$dir/idle.txt" "$dir/match.json"
    stop_service
    python3 - "$dir" <<'PY'
import json, os, sys
d = sys.argv[1]
load = lambda name: json.load(open(os.path.join(d, name), encoding="utf-8"))
requests = load("requests.json")
logins = [r for r in requests if r["path"] == "/PHP/Loggin.php"]
assert len(logins) == 1, requests
assert logins[0]["fields"] == [["usernamePost", "RacerOne"], ["passwordPost", "password1"]], logins[0]
save = load("save.json")
assert save["username"] == "racerone" and save["logged"] is True and save["Money"] == 400, save
objects = {o["path"]: o for o in load("login.json")}
error = next(c for c in objects["/Canvas/Login Menu/Login/Error"]["components"] if c["type"] == "Text")
assert error["fields"]["text"] == "ok|50;", error["fields"]["text"]
posts = [r for r in requests if r["path"] == "/PHP/AddHighScore.php"]
assert len(posts) == 1, requests
fields = dict(posts[0]["fields"])
assert fields["usernamePost"] == "racerone" and fields["arenaPost"] == "Desert", fields
assert "password1" not in open(os.path.join(d, "login.json"), encoding="utf-8").read(), "a password in the dump"
print("ok")
PY
    ;;
gamertag)
    # On a desktop "LoginTest" gives "SignIn" the focus at 0.2 s.
    printf '0.6 key:return 1\n0.7 key:return 0\n' > "$dir/signin.txt"
    run LoginTest 5 "$dir/signin.txt" "$dir/signin.json" --device desktop
    "$savetool" dump "$dir/data/player.vx" > "$dir/save.json"
    stop_service
    python3 - "$dir" <<'PY'
import json, os, sys
d = sys.argv[1]
load = lambda name: json.load(open(os.path.join(d, name), encoding="utf-8"))
requests = [r for r in load("requests.json") if r["path"] == "/PHP/LogginXbox.php"]
assert len(requests) == 1, requests
assert requests[0]["fields"] == [["usernamePost", "Big Player 7"], ["emailPost", "BigPlayer7@gamertag.invalid"]], requests
save = load("save.json")
assert save["username"] == "Big Player 7" and save["logged"] is True, save
print("ok")
PY
    ;;
logout)
    write_profile "$savetool" "$dir/data/player.vx" username='"racerone"' logged=true
    # On a desktop, logged in, "LoginTest" gives the console log-out button the focus at 0.2 s.
    printf '0.5 pad1:a 1\n0.6 pad1:a 0\n' > "$dir/logout.txt"
    seed=3 run LoginTest 4 "$dir/logout.txt" "$dir/logout.json" --device desktop
    "$savetool" dump "$dir/data/player.vx" > "$dir/save.json"
    seed=3 run LoginTest 2 "$dir/idle.txt" "$dir/again.json" --device desktop
    stop_service
    python3 - "$dir" <<'PY'
import json, os, sys
d = sys.argv[1]
load = lambda name: json.load(open(os.path.join(d, name), encoding="utf-8"))
def text(objects, path):
    return next(c for c in objects[path]["components"] if c["type"] == "Text")["fields"]["text"]
out = {o["path"]: o for o in load("logout.json")}
assert text(out, "/Canvas/Login Menu/Welcome/Error") == "Logout requested. Please Restart the game!"
save = load("save.json")
assert save["logged"] is False and save["username"] == "", save
again = {o["path"]: o for o in load("again.json")}
shown = [name for name in ("Welcome", "Login", "SignUp", "Local", "ConsoleSignIn")
         if again["/Canvas/Login Menu/" + name]["activeSelf"]]
assert shown == ["Local", "ConsoleSignIn"], shown
print("ok")
PY
    ;;
register)
    click() { printf '%s mouse:x %s\n%s mouse:y %s\n%s mouse:left 1\n%s mouse:left 0\n' "$1" "$2" "$1" "$3" "$1" "$4"; }
    click 0.5 960 500 0.6 > "$dir/register.txt"
    seed=4 run LoginTest 5 "$dir/register.txt" "$dir/register.json" --device handheld
    "$savetool" dump "$dir/data/player.vx" > "$dir/save.json"
    stop_service
    python3 - "$dir" <<'PY'
import json, os, sys
d = sys.argv[1]
load = lambda name: json.load(open(os.path.join(d, name), encoding="utf-8"))
inserts = [r for r in load("requests.json") if r["path"] == "/PHP/InsertUser.php"]
assert len(inserts) == 1, inserts
assert inserts[0]["fields"] == [["usernamePost", "racertwo"], ["emailPost", "racer.two@example.com"],
                                ["passwordPost", "password2"]], inserts[0]
save = load("save.json")
assert save["username"] == "racertwo" and save["logged"] is True, save
out = {o["path"]: o for o in load("register.json")}
assert out["/Canvas/Login Menu/Welcome"]["activeSelf"] is True
assert out["/Canvas/Login Menu/SignUp"]["activeSelf"] is False
assert "password2" not in open(os.path.join(d, "register.json"), encoding="utf-8").read(), "a password in the dump"
print("ok")
PY
    ;;
change)
    write_profile "$savetool" "$dir/data/player.vx" username='"racerone"' logged=true
    click() { printf '%s mouse:x %s\n%s mouse:y %s\n%s mouse:left 1\n%s mouse:left 0\n' "$1" "$2" "$1" "$3" "$1" "$4"; }
    { click 0.5 370 350 0.6; click 1.0 910 460 1.1; } > "$dir/change.txt"
    run LoginTest 4 "$dir/change.txt" "$dir/change.json" --device handheld
    stop_service
    python3 - "$dir" <<'PY'
import json, os, sys
d = sys.argv[1]
load = lambda name: json.load(open(os.path.join(d, name), encoding="utf-8"))
changes = [r for r in load("requests.json") if r["path"] == "/PHP/Change.php"]
assert len(changes) == 1, changes
assert changes[0]["fields"] == [["usernamePost", "racerone"], ["oldPassPost", "password1"],
                                ["passwordPost", "newpass123"]], changes[0]
out = {o["path"]: o for o in load("change.json")}
label = next(c for c in out["/Canvas/Login Menu/Welcome/ChangePassword/Error"]["components"] if c["type"] == "Text")
assert label["fields"]["text"] == "Succesful change", label["fields"]["text"]
assert label["fields"]["color"] == [0, 1, 0, 1], label["fields"]["color"]
accounts = {a["username"].lower(): a for a in load("accounts.json")}
assert accounts["racerone"]["password"] == "newpass123", accounts
dump = open(os.path.join(d, "change.json"), encoding="utf-8").read()
assert "newpass123" not in dump and "password1" not in dump, "a password in the dump"
print("ok")
PY
    ;;
*)
    echo "unknown case $case" >&2
    exit 2
    ;;
esac
