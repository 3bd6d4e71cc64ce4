#!/usr/bin/env bash
# The developer tools in a real run: the log file a headless run leaves, and
# the menu opened by a scripted three-finger hold, then driven by taps on
# "SCENE LOADER" and "Level1", and on "SYSTEM INFO" and "DEVICE ANALYSER"
# (found through the trace's menu lines).
# Usage: devtools.sh KELVO_BINARY TEST_SOURCE_DIR
. "$(dirname "$0")/lib.sh" "$@"

# ---- the log file ----
"$kelvo" --headless --frames 120 --data-dir "$work/data" >/dev/null 2>&1 || fail "headless run exited $?"
log="$work/data/KelvoLog.txt"
[ -f "$log" ] || fail "no KelvoLog.txt"
[ "$(stat -c %a "$log")" = 600 ] || fail "the log file is not private"
grep -q $'^Start-up finished\r$' "$log" || fail "no start-up record in the log file"
closing=$'External Message Handler destroyed [OnApplicationQuit]\r\n\r\n'
tail -c ${#closing} "$log" | cmp -s - <(printf '%s' "$closing") || fail "the closing record is not last: $(tail -c 200 "$log")"
grep -q "OnDestroy" "$log" && fail "a record after the closing one"
# Every record ends with an empty line, CR LF throughout.
[ "$(tr -d '\r' <"$log" | grep -c '')" = "$(grep -c $'\r$' "$log")" ] || fail "a line not ended by CR LF"

# ---- the menu, driven by scripted touches ----
hold=$'# three fingers held for 1.5 s, away from the front end\'s buttons\n'
hold+=$'30 down 0 100 650\n30 down 1 160 650\n30 down 2 220 650\n'
hold+=$'120 up 0 100 650\n120 up 1 160 650\n120 up 2 220 650\n'

# Runs the script so far (plus a quit) with the trace; prints the trace.
run() {
    printf '%s%s quit\n' "$1" "$2" >"$work/input.txt"
    "$kelvo" --headless --frames 100000 --trace --data-dir "$work/menu" --input "$work/input.txt" 2>&1 ||
        fail "scripted menu run exited $?"
}
# The script position of a button on the last "menu PAGE:" trace line: "LABEL@X,Y".
where() {
    grep "\] [0-9]* menu $1:" <<<"$2" | tail -1 | tr '|' '\n' | sed -n "s/^ *$3@\([0-9.]*\),\([0-9.]*\) *$/\1 \2/p"
}
tap() {  # FRAME X Y: down, then up two frames later
    printf '%s down 0 %s %s\n%s up 0 %s %s\n' "$1" "$2" "$3" "$(($1 + 2))" "$2" "$3"
}

out=$(run "$hold" 140)
grep -q "menu MAIN DEBUG MENU:" <<<"$out" || fail "the hold did not open the menu: $out"
read -r x y <<<"$(where "MAIN DEBUG MENU" "$out" "SCENE LOADER")"
[ -n "${x:-}" ] || fail "no SCENE LOADER button on the main page: $(grep menu <<<"$out")"
script="$hold$(tap 140 "$x" "$y")"$'\n'

# "SYSTEM INFO" leads to "QUALITY" and "DEVICE ANALYSER"; the analyser page opens.
read -r sx sy <<<"$(where "MAIN DEBUG MENU" "$out" "SYSTEM INFO")"
[ -n "${sx:-}" ] || fail "no SYSTEM INFO button on the main page: $(grep menu <<<"$out")"
info="$hold$(tap 140 "$sx" "$sy")"$'\n'
out_info=$(run "$info" 170)
where "SYSTEM INFO" "$out_info" "QUALITY" | grep -q . || fail "no QUALITY button: $(grep menu <<<"$out_info")"
read -r ax ay <<<"$(where "SYSTEM INFO" "$out_info" "DEVICE ANALYSER")"
[ -n "${ax:-}" ] || fail "no DEVICE ANALYSER button: $(grep menu <<<"$out_info")"
out_info=$(run "$info$(tap 170 "$ax" "$ay")"$'\n' 190)
grep -q "\] [0-9]* menu DEVICE ANALYSER:" <<<"$out_info" || fail "the analyser page did not open: $(grep menu <<<"$out_info")"

out=$(run "$script" 170)
read -r x y <<<"$(where "SCENE LOADER" "$out" "Level1")"
[ -n "${x:-}" ] || fail "no Level1 button on the scene loader: $(grep menu <<<"$out")"
script+="$(tap 170 "$x" "$y")"$'\n'

out=$(run "$script" 240)
grep -q "\] [0-9]* scene Level1$" <<<"$out" || fail "Level1 was not loaded: $(grep Trace <<<"$out")"
# The menu stays over the level it loaded.
last_menu=$(grep "\] [0-9]* menu " <<<"$out" | tail -1)
grep -q "menu SCENE LOADER:" <<<"$last_menu" || fail "the menu did not stay open: $last_menu"
echo "ok"
