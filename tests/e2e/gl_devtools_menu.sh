#!/usr/bin/env bash
# Opens the developer menu in a window (F12 held, scripted) over the showcase
# and checks the screenshot: the scene darkened around the menu's boxes, the
# white title text, and the grid's buttons and inert fillers. Exits 77
# (skipped) without a display or a window backend.
# Usage: gl_devtools_menu.sh KELVO_BINARY TEST_SOURCE_DIR
. "$(dirname "$0")/lib.sh" "$@"
need_screenshot

# F12 held from the start to the end. A fixed frame time makes the hold's
# second pass at frame 61 however fast the window draws (unsynchronised under
# Xvfb, 240 frames can take less than a second of real time).
printf '2 keydown F12\n' >"$work/f12.txt"
shot="$work/menu.png"
out=$("$kelvo" --scene Showcase --frames 240 --fixed-dt 0.0166667 --input "$work/f12.txt" --screenshot "$shot" --data-dir "$work/data" 2>&1) ||
    fail "window run exited $?: $out"
[ -s "$shot" ] || fail "no screenshot written: $out"

pixels "$shot" <<'PY' || fail "the screenshot does not show the open menu"
from pngpixels import load
w, h, px = load(__import__("sys").argv[1])
# The showcase background (0.10, 0.12, 0.18) under the 0.75 black layer, outside every box.
edge = px(5, 360)
assert max(edge) < 0.07, ("not darkened", edge)
# Title: white text in the top box (content/devtools areas: 2% .. 10% of the height).
title = sum(1 for y in range(16, 70) for x in range(400, 880) if min(px(x, y)) > 0.85)
assert title > 50, ("no title text", title)
# The grid (55% .. 98%): the back button's cell is lighter than an inert filler's.
button, filler = px(60, 410), px(1200, 690)
assert sum(button) > sum(filler) + 0.1, ("button vs filler", button, filler)
assert max(filler) > max(edge), ("no filler box", filler, edge)
PY
echo "ok"
