#!/usr/bin/env bash
# Runs the real program in a window (under Xvfb in scripts/test) on the showcase
# scene and checks its screenshot: a 1280x720 PNG with the UI panel (its button,
# lamp and rich label), the lit cube and the caption where the scene puts them.
# The run follows the real clock, so only places that look the same at any
# moment are sampled. Exits 77 (skipped) without a display
# or when this kelvo has no window backend yet.
# Usage: gl_showcase.sh KELVO_BINARY TEST_SOURCE_DIR
. "$(dirname "$0")/lib.sh" "$@"
need_screenshot

shot="$work/showcase.png"
out=$("$kelvo" --scene Showcase --frames 10 --screenshot "$shot" --data-dir "$work/data" 2>&1) ||
    fail "window run exited $?: $out"
[ -s "$shot" ] || fail "no screenshot written: $out"

# Signature and IHDR (width, height) are plain bytes at the start of every PNG.
sig=$(od -An -tx1 -N8 "$shot" | tr -d ' \n')
[ "$sig" = "89504e470d0a1a0a" ] || fail "not a PNG: $sig"
size=$(od -An -tu1 -j16 -N8 "$shot" | awk '{print $3*256+$4 "x" $7*256+$8}')
[ "$size" = "1280x720" ] || fail "screenshot is $size, not 1280x720"

pixels "$shot" <<'PY' || fail "pixels do not match the showcase"
import sys
from pngpixels import load
w, h, px = load(sys.argv[1])
def near(c, want, tol=0.03):
    return all(abs(a - b) <= tol for a, b in zip(c, want))
# Positions of content/showcase/Showcase.h (UI rects bottom-left origin; caption rect top-left origin).
def ui(x, y):  # a UI point (origin bottom-left) as a pixel
    return px(x, h - 1 - y)
background = (0.10, 0.12, 0.18)
assert near(ui(1200, 340), background), ("background", ui(1200, 340))
panel = ui(220, 580)
assert near(panel, (0.15, 0.65, 0.35)), ("panel", panel)
button = ui(56 + 6, 516 + 22)
assert near(button, (0.95, 0.93, 0.84)), ("button", button)
lamp = ui(222 + 12, 526 + 12)
assert near(lamp, (0.08, 0.25, 0.14)), ("lamp", lamp)
yellow = sum(1 for y in range(596, 672) for x in range(56, 384)
             if (lambda c: c[0] > 0.85 and c[1] > 0.7 and c[2] < 0.45)(ui(x, y)))
assert yellow > 20, ("label colour tag", yellow)
cube = px(w // 2, h // 2)
assert cube[0] > cube[1] + 0.1 and cube[1] > cube[2] and cube[0] > 0.27, ("cube", cube)
bright = total = 0
for y in range(560, 680, 2):
    for x in range(820, 1260, 2):
        c = px(x, y)
        bright += all(v > 0.8 for v in c)
        total += 1
assert total // 50 < bright < total // 2, ("caption", bright, total)
PY
echo "ok"
