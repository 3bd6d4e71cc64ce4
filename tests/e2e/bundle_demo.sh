#!/usr/bin/env bash
# The scene "BundleDemo" loads its room from the packaged scene bundle; a
# damaged copy is refused by its named check and start-up still finishes.
# Usage: bundle_demo.sh KELVO_BINARY TEST_SOURCE_DIR
. "$(dirname "$0")/lib.sh" "$@"
bundle="$(dirname "$kelvo")/StreamingAssets/Android/BundleRoom.assetbundle"
[ -f "$bundle" ] || fail "the build did not pack $bundle"

out=$("$kelvo" --headless --frames 120 --scene BundleDemo --data-dir "$work/data" 2>&1) || fail "run exited $?: $out"
grep -qx "\[BundleDemo\] Room loaded from its bundle" <<<"$out" || fail "the room was not loaded: $out"
grep -qx "Start-up finished" <<<"$out" || fail "no start-up line in: $out"

mkdir -p "$work/damaged/Android"
cp "$bundle" "$work/damaged/Android/BundleRoom.assetbundle"
size=$(stat -c %s "$work/damaged/Android/BundleRoom.assetbundle")
printf 'X' | dd of="$work/damaged/Android/BundleRoom.assetbundle" bs=1 seek=$((size / 2)) conv=notrunc status=none
out=$(KELVO_STREAMING_ASSETS="$work/damaged" "$kelvo" --headless --frames 120 --scene BundleDemo --data-dir "$work/data" 2>&1) \
  || fail "damaged run exited $?: $out"
grep -q "check 'file digest' failed" <<<"$out" || fail "the damaged bundle's check was not logged: $out"
grep -qx "\[BundleDemo\] Room not loaded" <<<"$out" || fail "the damaged room was reported loaded: $out"
grep -qx "Start-up finished" <<<"$out" || fail "start-up did not finish with a damaged bundle: $out"
echo "ok"
