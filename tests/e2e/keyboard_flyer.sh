#!/usr/bin/env bash
# The keyboard flyer, headless, driven by scripted keys: in Level1 and in the
# physics test level a held W raises the torso, and in the test level Space
# then stops it where it is. The play trace (--trace) gives the torso's
# position once a second ("[Trace] FRAME torso X Y").
# Usage: keyboard_flyer.sh KELVO_BINARY TEST_SOURCE_DIR
. "$(dirname "$0")/lib.sh" "$@"
fail_log="$work/out"

# W held from frame 100 to 160 (one second), then Space from frame 200 on.
cat >"$work/keys.input" <<'KEYS'
100 keydown W
160 keyup W
200 keydown Space
KEYS

# The torso's y in the first report at or after frame $1.
y_at() { awk -v from="$1" '$1=="[Trace]" && $3=="torso" && $2+0>=from+0 {print $5; exit}' "$work/out"; }
rose() { awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN {exit !(b - a > d)}'; }

for scene in Level1 PhysicsTestLevel; do
    "$kelvo" --headless --scene "$scene" --frames 400 --trace --input "$work/keys.input" \
        --data-dir "$work/data-$scene" >"$work/out" 2>&1 || fail "$scene: run exited $?"
    grep -qE "^\[Trace\] [0-9]+ scene $scene\$" "$work/out" || fail "$scene did not load"
    before=$(y_at 1)
    after=$(y_at 170)
    [ -n "$before" ] && [ -n "$after" ] || fail "$scene: no torso positions in the trace"
    rose "$before" "$after" 1 || fail "$scene: W did not raise the torso (y $before to $after)"
done

# Space holds the test level's torso still: it is where it was a second later.
stopped=$(y_at 260)
later=$(y_at 330)
[ -n "$stopped" ] && [ -n "$later" ] || fail "PhysicsTestLevel: the trace ended early"
awk -v a="$stopped" -v b="$later" 'BEGIN {d = b - a; exit !(d < 0.02 && d > -0.02)}' ||
    fail "Space did not stop the torso (y $stopped to $later)"
echo "ok"
