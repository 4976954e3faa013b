#!/usr/bin/env bash
# The on-screen keyboard and the fade widget in "KeyboardTest", driven by keyboard.script (pad A,
# the left stick, a mouse click).
#   keyboard.sh CARCOMBAT SCRIPT
# At 4.2 s "exit" has been pressed and A is still held: the keyboard is open. At 6 s the field
# holds "qQ", read-only and focused, the keyboard is off on its letter layer, and the toggle
# clicked at 5 s has set m_Fading, with the image's alpha rising between 5.5 s and 6 s.
set -euo pipefail
exe=$1
script=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run() {  # SECONDS DUMP
    "$exe" --headless --scene KeyboardTest --fixed-dt 0.02 --seed 1 --input-script "$script" --seconds "$1" \
        --dump-state "$2"
}
run 4.2 "$dir/held.json"
run 5.5 "$dir/clicked.json"
run 6 "$dir/out.json"
python3 - "$dir" <<'PY'
import json, os, sys
d = sys.argv[1]
def load(name):
    return {o["path"]: o for o in json.load(open(os.path.join(d, name), encoding="utf-8"))}
def fields(objects, path, type_):
    return next(c for c in objects[path]["components"] if c["type"] == type_)["fields"]

held = load("held.json")
assert held["/Canvas/VirtualKeyboard"]["activeSelf"] is True, "open while A is held"
assert fields(held, "/Canvas/VirtualKeyboard", "VirtualKeyboard")["alreadyA"] is True

out = load("out.json")
field = fields(out, "/Canvas/TestField", "InputField")
assert field["text"] == "qQ", field["text"]
assert field["readOnly"] is True and field["isFocused"] is True, field
selected = fields(out, "/Canvas/EventSystem", "EventSystem")["currentSelectedGameObject"]
assert selected == "/Canvas/TestField", selected
assert out["/Canvas/VirtualKeyboard"]["activeSelf"] is False
layers = {name: out["/Canvas/VirtualKeyboard/" + name]["activeSelf"] for name in ("layer1", "layer1 MAIUSC", "layer2")}
assert layers == {"layer1": True, "layer1 MAIUSC": False, "layer2": False}, layers

fade = fields(out, "/Canvas/FadeImage", "FadeAlphaGraphicUI")
before = fields(load("clicked.json"), "/Canvas/FadeImage", "FadeAlphaGraphicUI")
assert fade["m_Fading"] is True and before["m_Fading"] is True
assert fade["alpha"] > before["alpha"], (before["alpha"], fade["alpha"])
print("ok: alpha %.3f -> %.3f" % (before["alpha"], fade["alpha"]))
PY
