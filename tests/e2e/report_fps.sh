#!/usr/bin/env bash
# --report-fps: the frame rate printed at exit counts only the frames from the given time on.
#   report_fps.sh CARCOMBAT
set -euo pipefail
exe=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# One second of 0.02 s frames, counted from half a second: about 25 frames, whatever the machine.
"$exe" --headless --scene DriveTest --fixed-dt 0.02 --seconds 1 --report-fps 0.5 --data-dir "$dir/data" >"$dir/out"
line=$(grep '^frame rate: ' "$dir/out")
frames=$(sed -E 's/^frame rate: ([0-9]+) frames from 0\.5 s of the run in .* s of real time: .* frames per second; without the frame cap.s waits .*/\1/' <<<"$line")
if ! [[ "$frames" =~ ^[0-9]+$ ]] || ((frames < 24 || frames > 26)); then
    echo "FAIL: $line"
    exit 1
fi

# Nothing reached the time: said so, not a rate of nothing.
"$exe" --headless --scene DriveTest --fixed-dt 0.02 --seconds 1 --report-fps 5 --data-dir "$dir/data" >"$dir/out"
grep -qF 'frame rate: no frame drawn after 5 s of the run' "$dir/out" || {
    echo "FAIL: $(cat "$dir/out")"
    exit 1
}
echo "report_fps: ok"
