# Sourced by the end-to-end scripts: the three-car starting profile they begin from.
#   write_profile SAVETOOL FILE [FIELD=JSON ...]
# writes a player save holding the profile of a player who owns car 0 and level 0, with the given
# fields replaced (Money=100 username='"racer1"' logged=true).
write_profile() {
    local savetool=$1 file=$2
    shift 2
    python3 - "$@" <<'PY' | "$savetool" write "$file"
import json, sys
profile = {
    "type": "DataSave", "Money": 350, "ELO": 1000, "GameToRank": 10,
    "OwnedCars": [True, False, False], "OwnedAdd": [[False, False], [], [False, False, False]],
    "OwnedColors": [[True, False, False, False, False, False]] * 3,
    "currentCar": 0, "currentArena": 0, "currentGameMode": "Survival", "Control": 4,
    "HighScoreRounds": 0, "HighScoreSeconds": 0, "actives": [[False, False], [], [False, False, False]],
    "activeColors": [[1, 0.5, 0, 1], [0.8, 0.05, 0.05, 1], [0.1, 0.6, 0.15, 1]], "username": "",
    "logged": False, "OwnedLevels": [True, False, False], "tutorial": False, "wiki": True,
}
for override in sys.argv[1:]:
    field, value = override.split("=", 1)
    if field not in profile:
        sys.exit("write_profile: no field " + field)
    profile[field] = json.loads(value)
print(json.dumps(profile))
PY
}
