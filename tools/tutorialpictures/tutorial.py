#!/usr/bin/env python3
"""The tutorial's 29 pages and the picture guide's pictures, made from the game itself.

  tutorial.py render BUILD_DIR [PICTURE ...]   render the pictures (all, or the ones named)
  tutorial.py pages                            write content/templates/menu/screens/TutorialImage.json

Every picture is a view of the running game: the real scenes played by carcombat with a scripted
pad or keyboard, a start profile written with savetool where the menu needs one, and a screenshot
taken at the moment the thing the page teaches is on screen. The window is the size the page
shows the picture at (the canvas draws the tutorial at 1280 x 720, so a page's picture is drawn
1:1), and the canvas of the game scales its HUD and menus down with it. Each screenshot is then
written again as an RGB PNG with 6 bits per channel, which keeps the whole set small.

Run `render` in a window (under Xvfb on a machine without a display) after changing a scene, the
HUD or a menu screen the pictures show, and commit the pictures. Run `pages` after changing the
table below; the pages take their topic, caption, icon and control hints from it.
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TUTORIAL_DIR = "tutorial"  # content/sprites/tutorial/<Picture>.png
GUIDE_DIR = "guide"  # content/sprites/guide/<Picture>.png
PAGE_PICTURE = (640, 360)  # "Page NN"/"Picture" in canvas units
GUIDE_PICTURE = (800, 450)  # "Wiki"/"Picture"
BITS = 6

# ---- the input scripts ------------------------------------------------------------------------


def press(control, at, length=0.1):
    return [(at, control, 1), (round(at + length, 3), control, 0)]


def hold(control, start, end=None, value=1):
    lines = [(start, control, value)]
    if end is not None:
        lines.append((end, control, 0))
    return lines


def presses(control, start, count, gap=0.3):
    lines = []
    for n in range(count):
        lines += press(control, round(start + n * gap, 3))
    return lines


# From the main menu (a saved profile, so the splash shows it after 1 s; the focus on "PLAY"):
# A opens the hub with its focus on "START".
def to_hub(at=1.5):
    return press("pad1:a", at)


# The hub, from "START" down: "GARAGE", "ARENA", "GAME MODE", "RANKINGS" (the rank screen in
# deathmatch mode), "BACK".
def hub_entry(steps, at=2.0):
    return presses("key:down", at, steps) + press("pad1:a", round(at + 0.3 * steps + 0.2, 3))


# A match from the main menu: "PLAY", then "START" in the hub; the level loads after 1 s.
def match_from_menu():
    return to_hub() + press("pad1:a", 2.2)


# ---- the pictures -----------------------------------------------------------------------------
# name: (scene, seconds, input lines, profile fields or None for an empty data folder)
# Seconds is when the screenshot is taken. The staged scenes ("WeaponTest_*", "DriveTest", ...)
# put the car, one pick-up and a rival in a row in the desert arena, so one item shows at a time.

SHOTS = {
    # A match of the arena with the rivals closing in.
    "Goal": ("AITest", 5.0, [], None),
    "Driving": ("DriveTest", 2.0, hold("key:w", 0.2) + hold("key:d", 1.2, 2.2), None),
    # A drift with the handbrake leaves skid marks and fills the gauge under the health bar; then nitro.
    "Nitro": ("DriveTest", 6.5, hold("key:w", 0.0, 3.0) + hold("key:space", 3.0, 6.0) +
              hold("key:d", 3.0, 5.4) + hold("key:leftshift", 6.0), None),
    # The main menu's "ACCOUNT" (right of "PLAY", one down): the log-in screen the page's button opens.
    "Account": ("Main Menù_NEW", 3.0, press("key:right", 1.5) + press("key:down", 2.0) + press("pad1:a", 2.5), {}),
    "BoostPads": ("TutorialPicture_BoostPads", 1.2, hold("key:w", 0.2), None),
    "Hud": ("WeaponTest_Rocket", 1.6, hold("key:w", 0.2, 1.2), None),
    "PickUps": ("TutorialPicture_PickUps", 0.6, [], None),
    "MachineGun": ("WeaponTest", 2.3, hold("key:w", 0.2, 1.3) + hold("key:k", 1.9), None),
    "Rockets": ("WeaponTest_Rocket", 2.35, hold("key:w", 0.2, 1.3) + press("key:k", 2.0), None),
    "Grenades": ("WeaponTest_Grenade", 3.4, hold("key:w", 0.2, 1.2) + press("key:k", 2.0), None),
    # The items dropped behind the car are seen through the rear view (the right trigger, R).
    "GiantBomb": ("WeaponTest_Bomb", 3.0, hold("key:w", 0.2, 1.2) + press("key:k", 2.0) + hold("key:r", 2.0), None),
    "IceRay": ("WeaponTest_IceRay", 2.2, hold("key:w", 0.2, 1.2) + hold("key:k", 1.6), None),
    "OilAndFire": ("WeaponTest_Fire", 3.0, hold("key:w", 0.2, 1.6) + press("key:k", 1.8) + hold("key:r", 1.8), None),
    "BallAndAlly": ("WeaponTest_AllyCar", 3.0, hold("key:w", 0.2, 1.4) + press("key:k", 2.0) +
                    hold("key:r", 2.0), None),
    "ArmourAndStar": ("WeaponTest_Power", 2.4, hold("key:w", 0.2, 1.4) + press("key:k", 2.0), None),
    "StealthEmpLunar": ("WeaponTest_EMP", 3.0, hold("key:w", 0.2, 1.4) + press("key:k", 2.0), None),
    "Health": ("TutorialPicture_PickUps", 1.5, hold("key:w", 0.2, 1.0), None),
    "Barrels": ("WeaponTest_Barrel", 3.0, hold("key:w", 0.2, 1.3) + hold("key:k", 2.0), None),
    "Survival": ("Desert_Test", 5.2, hold("key:w", 0.2) + hold("key:d", 1.0, 1.5) + hold("key:a", 3.0, 3.5), None),
    "DeathMatch": ("Desert_DeathMatch_Test", 9.0, hold("key:w", 0.2, 2.0), None),
    # "RANKINGS" becomes the rank screen in deathmatch mode; a ranked player shows a badge.
    "RankLadder": ("Main Menù_NEW", 3.6, to_hub() + hub_entry(4),
                   {"currentGameMode": "DeathMatch", "ELO": 1450, "GameToRank": 0}),
    "TwoPlayers": ("Desert_MP_Test", 2.4, hold("key:w", 0.2) + hold("pad2:lefty", 0.2, value=-1) +
                   hold("pad2:leftx", 1.0, 1.6, 1), None),
    "Pause": ("Desert_Test", 2.0, hold("key:w", 0.2, 1.0) + press("key:escape", 1.5), None),
    # A survival match left standing: the result shows what the match pays.
    "Credits": ("Desert_Test", 12.5, [], None),
    # The car shop opens with its focus on the right arrow: A shows the next car and its price.
    "Garage": ("Main Menù_NEW", 3.8, to_hub() + hub_entry(1) + press("pad1:a", 3.3), {}),
    "AddOnsAndPaint": ("Main Menù_NEW", 4.4, to_hub() + hub_entry(1) + press("key:down", 3.6) +
                       press("pad1:a", 4.0), {}),
    "Levels": ("Main Menù_NEW", 3.6, to_hub() + hub_entry(2), {}),
    # "OPTIONS", then "CONTROLS": the control schemes.
    "Settings": ("Main Menù_NEW", 3.4, presses("key:down", 1.5, 3) + press("pad1:a", 2.6) + press("pad1:a", 3.0), {}),
    "Play": ("Main Menù_NEW", 2.4, to_hub(), {}),
}

GUIDE_SHOTS = {
    "Fight": ("AITest", 7.0, [], None),
    "Weapons": ("WeaponTest_Barrel", 3.0, hold("key:w", 0.2, 1.3) + hold("key:k", 2.0), None),
    "Garage": ("Main Menù_NEW", 3.8, to_hub() + hub_entry(1) + press("pad1:a", 3.3), {}),
}

# ---- the pages --------------------------------------------------------------------------------
# (picture, topic, caption, icon sprite or None, [(hint sprite, hint text), ...])
# The caption and hints name the game pad first and the keyboard after the slash; the other
# control schemes show their own buttons on screen.

PAGES = [
    ("Goal", "WELCOME", "Knock out the red rival cars and keep your own car in one piece.", None, []),
    ("Driving", "DRIVING", "Drive with the left stick (W A S D). X (Space) is the handbrake.", None,
     [("buttons/Gas", "GAS"), ("buttons/Brake", "BRAKE"), ("buttons/Left", "LEFT"),
      ("buttons/Right", "RIGHT"), ("buttons/Handbrake", "HANDBRAKE")]),
    ("Nitro", "NITRO", "Drift with the handbrake to fill the nitro, then boost with A (Shift).", None,
     [("buttons/Nitro", "NITRO"), ("buttons/Handbrake", "DRIFT")]),
    ("Account", "ACCOUNT", "An account puts your results in the online rankings: ACCOUNT signs you in.",
     None, []),
    ("BoostPads", "BOOST PADS", "Drive over a boost pad for a burst of speed; pads in a row add up.", None,
     []),
    ("Hud", "THE SCREEN", "Top left: your health and the item you carry. Top right: the score.", None,
     [("icons/Health", "HEALTH"), ("icons/NO-Powerup", "NO ITEM"), ("buttons/Pause", "PAUSE")]),
    ("PickUps", "PICK-UPS", "Drive through a spinning box to take its item. You carry one at a time.",
     None, []),
    ("MachineGun", "MACHINE GUN", "Fire with RB (Ctrl): bullets fly straight ahead.", "icons/Minigun",
     [("buttons/Fire", "FIRE")]),
    ("Rockets", "ROCKETS", "A rocket flies fast and hits hard.", "icons/Rocket", [("buttons/Fire", "FIRE")]),
    ("Grenades", "GRENADES", "Grenades fly in an arc and burst where they land.", "icons/Grenade",
     [("buttons/Fire", "FIRE")]),
    ("GiantBomb", "GIANT BOMB", "The giant bomb drops behind you and blows up everything near.",
     "icons/Bomb", [("buttons/Fire", "DROP")]),
    ("IceRay", "ICE RAY", "The ice ray freezes the car it hits for a few seconds.", "icons/IceRay",
     [("buttons/Fire", "FIRE")]),
    ("OilAndFire", "OIL AND FIRE", "Drop oil to make rivals skid, or fire that burns the cars that cross it.",
     "icons/Oil", [("icons/Oil", "OIL"), ("icons/BurnTheGround", "FIRE")]),
    ("BallAndAlly", "BALL AND ALLY CAR", "Roll a giant bowling ball, or call an ally car to fight for you.",
     "icons/AllyCar", [("icons/GiantBall", "BALL"), ("icons/AllyCar", "ALLY CAR")]),
    ("ArmourAndStar", "ARMOUR AND STAR", "For ten seconds armour shields you; the star makes you unstoppable.",
     "icons/Shield", [("icons/Shield", "ARMOUR"), ("icons/StarInvincibility", "STAR")]),
    ("StealthEmpLunar", "STEALTH, EMP, LUNAR", "Hide from rivals, stop their engines, or float on low gravity.",
     "icons/LunarGravity", [("icons/404", "STEALTH"), ("icons/EMP", "EMP"), ("icons/LunarGravity", "LUNAR")]),
    ("Health", "HEALTH", "A heart mends your car. Watch the green bar at the top.", "icons/Health", []),
    ("Barrels", "BARRELS", "Shoot a barrel and it blows up the cars beside it.", None, []),
    ("Survival", "SURVIVAL", "Outlast round after round of rivals; every fifth round brings bosses.", None,
     []),
    ("DeathMatch", "TEAM DEATHMATCH", "Blue against red: knock out the other team before the clock runs out.",
     None, []),
    ("RankLadder", "RANK LADDER", "Deathmatch wins raise your rating and your rank.", "icons/StarInvincibility",
     []),
    ("TwoPlayers", "TWO PLAYERS", "Two players share the screen; player two drives with the second pad.",
     None, []),
    ("Pause", "PAUSE", "Start (Esc) pauses. In survival, save and exit, and resume later for credits.",
     None, [("buttons/Pause", "PAUSE")]),
    ("Credits", "CREDITS", "Every match pays credits (Cr) to spend in the garage.", None, []),
    ("Garage", "GARAGE", "Buy new cars in the garage and choose the one you drive.", None, []),
    ("AddOnsAndPaint", "ADD-ONS AND PAINT", "Fit add-ons to your car and paint it in the colours you own.",
     None, []),
    ("Levels", "ARENAS", "Buy new arenas and choose where you fight.", None, []),
    ("Settings", "SETTINGS", "Choose your controls: joystick, tilt, slider, game pad or buttons.", None, []),
    ("Play", "READY", "That is all! Choose PLAY in the main menu, then START, for your first match.", None, []),
]

# ---- rendering --------------------------------------------------------------------------------


def script_text(lines):
    return "".join(f"{t:g} {control} {value:g}\n" for t, control, value in sorted(lines, key=lambda x: x[0]))


def start_profile(fields):
    # The three-car profile a player has after the first run (car 0 and the desert owned), as the
    # end-to-end runs start from it too.
    with open(os.path.join(ROOT, "tools", "savetool", "start_profile.json"), encoding="utf-8") as f:
        profile = json.load(f)
    for key, value in fields.items():
        if key not in profile:
            sys.exit(f"tutorial.py: the profile has no field {key}")
        profile[key] = value
    return profile


def render(build, name, shot, size, out):
    scene, seconds, lines, profile = shot
    exe = os.path.join(build, "app", "carcombat")
    savetool = os.path.join(build, "tools", "savetool", "savetool")
    work = tempfile.mkdtemp(prefix="tutorialpictures-")
    try:
        data = os.path.join(work, "data")
        os.makedirs(data)
        if profile is not None:
            subprocess.run([savetool, "write", os.path.join(data, "player.vx")], check=True,
                           input=json.dumps(start_profile(profile)).encode())
        script = os.path.join(work, "input.txt")
        with open(script, "w", encoding="utf-8") as f:
            f.write(script_text(lines))
        raw = os.path.join(work, "shot.png")
        command = [exe, "--scene", scene, "--fixed-dt", "0.02", "--seed", "1", "--data-dir", data,
                   "--input-script", script, "--window-size", f"{size[0]}x{size[1]}",
                   "--seconds", f"{seconds + 0.05:g}", "--screenshot", raw, "--screenshot-at", f"{seconds:g}"]
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        width, height, rgb = read_png(raw)
        if (width, height) != size:
            sys.exit(f"tutorial.py: {name} came out {width} x {height}, not {size[0]} x {size[1]}")
        write_png(out, width, height, rgb, BITS)
        print(f"{out}: {os.path.getsize(out)} bytes")
    finally:
        shutil.rmtree(work)


def read_png(path):
    """The pixels of an 8-bit RGB or RGBA PNG without interlacing (what the game's screenshot writes), as RGB."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"tutorial.py: {path} is no PNG")
    pos, idat, width, height, bpp = 8, b"", 0, 0, 0
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or interlace != 0 or colour not in (2, 6):
                sys.exit(f"tutorial.py: {path} is not an 8-bit RGB(A) PNG")
            bpp = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(idat)
    stride = width * bpp
    pixels = bytearray(height * stride)
    prev = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + (left + prev[i]) // 2) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        pixels[y * stride:(y + 1) * stride] = line
        prev = line
    if bpp == 4:
        rgb = bytearray(width * height * 3)
        for channel in range(3):
            rgb[channel::3] = pixels[channel::4]
        pixels = rgb
    return width, height, bytes(pixels)


def write_png(path, width, height, rgb, bits):
    """An RGB PNG of the pixels kept to `bits` per channel, each row with the filter that packs best."""
    step = 1 << (8 - bits)
    rgb = rgb.translate(bytes(min(255, v // step * step + step // 2) for v in range(256)))
    stride = width * 3
    rows, prev = [], bytes(stride)
    for y in range(height):
        line = rgb[y * stride:(y + 1) * stride]
        up = bytes((a - b) & 255 for a, b in zip(line, prev))
        sub = line[:3] + bytes((a - b) & 255 for a, b in zip(line[3:], line[:-3]))
        kind, best = min(((0, line), (1, sub), (2, up)), key=lambda c: sum(min(v, 256 - v) for v in c[1]))
        rows.append(bytes([kind]) + best)
        prev = line

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def render_all(build, names):
    jobs = [(n, s, PAGE_PICTURE, TUTORIAL_DIR) for n, s in SHOTS.items()]
    jobs += [(n, s, GUIDE_PICTURE, GUIDE_DIR) for n, s in GUIDE_SHOTS.items()]
    known = {f"{folder}/{n}" for n, _, _, folder in jobs} | {n for n, _, _, _ in jobs}
    for name in names:
        if name not in known:
            sys.exit(f"tutorial.py: no picture {name}")
    chosen = [j for j in jobs if not names or j[0] in names or f"{j[3]}/{j[0]}" in names]
    for folder in {j[3] for j in chosen}:
        os.makedirs(os.path.join(ROOT, "content", "sprites", folder), exist_ok=True)
    # One game at a time: a second window on the display takes the focus, and a window that loses
    # it lets go of every key, the scripted ones too.
    for name, shot, size, folder in chosen:
        render(build, name, shot, size, os.path.join(ROOT, "content", "sprites", folder, name + ".png"))


# ---- the pages' content -----------------------------------------------------------------------


def rect(anchor, position, size, pivot=None):
    fields = {"anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": position, "sizeDelta": size}
    if pivot is not None:
        fields["pivot"] = pivot
    return fields


def label(name, text, anchor, position, size, font, color=None, alignment=None):
    text_fields = {"text": text, "fontSize": font}
    if color is not None:
        text_fields["color"] = color
    if alignment is not None:
        text_fields["alignment"] = alignment
    return {"template": "ui/Label", "name": name,
            "overrides": {"RectTransform": rect(anchor, position, size), "Text": text_fields}}


def image(name, sprite, anchor, position, size, color=(1, 1, 1, 1)):
    return {"name": name, "components": [
        {"type": "RectTransform", "fields": rect(anchor, position, size)},
        {"type": "Image", "fields": {"sprite": {"sprite": sprite}, "color": list(color), "raycastTarget": False}},
    ]}


def button(name, text, position, size, calls=None):
    overrides = {"RectTransform": rect([0.5, 0], position, size), "Text:Text": {"text": text}}
    if calls is not None:
        overrides["Button"] = {"onClick": calls}
    return {"template": "ui/Button", "name": name, "overrides": overrides}


CENTRE = [0.5, 0.5]
CAPTION_COLOUR = [0.92, 0.93, 0.96, 1]
HINT_COLOUR = [0.8, 0.8, 0.85, 1]


def page(number, picture, topic, caption, icon, hints):
    name = f"Page{number:02d}"
    children = []
    topic_x = 0
    if icon:
        # The topic's item icon on the white disc the HUD shows it on, left of the title, the pair
        # centred together.
        width = 22 * len(topic) + 64
        children.append(image("IconBack", "hud/WhiteCircle", CENTRE, [-width / 2 + 28, 300], [56, 56]))
        children.append(image("Icon", icon, CENTRE, [-width / 2 + 28, 300], [44, 44]))
        topic_x = 32
    children.append(label("Topic", topic, CENTRE, [topic_x, 300], [900, 50], 40))
    children.append(image("Picture", f"{TUTORIAL_DIR}/{picture}", CENTRE, [0, 90], list(PAGE_PICTURE)))
    children.append(label("Text", caption, CENTRE, [0, -124], [1100, 50], 26, CAPTION_COLOUR))
    if hints:
        hint_width = 150
        left = -hint_width * (len(hints) - 1) / 2
        strip = []
        for n, (sprite, text) in enumerate(hints):
            x = left + n * hint_width
            strip.append({"name": f"Hint{n + 1}", "components": [
                {"type": "RectTransform", "fields": rect(CENTRE, [x, 0], [hint_width, 60])}],
                "children": [image("Icon", sprite, CENTRE, [0, 10], [40, 40]),
                             label("Key", text, CENTRE, [0, -22], [hint_width, 24], 16, HINT_COLOUR)]})
        children.append({"name": "Controls", "components": [
            {"type": "RectTransform", "fields": rect(CENTRE, [0, -182], [hint_width * len(hints), 60])}],
            "children": strip})
    children.append(label("Number", f"{number} / {len(PAGES)}", [0.5, 0], [0, 120], [300, 30], 20, HINT_COLOUR))
    return name, children


def next_calls(number):
    # Each page's Next hides its page, shows the next and hands the focus to the next page's button.
    return [
        {"target": {"ref": ".."}, "method": "SetActive", "argument": False},
        {"target": {"ref": f"../../Page{number + 1:02d}"}, "method": "SetActive", "argument": True},
        {"target": {"ref": "../..", "component": "TutMen"}, "method": f"t{number + 1}"},
    ]


def tutorial_screen(old):
    pages = []
    for number, (picture, topic, caption, icon, hints) in enumerate(PAGES, start=1):
        name, children = page(number, picture, topic, caption, icon, hints)
        # "Play" and "Account" leave the tutorial: their calls are the menu canvas's own.
        if number < len(PAGES):
            children.append(button("Next", "NEXT", [0, 62], [260, 60], next_calls(number)))
        else:
            children.append(button("Play", "PLAY", [0, 62], [260, 60]))
        if number == 4:
            children.append(button("Account", "ACCOUNT", [-300, 62], [260, 60]))
        pages.append({"name": name, "children": children})
    back = next(c for c in old["children"] if c["name"] == "Back")
    screen = dict(old)
    screen["children"] = pages + [back]
    return screen


def to_json(value, indent=0, lead=0, width=110):
    """JSON in the content's layout: a value on one line when it fits, else one entry a line.
    `lead` is what stands before the value on its first line (a key)."""
    flat = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    if indent + lead + len(flat) <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    inner = " " * (indent + 2)
    if isinstance(value, dict):
        items = []
        for key, entry in value.items():
            name = json.dumps(key, ensure_ascii=False) + ": "
            items.append(inner + name + to_json(entry, indent + 2, len(name), width))
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [inner + to_json(entry, indent + 2, 0, width) for entry in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write_pages():
    path = os.path.join(ROOT, "content", "templates", "menu", "screens", "TutorialImage.json")
    with open(path, encoding="utf-8") as f:
        old = json.load(f)
    if len(PAGES) != 29:
        sys.exit("tutorial.py: the tutorial has 29 pages")
    missing = [p[0] for p in PAGES if p[0] not in SHOTS]
    if missing:
        sys.exit(f"tutorial.py: no shot for {missing}")
    with open(path, "w", encoding="utf-8") as f:
        f.write(to_json(tutorial_screen(old)) + "\n")
    print(path)


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "render":
        if not os.environ.get("DISPLAY"):
            # One virtual display for every run.
            os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", sys.executable] + sys.argv)
        render_all(os.path.abspath(sys.argv[2]), sys.argv[3:])
    elif len(sys.argv) == 2 and sys.argv[1] == "pages":
        write_pages()
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
