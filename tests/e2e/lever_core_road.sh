#!/usr/bin/env bash
# The second road, headless, driven by scripted touches (lever_core_road.input):
# the typical road as far as the task-complete popup's Continue, then up to the
# lever on the wall: a shoulder meets it, the pull runs 0.95 s and the lever
# fires, opening the third door; through it, a hand takes the power core and
# carries it into its receiver, which seats it and fires, opening the last
# door. The play trace (--trace) says what happened, frame by frame.
# Usage: lever_core_road.sh KELVO_BINARY TEST_SOURCE_DIR
. "$(dirname "$0")/lib.sh" "$@"
out="$work/out-road"
fail_log=$out

play_road road "$src/lever_core_road.input" 2300 --headless

frame_of() { grep -m1 -E "^\[Trace\] [0-9]+ $1\$" "$out" | awk '{print $2}'; }
doors_before() { awk -v to="$1" '$1=="[Trace]" && $2+0<=to+0 && $3=="Door" && $4=="on"' "$out" | wc -l; }

level=$(frame_of "scene Level1")
[ -n "$level" ] || fail "Level1 did not load"
done_closed=$(awk '/^\[Trace\] [0-9]+ popup closed/ {f=$2} END {print f}' "$out")
[ -n "$done_closed" ] || fail "the task-complete popup did not end"

# The lever: pulled once a shoulder is near, fired 0.95 s (57 frames) later, once.
pulled=$(frame_of "Lever pulled")
[ -n "$pulled" ] || fail "the lever was not pulled"
[ "$pulled" -gt "$done_closed" ] || fail "the lever was pulled before the task was done"
lever_on=$(frame_of "Lever on")
[ -n "$lever_on" ] || fail "the lever did not fire"
d=$((lever_on - pulled))
[ $d -ge 55 ] && [ $d -le 59 ] || fail "the pull took $d frames, not 57"
[ "$(grep -cE "^\[Trace\] [0-9]+ Lever pulled$" "$out")" = 1 ] || fail "the single-use lever pulled again"
[ "$(doors_before "$lever_on")" = 3 ] || fail "the lever did not open the third door with it"

# The power core: carried into the receiver, seated, and the receiver fires and opens the last door.
fired=$(frame_of "PowerCoreReceiver on")
[ -n "$fired" ] || fail "the receiver did not fire"
[ "$fired" -gt "$lever_on" ] || fail "the receiver fired before the lever room was passed"
[ "$(doors_before "$fired")" = 4 ] || fail "the receiver did not open the last door with it"
grep -qE "^\[Trace\] [0-9]+ (Door|Lever|PowerCoreReceiver) off$" "$out" && fail "a piece switched back off"
grep -qE "^\[Trace\] [0-9]+ PowerCoreReceiver on$" <(grep -v "^\[Trace\] $fired " "$out") &&
    fail "the receiver fired twice"
echo "ok"
