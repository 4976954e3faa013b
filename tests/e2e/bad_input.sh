#!/usr/bin/env bash
# Bad command lines, settings, content and input scripts: each must end the run at once with its
# exit status and a message that names what was wrong, never hang or take the value silently.
#   bad_input.sh CARCOMBAT
set -u
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect STATUS TEXT ARGS...: the run exits with STATUS and its stderr holds TEXT.
expect() {
    local status=$1 text=$2
    shift 2
    local got=0
    timeout 60 "$game" --headless --data-dir "$work/data" --frames 1 "$@" >"$work/out" 2>"$work/err" || got=$?
    if [ "$got" != "$status" ] || ! grep -qF -- "$text" "$work/err"; then
        echo "FAIL: $* -> exit $got, wanted $status with: $text"
        head -c 600 "$work/err"
        echo
        failures=$((failures + 1))
    fi
}

expect 2 "--fixed-dt: 'nan' is not a number" --fixed-dt nan
expect 2 "--fixed-dt: 'inf' is not a number" --fixed-dt inf
expect 2 "--fixed-dt: '1e-7' is not a frame time" --fixed-dt 1e-7
expect 2 "--fixed-dt: '1e-300' is not a frame time" --fixed-dt 1e-300
expect 2 "--fixed-dt: '0' is not a frame time" --fixed-dt 0
expect 2 "--seconds: 'nan' is not a number" --seconds nan
expect 2 "--seconds: '-1' is not a number of seconds" --seconds -1
expect 2 "--seconds: '1e30' is not a number of seconds" --seconds 1e30
expect 2 "--screenshot-at: 'nan' is not a number" --screenshot-at nan
expect 2 "--report-fps: '-1' is not a number of seconds" --report-fps -1
expect 2 "--report-fps needs a value" --report-fps
for seed in 1.5 1e30 nan 0x10 -1 18446744073709551616 ''; do
    expect 2 "--seed: '$seed' is not a whole number" --seed "$seed"
done
for frames in -5 2.7 1e30 nan 0x10; do
    expect 2 "--frames: '$frames' is not a whole number" --frames "$frames"
done
expect 2 "--frames needs a value" --frames
for size in 0x720 1280 1280x 12.5x720 99999x10 -5x5; do
    expect 2 "--window-size: '$size' is not a window size" --window-size "$size"
done
expect 2 "--dump-at: 'x' is not a number of seconds" --dump-at 1,x --dump-state "$work/d.json"
expect 2 "--dump-at: '0.5' is not later than the time before it" --dump-at 1,0.5 --dump-state "$work/d.json"
expect 2 "--dump-at needs --dump-state" --dump-at 1

# Settings: the file and the key are named.
settings() { printf '%s' "$2" >"$work/$1.json"; echo "$work/$1.json"; }
expect 1 "$(settings step0 '{"physics":{"fixedStep":0}}'): physics.fixedStep: 0 is outside" \
    --settings "$work/step0.json"
expect 1 "step1e9.json: physics.fixedStep: 1000000000 is outside" \
    --settings "$(settings step1e9 '{"physics":{"fixedStep":1e9}}')"
expect 1 "steptext.json: physics.fixedStep: expected a number, found a string" \
    --settings "$(settings steptext '{"physics":{"fixedStep":"0.02"}}')"
expect 1 "timeout.json: web.timeoutSeconds: 1e+30 is outside" \
    --settings "$(settings timeout '{"web":{"timeoutSeconds":1e30}}')"
expect 1 "list.json: settings must be one JSON object, found an array" \
    --settings "$(settings list '[1,2,3]')"
expect 1 "null.json: settings must be one JSON object, found null" --settings "$(settings null 'null')"
expect 1 "library.json: save.libraryName: must not be empty" \
    --settings "$(settings library '{"save":{"libraryName":""}}')"
python3 -c "print('[' * 100000 + ']' * 100000)" >"$work/deep.json"
expect 1 "$work/deep.json: line 1: nested deeper than" --settings "$work/deep.json"

# A scene nested 20,000 objects deep.
mkdir -p "$work/content/scenes"
echo '{"Deep": "deep.json"}' >"$work/content/scenes/index.json"
python3 - "$work/content/scenes/deep.json" <<'PY'
import sys
depth = 20000
text = '{"objects": [' + '{"name": "n", "children": [' * depth + ']}' * depth + ']}'
open(sys.argv[1], "w").write(text)
PY
expect 1 "deep.json: line 1: nested deeper than" --content "$work/content" --scene Deep

# Input scripts: a folder is not a script; a bad line is quoted, cut.
mkdir -p "$work/scriptdir"
expect 1 "the input script is not a file but a folder" --input-script "$work/scriptdir"
python3 -c "print('1 key:' + 'w' * 10000000 + ' 1')" >"$work/long.script"
expect 1 "long.script:1: unknown control" --input-script "$work/long.script"
if [ "$(wc -c <"$work/err")" -gt 1000 ]; then
    echo "FAIL: a bad script line of 10 MB was echoed at $(wc -c <"$work/err") bytes"
    failures=$((failures + 1))
fi

# Temporaries left by a save that was killed are removed at start-up; nothing else is.
mkdir -p "$work/stale"
touch "$work/stale/.player.vx.tmp-a1b2c3" "$work/stale/.game.vx.tmp-d4e5f6" "$work/stale/notes.txt"
timeout 60 "$game" --headless --data-dir "$work/stale" --frames 1 >/dev/null 2>&1
left=$(cd "$work/stale" && ls -A | grep -c 'tmp-' || true)
if [ "$left" != 0 ] || [ ! -e "$work/stale/notes.txt" ]; then
    echo "FAIL: stale temporaries after a start-up: $(ls -A "$work/stale")"
    failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures case(s) failed"
    exit 1
fi
echo "all bad inputs refused"
