#!/usr/bin/env bash
# The second road (lever_core_road.input) in a window: with --fixed-dt it plays
# as it does headless (the traces match line for line), the lever is pulled and
# the receiver fires, and the last frame shows the receiver's light lit (its
# second material, the on colour). Exits 77 (skipped) without a display.
# Usage: gl_lever_core_road.sh KELVO_BINARY TEST_SOURCE_DIR
. "$(dirname "$0")/lib.sh" "$@"
need_display

frames=2300
play_road headless "$src/lever_core_road.input" $frames --headless --fixed-dt $fixed_dt
play_road window "$src/lever_core_road.input" $frames --screen 1280x720 --fixed-dt $fixed_dt --screenshot "$work/last.png"

grep -qE "^\[Trace\] [0-9]+ Lever pulled$" "$work/trace-window" || fail "the lever was not pulled in the window"
grep -qE "^\[Trace\] [0-9]+ PowerCoreReceiver on$" "$work/trace-window" || fail "the receiver did not fire in the window"
diff "$work/trace-headless" "$work/trace-window" >"$work/diff" ||
  fail "the window's trace differs from the headless one: $(head -20 "$work/diff")"
[ -f "$work/last.png" ] || fail "no screenshot"

# The lit indicator: pixels of the on colour (green, not the ball's cyan glow).
lit=$(pixels "$work/last.png" <<'PY'
import sys
from pngpixels import load
w, h, px = load(sys.argv[1])
n = 0
for y in range(h):
    for x in range(w):
        r, g, b = px(x, y)
        if g > 0.55 and r < 0.45 and b < 0.5 and g - r > 0.3:
            n += 1
print(n)
PY
)
[ "${lit:-0}" -ge 100 ] || fail "the receiver's light is not lit in the last frame ($lit pixels of its colour)"
echo "ok"
