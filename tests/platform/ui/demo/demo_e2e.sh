#!/usr/bin/env bash
# The UI demo canvas in the real executable, headless: an input script moves the focus down twice,
# presses each focused button, then clicks "Empty" with the mouse; the state dump must show the bar
# empty again and the focus on "Empty" (a press takes the focus).
# The demo scene joins a copy of the content folder, so the game's own scene list stays as it is.
set -euo pipefail
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../../../.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp -r "$src/content" "$dir/content"
cp "$here/ui_demo.json" "$dir/content/scenes/ui_demo.json"
python3 - "$dir/content/scenes/index.json" <<'PY'
import json, sys
path = sys.argv[1]
index = json.load(open(path, encoding="utf-8"))
index["UI_Demo"] = "ui_demo.json"
json.dump(index, open(path, "w", encoding="utf-8"), ensure_ascii=False)
PY
"$exe" --headless --content "$dir/content" --scene UI_Demo --fixed-dt 0.02 --frames 50 --seed 1 \
    --data-dir "$dir/data" --input-script "$here/navigate_submit.script" --dump-state "$dir/dump.json"
python3 - "$dir/dump.json" <<'PY'
import json, sys
objects = {o["path"]: o for o in json.load(open(sys.argv[1], encoding="utf-8"))}
def component(path, kind):
    return next(c for c in objects[path]["components"] if c["type"] == kind)
fill = component("/Canvas/DemoPanel/Bar/Fill", "Image")["fields"]["fillAmount"]
assert abs(fill) < 1e-6, fill
selected = component("/Canvas", "EventSystem")["fields"]["currentSelectedGameObject"]
assert selected == "/Canvas/DemoPanel/Empty", selected
print("ok")
PY
