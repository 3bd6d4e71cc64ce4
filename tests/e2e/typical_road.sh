#!/usr/bin/env bash
# The typical road, headless, driven by scripted touches: the front end's Play
# button loads Level1, a drag flies the torso, it presses the wall button and
# enters the player volume (each opens a door), the task-start popup shows and
# ends its own flow about 5 s later, the task-complete popup shows and ends 1 s
# after Continue. The play trace (--trace) says what happened, frame by frame.
# Usage: typical_road.sh KELVO_BINARY TEST_SOURCE_DIR
. "$(dirname "$0")/lib.sh" "$@"
out="$work/out-road"
fail_log=$out

play_road road "$src/typical_road.input" 1900 --headless

frame_of() { grep -m1 -E "^\[Trace\] [0-9]+ $1\$" "$out" | awk '{print $2}'; }
after() { awk -v from="$1" -v what="$2" '$1=="[Trace]" && $2+0>=from+0 && index($0, what) {print $2; exit}' "$out"; }

grep -qx "Start-up finished" "$out" || fail "start-up did not finish"
[ -n "$(frame_of "screen ScreenFrontEnd")" ] || fail "the front end was not shown"
level=$(frame_of "scene Level1")
[ -n "$level" ] || fail "Level1 did not load"
[ -n "$(after "$level" "screen ScreenHUD")" ] || fail "the HUD was not shown in the level"

# A drag moves the torso: its x grows by metres once the finger is down.
first_x=$(awk '$3=="torso" {print $4; exit}' "$out")
max_x=$(awk '$3=="torso" && $4+0>m {m=$4+0} END {print m}' "$out")
awk -v a="$first_x" -v b="$max_x" 'BEGIN {exit !(b - a > 20)}' || fail "the torso did not fly (x $first_x to $max_x)"

# The wall button opens the first door; the player volume the second.
button=$(frame_of "Button on")
[ -n "$button" ] || fail "the button was not pressed"
volume=$(frame_of "PlayerVolume on")
[ -n "$volume" ] || fail "the player volume did not fire"
[ "$(grep -cE "^\[Trace\] [0-9]+ Door on$" "$out")" = 2 ] || fail "not both doors opened"
grep -qE "^\[Trace\] [0-9]+ Door off$" "$out" && fail "a door closed again"

# The task-start popup ends its own flow 5 s (300 frames) after it shows.
start_shown=$(frame_of "screen ScreenHUD.ScreenLayerTaskStart")
[ -n "$start_shown" ] || fail "the task-start popup did not show"
start_closed=$(after "$start_shown" "popup closed")
[ -n "$start_closed" ] || fail "the task-start popup did not end"
d=$((start_closed - start_shown))
[ $d -ge 297 ] && [ $d -le 303 ] || fail "the task-start popup lived $d frames, not 300"

# The task-complete popup stays until Continue (pressed at frame 1450), then ends 1 s later.
done_shown=$(frame_of "screen ScreenHUD.ScreenLayerTaskComplete")
[ -n "$done_shown" ] || fail "the task-complete popup did not show"
[ "$done_shown" -lt 1450 ] || fail "the task-complete popup showed too late for the scripted Continue"
done_closed=$(after "$done_shown" "popup closed")
[ -n "$done_closed" ] || fail "the task-complete popup did not end"
d=$((done_closed - 1450))
[ $d -ge 57 ] && [ $d -le 64 ] || fail "the task-complete popup ended $d frames after Continue, not 60"

# Continue hands control back: the torso moves again after it.
moved=$(awk -v from="$done_closed" '$3=="torso" && $2+0>from+0 {x[n++]=$4} END {print (n>1 && (x[n-1]-x[0] > 1 || x[0]-x[n-1] > 1)) ? "yes" : "no"}' "$out")
[ "$moved" = yes ] || fail "the torso stayed locked after Continue"
echo "ok"
