#!/usr/bin/env bash
# The password recovery of "ForgotTest" against the web service stand-in (test_web_service) and the
# SMTP stand-in (smtp_test_server.py) with a certificate of the same test authority.
#   forgot.sh CARCOMBAT TEST_WEB_SERVICE PYTHON SMTP_SERVER_SCRIPT
# The service holds "racerone" / "Racer.One@example.com"; the mail password is in the environment
# variable the settings name. Return on "Send" posts the address as typed with a recovery password
# of the format, the SMTP stand-in receives one mail holding that password, the screen shows
# "Email sent" in green, and neither the dump nor the run's log holds a password. A second run
# with the same --seed draws another password.
set -euo pipefail
exe=$1
service=$2
python=$3
smtp_script=$4
dir=$(mktemp -d)
smtp_pid=
cleanup() {
    kill "$stub_pid" 2>/dev/null || true
    [ -n "$smtp_pid" ] && kill "$smtp_pid" 2>/dev/null || true
    rm -rf "$dir"
}
coproc STUB {
    "$service" --requests "$dir/requests.json" --smtp-certificate \
        --account "racerone|Racer.One@example.com|password1|0"
}
stub_pid=$STUB_PID
trap cleanup EXIT
read -r base ca <&"${STUB[0]}"
read -r cert key <&"${STUB[0]}"

mail_password="e2e-mail-s3cret"
mkfifo "$dir/smtp.in" "$dir/smtp.out"
"$python" "$smtp_script" --cert "$cert" --key "$key" --user mailer --password "$mail_password" \
    < "$dir/smtp.in" > "$dir/smtp.out" &
smtp_pid=$!
exec 7> "$dir/smtp.in"
exec 8< "$dir/smtp.out"
read -r ready <&8
port=$(python3 -c 'import json, sys; print(json.loads(sys.argv[1])["port"])' "$ready")

cat > "$dir/settings.json" <<JSON
{"web": {"baseUrl": "$base", "caFile": "$ca"}, "dev": {"internetReachable": true},
 "mail": {"host": "127.0.0.1", "port": $port, "sender": "noreply@carcombat.test", "user": "mailer",
          "passwordEnv": "CARCOMBAT_E2E_MAIL_PASSWORD", "caFile": "$ca", "timeoutSeconds": 20}}
JSON
mkdir -p "$dir/data"
# "ForgotTest" gives "Send" the focus at 0.2 s.
printf '0.5 key:return 1\n0.6 key:return 0\n' > "$dir/send.txt"
for run in 1 2; do
    CARCOMBAT_E2E_MAIL_PASSWORD="$mail_password" "$exe" --headless --scene ForgotTest --fixed-dt 0.02 --seed 5 \
        --data-dir "$dir/data" --settings "$dir/settings.json" --input-script "$dir/send.txt" --seconds 6 \
        --dump-state "$dir/out$run.json" 2> "$dir/run$run.log" || { cat "$dir/run$run.log" >&2; exit 1; }
done
exec 7>&-
cat <&8 > "$dir/events.jsonl"
wait "$smtp_pid"
smtp_pid=
eval "exec ${STUB[1]}>&-"
wait "$stub_pid"

python3 - "$dir" "$mail_password" <<'PY'
import json, os, re, sys
d, mail_password = sys.argv[1], sys.argv[2]
read = lambda name: open(os.path.join(d, name), encoding="utf-8").read()
posts = [r for r in json.loads(read("requests.json")) if r["path"] == "/PHP/Forgot.php"]
assert len(posts) == 2, posts
passwords = []
for post in posts:
    fields = dict(post["fields"])
    assert [name for name, _ in post["fields"]] == ["emailPost", "passwordPost"], post
    assert fields["emailPost"] == "Racer.One@example.com", fields
    m = re.fullmatch(r"[a-z]{4}([0-9]{4})[A-Z]{2}", fields["passwordPost"])
    assert m and 1000 <= int(m.group(1)) <= 9998, fields["passwordPost"]
    passwords.append(fields["passwordPost"])
assert passwords[0] != passwords[1], "the same --seed drew the same recovery password"
events = [json.loads(line) for line in read("events.jsonl").splitlines() if line.strip()]
mails = [e for e in events if e["event"] == "message"]
assert len(mails) == 2, events
for mail, password in zip(mails, passwords):
    assert mail["to"] == ["Racer.One@example.com"] and mail["tls"] and mail["authenticated"], mail
    assert "Subject: Password changed" in mail["data"], mail["data"]
    assert ("Dear racerone your password has been setted to " + password +
            ". Please change it as soon as possible") in mail["data"], mail["data"]
for run in ("1", "2"):
    dump_text = read("out" + run + ".json")
    objects = {o["path"]: o for o in json.loads(dump_text)}
    label = next(c for c in objects["/Canvas/ForgotPassword/Message/Error"]["components"] if c["type"] == "Text")
    assert label["fields"]["text"] == "Email sent", label["fields"]["text"]
    assert label["fields"]["color"] == [0, 1, 0, 1], label["fields"]["color"]
    log = read("run" + run + ".log")
    for secret in passwords + [mail_password]:
        assert secret not in dump_text, "a password in the dump"
        assert secret not in log, "a password in the log"
print("ok")
PY
