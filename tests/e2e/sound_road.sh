#!/usr/bin/env bash
# The typical road with its sound written out (--audio-out): the front end's
# music is audible from the first second, the wall button's click starts
# within a frame of the trace's "Button on" line, M (pressed near the end)
# silences everything, and the next run starts muted because the preference
# store holds "sfm_0" = 1.
# Usage: sound_road.sh KELVO_BINARY TEST_SOURCE_DIR
. "$(dirname "$0")/lib.sh" "$@"

readonly mute_frame=1700
{ cat "$src/typical_road.input"; echo "$mute_frame keydown M"; echo "$((mute_frame + 1)) keyup M"; } >"$work/sound.input"
"$kelvo" --headless --frames 1800 --trace --input "$work/sound.input" --data-dir "$work/data" \
    --audio-out "$work/out.wav" >"$work/out" 2>&1 || fail "run exited $?"

# One line per rendered frame (800 stereo samples at 48 kHz, 60 frames a second):
# "block rms hf", hf being the energy of the sample-to-sample difference (clicks, not music).
blocks() {
    local off
    off=$(grep -obUa "data" "$1" | head -1 | cut -d: -f1)
    od -An -v -t d2 -w4 -j $((off + 8)) "$1" | awk '
        { l = $1 / 32768.0; s += l * l; d = l - p; h += d * d; p = l; n++
          if (n == 800) { printf "%d %.6f %.6f\n", b++, sqrt(s / n), h; s = 0; h = 0; n = 0 } }'
}
blocks "$work/out.wav" >"$work/blocks"
[ "$(wc -l <"$work/blocks")" -ge 1790 ] || fail "the recording is short: $(wc -l <"$work/blocks") frames"

# Music from the first second on.
awk '$1 < 60 {s += $2} END {exit !(s / 60 > 0.005)}' "$work/blocks" || fail "no music in the first second"

# The click: the first frame near the button's trace line whose difference energy jumps.
button=$(grep -m1 -E "^\[Trace\] [0-9]+ Button on$" "$work/out" | awk '{print $2}')
[ -n "$button" ] || fail "the button was not pressed"
onset=$(awk -v b="$button" '
    $1 >= b - 30 && $1 < b - 5 { base += $3; n++ }
    $1 >= b - 5 && $1 <= b + 5 && !found && n && $3 > 10 * (base / n) + 1e-6 { print $1 + 1; found = 1 }' "$work/blocks")
[ -n "$onset" ] || fail "no click near frame $button"
d=$((onset - button))
[ $d -ge -1 ] && [ $d -le 1 ] || fail "the click starts at frame $onset, the button line says $button"

# Silence after M.
awk -v m="$mute_frame" '$1 > m + 3 && $2 > 0 {bad++} END {exit bad > 0}' "$work/blocks" || fail "sound after M"
grep -A2 '"sfm_0"' "$work/data/prefs.json" | grep -q '"value": 1' || fail "prefs.json does not hold sfm_0 = 1"

# The next run starts muted.
"$kelvo" --headless --frames 120 --data-dir "$work/data" --audio-out "$work/next.wav" >"$work/next" 2>&1 ||
    fail "second run exited $?"
blocks "$work/next.wav" | awk '$2 > 0 {bad++} END {exit bad > 0}' || fail "the second run was not muted"
echo "ok"
