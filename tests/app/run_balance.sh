#!/bin/sh
# The balancing simulator through the command line: the same table and the same play lines in one
# process, in worker processes, and from shards merged; a damaged shard is refused.
#   run_balance.sh QUILLON OUTPUT_DIR
set -eu
quillon=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
fail() {
  echo "run_balance: $*" >&2
  exit 1
}
study="--players 2 --levels 0,Level1 --seed 5"
balance() {  # balance EXPECTED_CODE NAME ARGS...
  expected=$1
  name=$2
  shift 2
  set +e
  "$quillon" balance "$@" >"$out/$name.txt" 2>"$out/$name.err"
  code=$?
  set -e
  [ "$code" -eq "$expected" ] || { cat "$out/$name.txt" "$out/$name.err" >&2; fail "quillon balance $* exited with $code, not $expected"; }
}
# Exit code 0 or 1 (a flagged level) both are a finished study; the tables must agree.
balance_any() {
  name=$1
  shift
  set +e
  "$quillon" balance "$@" >"$out/$name.txt" 2>"$out/$name.err"
  code=$?
  set -e
  [ "$code" -le 1 ] || { cat "$out/$name.txt" "$out/$name.err" >&2; fail "quillon balance $* exited with $code"; }
}

# shellcheck disable=SC2086
balance_any one $study --jobs 1 --out "$out/one.jsonl" --chart "$out/one.svg"
# shellcheck disable=SC2086
balance_any two $study --jobs 2 --out "$out/two.jsonl" --stats
cmp "$out/one.txt" "$out/two.txt" || fail "--jobs 1 and --jobs 2 gave different tables"
cmp "$out/one.jsonl" "$out/two.jsonl" || fail "--jobs 1 and --jobs 2 gave different play lines"
[ "$(grep -c '"event":"play"' "$out/one.jsonl")" -eq 4 ] || fail "four play lines expected"
grep -q 'plays per second' "$out/two.err" || fail "no --stats line"
grep -q '</svg>' "$out/one.svg" || fail "no chart"
ls "${TMPDIR:-/tmp}" | grep -q "quillon-worker-" && fail "a worker's temporary folder was left behind"

# shellcheck disable=SC2086
balance 0 s1 $study --shard 1/2 --jobs 1 --out "$out/s1.jsonl"
# shellcheck disable=SC2086
balance 0 s2 $study --shard 2/2 --jobs 2 --out "$out/s2.jsonl"
balance_any merged --merge "$out/s2.jsonl" "$out/s1.jsonl"
cmp "$out/one.txt" "$out/merged.txt" || fail "the merged shards gave another table"

# A damaged shard is refused with the file, the line and the fault; a missing one is named.
sed 's/"play":1,/"play":"1",/' "$out/s2.jsonl" >"$out/bad.jsonl"
balance 2 bad --merge "$out/s1.jsonl" "$out/bad.jsonl"
grep -q 'bad.jsonl:2: PlayRecord.Parse: member "play" is not a whole number' "$out/bad.err" || { cat "$out/bad.err" >&2; fail "no message for the damaged shard"; }
balance 2 missing --merge "$out/s1.jsonl"
grep -q 'shard 2 of 2 is missing' "$out/missing.err" || fail "no message for the missing shard"
echo "run_balance: ok"
