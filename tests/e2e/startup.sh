#!/usr/bin/env bash
# Runs the real program headless through the boot scene and reads what it prints.
# Usage: startup.sh KELVO_BINARY TEST_SOURCE_DIR
. "$(dirname "$0")/lib.sh" "$@"

export KELVO_DATA_DIR="$work/env-data"
out=$("$kelvo" --headless --frames 120 --data-dir "$work/data" 2>&1) || fail "headless run exited $?: $out"
grep -qx "Start-up finished" <<<"$out" || fail "no start-up line in: $out"
[ "$(grep -c "Start-up finished" <<<"$out")" = 1 ] || fail "start-up line printed more than once"

[ -f "$work/data/prefs.json" ] || fail "the preference store was not saved at quit"
[ "$(stat -c %a "$work/data")" = 700 ] || fail "the data folder is not private"

touch "$work/not-a-folder"
"$kelvo" --headless --frames 5 --data-dir "$work/not-a-folder/sub" >/dev/null 2>"$work/err"; rc=$?
[ $rc = 1 ] || fail "an unusable data folder exited $rc, not 1"
grep -q "data folder" "$work/err" || fail "no clear error for an unusable data folder"

"$kelvo" --no-such-option >/dev/null 2>"$work/err"; rc=$?
[ $rc = 2 ] || fail "unknown option exited $rc, not 2"
grep -q "unknown option: --no-such-option" "$work/err" || fail "unknown option not named"
grep -q "Usage: kelvo" "$work/err" || fail "usage not printed for an unknown option"

"$kelvo" --help >"$work/help" || fail "--help failed"
grep -q -- "--headless" "$work/help" || fail "--help does not list --headless"

"$kelvo" --headless --frames 5 --scene NoSuchScene >/dev/null 2>&1 && fail "an unknown scene should fail"

# A scene started from the command line gets the framework objects of a normal start: its HUD shows.
out=$("$kelvo" --headless --frames 60 --scene Level1 --trace --data-dir "$work/data" 2>&1) || fail "--scene Level1 exited $?"
grep -q "Screen Facade not found" <<<"$out" && fail "--scene Level1 has no screen facade: $out"
grep -q "Failed to find screen" <<<"$out" && fail "--scene Level1 did not load its screens: $out"
grep -qE "^\[Trace\] [0-9]+ screen ScreenHUD" <<<"$out" || fail "--scene Level1 shows no HUD: $out"

# Scripted input: a quit event ends the run at its frame; a bad line is refused with its number.
printf '# quit early\n30 quit\n' >"$work/quit.txt"
"$kelvo" --headless --frames 100000 --data-dir "$work/data" --input "$work/quit.txt" >/dev/null 2>&1 || fail "scripted quit failed"
printf '5 down 0 10 10\n6 jump\n' >"$work/bad.txt"
"$kelvo" --headless --frames 10 --data-dir "$work/data" --input "$work/bad.txt" >/dev/null 2>"$work/err" && fail "a bad input script should fail"
grep -q "line 2" "$work/err" || fail "the bad input line is not named: $(cat "$work/err")"

# A quit signal ends the run cleanly, with the quit and destroy callbacks.
"$kelvo" --headless --data-dir "$work/sigdata" >"$work/sig" 2>&1 &
pid=$!
sleep 1
kill -TERM $pid
wait $pid || fail "SIGTERM run exited $?"
[ -f "$work/sigdata/prefs.json" ] || fail "the preference store was not saved after SIGTERM"
echo "ok"
