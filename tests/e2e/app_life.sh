#!/usr/bin/env bash
# The app's life across launches: first and later launches, the close time and
# sessions in prefs.json, and a store that survives being killed mid-run.
# Usage: app_life.sh KELVO_BINARY TEST_SOURCE_DIR
. "$(dirname "$0")/lib.sh" "$@"

# A local time server: Python's HTTP server answers with a "date" header.
start_http_server "$work"
export KELVO_TIME_SERVER="http://127.0.0.1:$http_port/"

prefs() { python3 - "$work/data/prefs.json" "$@" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
for key in sys.argv[2:]:
    print(doc[key]["value"] if key in doc else "<missing>")
PY
}

# The first launch runs until its start-up has finished and the clock's request
# has ended (a date or an error), then quits on SIGTERM. A headless frame takes
# microseconds and its clocks follow the fixed frame time, so a run of a fixed
# frame count, and start-up's wait for the clock (5 s of frames), can end before
# even a local server has answered; the request itself times out after 10 s of real time.
in_background "$kelvo" --headless --data-dir "$work/data" >"$work/first" 2>&1
first=$!
for _ in $(seq 1200); do
    grep -qxF "Start-up finished" "$work/first" &&
        grep -qE "^(warning: )?\[InternetTime\] GetInternetTime: (Date from header|Error): " "$work/first" && break
    kill -0 $first 2>/dev/null || break
    sleep 0.05
done
stop_background $first TERM || fail "first run exited $?: $(cat "$work/first")"
out=$(cat "$work/first")
grep -qF "[FirstLaunchChecker] SetFirstLaunchValue: _isFirstLaunch=True" <<<"$out" || fail "first launch not seen: $out"
grep -qF "[AppSessionEvents] OnAppOpened: No app-closed time" <<<"$out" || fail "no fresh session"
grep -qF "[InternetTime] GetInternetTime: Date from header: " <<<"$out" || fail "the clock did not sync: $out"
grep -qF "Start-up finished" <<<"$out" || fail "start-up did not finish"
flag=$(prefs FLC_HDFL); closed=$(prefs AOCE_ACT); saol=$(prefs AOCE_SAOL); ins=$(prefs SSFC_INS)
[ "$flag" = 1 ] || fail "FLC_HDFL is $flag"
[ "$closed" != "<missing>" ] || fail "no close time stored"
python3 -c "import sys; sys.exit(0 if float('$saol') >= 0.0 else 1)" || fail "open length $saol after the first run"
[ "$ins" = 1 ] || fail "SSFC_INS is $ins"

# A later launch of 90 frames adds its open time (the first step not counted).
out=$("$kelvo" --headless --frames 90 --data-dir "$work/data" 2>&1) || fail "second run exited $?"
grep -qF "[FirstLaunchChecker] SetFirstLaunchValue: _isFirstLaunch=False" <<<"$out" || fail "second launch counted as first"
grep -qE "^\[AppOpenCloseEvents\] OnAppOpened: Closed for [0-9.E-]+ secs$" <<<"$out" || fail "no Closed for line: $out"
grep -qF "[AppSessionEvents] ResumeSession" <<<"$out" || fail "the session was not resumed"
[ "$(prefs SSFC_INS)" = 0 ] || fail "SSFC_INS not 0 after a resume"
saol2=$(prefs AOCE_SAOL)
python3 -c "import sys; sys.exit(0 if float('$saol2') - float('$saol') > 1.0 else 1)" ||
    fail "open length $saol to $saol2 over 90 frames"

# A script that pauses and resumes every frame saves at every close. Killed at
# random moments, the store always parses and the open length never drops.
python3 - "$work/flap.txt" <<'PY'
import sys
with open(sys.argv[1], "w") as f:
    for frame in range(1, 200000, 2):
        f.write(f"{frame} pause\n{frame + 1} resume\n")
PY
last=$saol2
for i in $(seq 20); do
    in_background "$kelvo" --headless --data-dir "$work/data" --input "$work/flap.txt" >/dev/null 2>&1
    pid=$!
    sleep "0.$(( (RANDOM % 9) + 1 ))$(( RANDOM % 10 ))"
    stop_background $pid KILL
    now=$(prefs AOCE_SAOL) || fail "the store does not parse after kill $i"
    python3 -c "import sys; sys.exit(0 if float('$now') >= float('$last') else 1)" || fail "AOCE_SAOL dropped from $last to $now at kill $i"
    last=$now
done
out=$("$kelvo" --headless --frames 10 --data-dir "$work/data" 2>&1) || fail "the run after the kills exited $?"
grep -qF "_isFirstLaunch=False" <<<"$out" || fail "the run after the kills lost the first-launch flag"
echo "ok"
