#!/usr/bin/env bash
# The app's life across launches: first and later launches, the close time and
# sessions in prefs.json, and a store that survives being killed mid-run.
# Usage: app_life.sh KELVO_BINARY TEST_SOURCE_DIR
set -u
kelvo="$1"
work=$(mktemp -d)
server_pid=
trap '[ -n "$server_pid" ] && kill $server_pid 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A local time server: Python's HTTP server answers with a "date" header.
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
(cd "$work" && exec python3 -m http.server "$port" --bind 127.0.0.1 >/dev/null 2>&1) &
server_pid=$!
for _ in $(seq 50); do python3 -c "import socket; socket.create_connection(('127.0.0.1',$port),0.2)" 2>/dev/null && break; sleep 0.1; done
export KELVO_TIME_SERVER="http://127.0.0.1:$port/"

prefs() { python3 - "$work/data/prefs.json" "$@" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
for key in sys.argv[2:]:
    print(doc[key]["value"] if key in doc else "<missing>")
PY
}

out=$("$kelvo" --headless --frames 90 --data-dir "$work/data" 2>&1) || fail "first run exited $?"
grep -qF "[FirstLaunchChecker] SetFirstLaunchValue: _isFirstLaunch=True" <<<"$out" || fail "first launch not seen: $out"
grep -qF "[AppSessionEvents] OnAppOpened: No app-closed time" <<<"$out" || fail "no fresh session"
grep -qF "[InternetTime] GetInternetTime: Date from header: " <<<"$out" || fail "the clock did not sync: $out"
grep -qF "Start-up finished" <<<"$out" || fail "start-up did not finish"
flag=$(prefs FLC_HDFL); closed=$(prefs AOCE_ACT); saol=$(prefs AOCE_SAOL); ins=$(prefs SSFC_INS)
[ "$flag" = 1 ] || fail "FLC_HDFL is $flag"
[ "$closed" != "<missing>" ] || fail "no close time stored"
python3 -c "import sys; sys.exit(0 if float('$saol') > 1.0 else 1)" || fail "open length $saol after 90 frames"
[ "$ins" = 1 ] || fail "SSFC_INS is $ins"

out=$("$kelvo" --headless --frames 30 --data-dir "$work/data" 2>&1) || fail "second run exited $?"
grep -qF "[FirstLaunchChecker] SetFirstLaunchValue: _isFirstLaunch=False" <<<"$out" || fail "second launch counted as first"
grep -qE "^\[AppOpenCloseEvents\] OnAppOpened: Closed for [0-9.E-]+ secs$" <<<"$out" || fail "no Closed for line: $out"
grep -qF "[AppSessionEvents] ResumeSession" <<<"$out" || fail "the session was not resumed"
[ "$(prefs SSFC_INS)" = 0 ] || fail "SSFC_INS not 0 after a resume"

# A script that pauses and resumes every frame saves at every close. Killed at
# random moments, the store always parses and the open length never drops.
python3 - "$work/flap.txt" <<'PY'
import sys
with open(sys.argv[1], "w") as f:
    for frame in range(1, 200000, 2):
        f.write(f"{frame} pause\n{frame + 1} resume\n")
PY
last=$(prefs AOCE_SAOL)
for i in $(seq 20); do
    "$kelvo" --headless --data-dir "$work/data" --input "$work/flap.txt" >/dev/null 2>&1 &
    pid=$!
    sleep "0.$(( (RANDOM % 9) + 1 ))$(( RANDOM % 10 ))"
    kill -KILL $pid
    wait $pid 2>/dev/null
    now=$(prefs AOCE_SAOL) || fail "the store does not parse after kill $i"
    python3 -c "import sys; sys.exit(0 if float('$now') >= float('$last') else 1)" || fail "AOCE_SAOL dropped from $last to $now at kill $i"
    last=$now
done
out=$("$kelvo" --headless --frames 10 --data-dir "$work/data" 2>&1) || fail "the run after the kills exited $?"
grep -qF "_isFirstLaunch=False" <<<"$out" || fail "the run after the kills lost the first-launch flag"
echo "ok"
