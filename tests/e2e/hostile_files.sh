#!/usr/bin/env bash
# Runs the real program against hostile files in its data folder and on its
# command line: each is refused or set aside with a clear error, never a crash.
# Usage: hostile_files.sh KELVO_BINARY TEST_SOURCE_DIR
set -u
kelvo="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export KELVO_DATA_DIR="$work/env-data"

# A preference store nested 100,000 deep (once a crash at every start): it is
# set aside as corrupt and the run goes on.
mkdir -p "$work/deep"
chmod 700 "$work/deep"
{
  printf '{"a": '
  head -c 100000 /dev/zero | tr '\0' '['
  head -c 100000 /dev/zero | tr '\0' ']'
  printf ', "b": 1}'
} >"$work/deep/prefs.json"
out=$("$kelvo" --headless --frames 5 --data-dir "$work/deep" 2>&1) || fail "deep prefs run exited $?: ${out:0:2000}"
grep -q "\[PlayerPrefs\] The preference file .* could not be read (JSON nested deeper than 2 levels); it was kept as" <<<"$out" ||
  fail "the deep store was not set aside: ${out:0:2000}"
ls "$work/deep"/prefs.json.corrupt-* >/dev/null 2>&1 || fail "no corrupt copy kept"
"$kelvo" --headless --frames 5 --data-dir "$work/deep" >/dev/null 2>&1 || fail "the second start failed"

echo "ok"
