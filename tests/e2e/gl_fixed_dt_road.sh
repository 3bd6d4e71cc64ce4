#!/usr/bin/env bash
# The typical road's first part, driven by the same script with the same
# --fixed-dt, once headless and once in a window: the play traces are the same
# line for line (a window with --fixed-dt gives every frame the same game
# time, whatever rate the machine runs at). Exits 77 (skipped) without a display.
# Usage: gl_fixed_dt_road.sh KELVO_BINARY TEST_SOURCE_DIR
. "$(dirname "$0")/lib.sh" "$@"
need_display

# Through the front end, into Level1, the drag and the wall button.
frames=700
play_road headless "$src/typical_road.input" $frames --headless --fixed-dt $fixed_dt
play_road window "$src/typical_road.input" $frames --screen 1280x720 --fixed-dt $fixed_dt

[ "$(grep -c 'scene Level1' "$work/trace-headless")" = 1 ] || fail "the headless road did not reach Level1"
grep -q "Button on" "$work/trace-headless" || fail "the headless road did not press the button by frame $frames"
diff "$work/trace-headless" "$work/trace-window" >"$work/diff" ||
  fail "the window's trace differs from the headless one: $(head -20 "$work/diff")"
echo "ok"
