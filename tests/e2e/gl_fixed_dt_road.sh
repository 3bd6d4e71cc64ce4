#!/usr/bin/env bash
# The typical road's first part, driven by the same script with the same
# --fixed-dt, once headless and once in a window: the play traces are the same
# line for line (a window with --fixed-dt gives every frame the same game
# time, whatever rate the machine runs at). Exits 77 (skipped) without a display.
# Usage: gl_fixed_dt_road.sh KELVO_BINARY TEST_SOURCE_DIR
set -u
kelvo="$1"
src="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

[ -n "${DISPLAY:-}" ] || { echo "SKIP: no display"; exit 77; }

# Through the front end, into Level1, the drag and the wall button.
frames=700
run() {
  local name=$1
  shift
  "$kelvo" "$@" --frames $frames --fixed-dt 0.0166666666666666667 --trace --input "$src/typical_road.input" \
    --data-dir "$work/data-$name" >"$work/out-$name" 2>&1 || fail "$name run exited $?: $(tail -5 "$work/out-$name")"
  grep '^\[Trace\] ' "$work/out-$name" >"$work/trace-$name"
}
run headless --headless
run window --screen 1280x720

[ "$(grep -c 'scene Level1' "$work/trace-headless")" = 1 ] || fail "the headless road did not reach Level1"
grep -q "Button on" "$work/trace-headless" || fail "the headless road did not press the button by frame $frames"
diff "$work/trace-headless" "$work/trace-window" >"$work/diff" ||
  fail "the window's trace differs from the headless one: $(head -20 "$work/diff")"
echo "ok"
