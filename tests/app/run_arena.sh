#!/bin/sh
# The arena played headless by its bot through the command line:
#   run_arena.sh QUILLON OUTPUT_DIR
# Two runs with one seed report the same lines; the waves grow and the run ends with its result.
set -eu
quillon=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
fail() {
  echo "run_arena: $*" >&2
  exit 1
}
for run in a b; do
  set +e
  "$quillon" --headless --autoplay --scene Arena --seed 7 --report jsonl --data-dir "$out/data-$run" >"$out/$run.jsonl" 2>"$out/$run.err"
  code=$?
  set -e
  [ "$code" -eq 0 ] || [ "$code" -eq 1 ] || { cat "$out/$run.err" >&2; fail "exit code $code"; }
done
cmp -s "$out/a.jsonl" "$out/b.jsonl" || { diff "$out/a.jsonl" "$out/b.jsonl" >&2; fail "the same seed gave another run"; }
grep -q '"event":"arena_wave","wave":1,"enemies":3' "$out/a.jsonl" || fail "no first wave of 3"
grep -q '"event":"arena_wave","wave":2,"enemies":5' "$out/a.jsonl" || fail "the second wave does not grow"
[ "$(grep -c '"event":"arena_end"' "$out/a.jsonl")" -eq 1 ] || fail "one arena_end line expected"

# The bot plays only the game and the arena: another scene with --autoplay is refused and says why.
set +e
"$quillon" --headless --autoplay --scene DesktopDemo --data-dir "$out/data-a" >"$out/refused.txt" 2>&1
code=$?
set -e
[ "$code" -eq 2 ] && grep -q -- '--scene Arena' "$out/refused.txt" || { cat "$out/refused.txt" >&2; fail "--autoplay --scene DesktopDemo: $code"; }
echo "run_arena: ok"
