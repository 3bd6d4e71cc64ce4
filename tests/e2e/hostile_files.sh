#!/usr/bin/env bash
# Runs the real program against hostile files in its data folder and on its
# command line: each is refused or set aside with a clear error, never a crash.
# Usage: hostile_files.sh KELVO_BINARY TEST_SOURCE_DIR
. "$(dirname "$0")/lib.sh" "$@"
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

# Input files that are not regular or too long are refused at once with exit 1 and one clear error.
truncate -s 8G "$work/sparse.input"
mkfifo "$work/fifo.input"
for input in "$work/sparse.input" /dev/zero "$work/fifo.input"; do
  timeout 20 "$kelvo" --headless --frames 5 --data-dir "$work/data" --input "$input" >"$work/out" 2>&1; rc=$?
  [ $rc = 1 ] || fail "--input $input exited $rc, not 1: $(head -c 2000 "$work/out")"
  grep -qE "is larger than|is not a regular file" "$work/out" || fail "no clear error for $input: $(head -c 2000 "$work/out")"
  [ "$(grep -c "error" "$work/out")" = 1 ] || fail "more than one error for $input: $(cat "$work/out")"
done

# A malformed script: only the real reason, naming its line, with its control characters escaped.
printf '1 quit\n2 jump\033[2J\n' >"$work/bad.input"
"$kelvo" --headless --frames 5 --data-dir "$work/data" --input "$work/bad.input" >"$work/out" 2>&1 && fail "a bad script was accepted"
grep -qF "line 2: unknown event 'jump\x1B[2J'" "$work/out" || fail "the bad line is not named and escaped: $(cat -v "$work/out")"
[ "$(grep -c "error" "$work/out")" = 1 ] || fail "more than the one real error: $(cat -v "$work/out")"
grep -q "could not start\|no window could be opened" "$work/out" && fail "a misleading second error: $(cat "$work/out")"

# A byte-order mark at the start of a script is skipped.
printf '\xef\xbb\xbf# scripted\r\n3 quit\r\n' >"$work/bom.input"
"$kelvo" --headless --frames 100 --data-dir "$work/data" --input "$work/bom.input" >"$work/out" 2>&1 ||
  fail "a script with a byte-order mark was refused: $(cat "$work/out")"

echo "ok"
