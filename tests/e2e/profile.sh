# Sourced by the end-to-end scripts: the three-car starting profile they begin from (savetool's
# start_profile.json, which the tutorial's pictures start from too).
#   write_profile SAVETOOL FILE [FIELD=JSON ...]
# writes a player save holding the profile of a player who owns car 0 and level 0, with the given
# fields replaced (Money=100 username='"racer1"' logged=true).
profile_start="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tools/savetool" && pwd)/start_profile.json"
write_profile() {
    local savetool=$1 file=$2
    shift 2
    python3 - "$profile_start" "$@" <<'PY' | "$savetool" write "$file"
import json, sys
with open(sys.argv[1], encoding="utf-8") as f:
    profile = json.load(f)
for override in sys.argv[2:]:
    field, value = override.split("=", 1)
    if field not in profile:
        sys.exit("write_profile: no field " + field)
    profile[field] = json.loads(value)
print(json.dumps(profile))
PY
}
