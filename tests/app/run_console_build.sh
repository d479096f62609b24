#!/bin/sh
# The developer console is in development builds only, and a script can drive it:
#   run_console_build.sh QUILLON DEV_BUILD OUTPUT_DIR      (DEV_BUILD: ON or OFF, as the build set it)
# A release program refuses --console and --console-command with a clear message and carries no
# console code (no symbol of the console package, its commands, its script or Dear ImGui). A
# development program types --console-command lines and standard input after boot, prints what they
# produced, keeps their effect in the store, and exits with 2 when a line fails.
set -eu
quillon=$1
dev=$2
out=$3
rm -rf "$out"
mkdir -p "$out"
data="$out/data"
fail() {
  echo "run_console_build: $*" >&2
  exit 1
}
run() {  # run EXPECTED_CODE NAME ARGS... (standard input from $input): output in $out/NAME.out/.err
  expected=$1
  name=$2
  shift 2
  set +e
  "$quillon" --headless --data-dir "$data" --frames 30 "$@" <"${input:-/dev/null}" >"$out/$name.out" 2>"$out/$name.err"
  code=$?
  set -e
  [ "$code" -eq "$expected" ] || { cat "$out/$name.out" "$out/$name.err" >&2; fail "quillon $* exited with $code, not $expected"; }
}
console_symbols() {
  nm -C "$quillon" | grep -E "Engine::(DeveloperConsole|ConsoleCommands|ConsoleTypes)|Main::Console::[A-Za-z]*ConsoleCommands|App::Console(Overlay|Script)|ImGui" || true
}
if ! command -v nm >/dev/null 2>&1; then
  echo "nm is not installed: skipping the console build test"
  exit 77
fi

if [ "$dev" != "ON" ]; then
  for flag in "--console" "--console-command=cfg.printall"; do
    run 2 refused "$flag"
    grep -q "need a development build; this release build carries no developer console" "$out/refused.err" ||
      fail "$flag: no clear refusal"
  done
  [ -z "$(console_symbols)" ] || { console_symbols | head >&2; fail "the release program carries console code"; }
  input=/dev/null run 0 plain
  echo "run_console_build: release ok"
  exit 0
fi

[ -n "$(console_symbols)" ] || fail "the development program carries no console"
# Commands after boot set up a state that the store keeps.
run 0 setup --accept-terms --console-command "meta.currency.set Coins 500" --console-command "main.levels.index 3" \
  --console-command "meta.currency.printall"
grep -qx "> meta.currency.printall" "$out/setup.out" || fail "the command was not echoed"
grep -qx "0 : Coins" "$out/setup.out" || fail "no currency listed"
# A later run reads its commands from standard input and sees that state.
printf 'main.levels.index\ncfg.members.get CurrencyConfig 0\n' >"$out/commands.txt"
input="$out/commands.txt" run 0 stdin
grep -A1 -x "> main.levels.index" "$out/stdin.out" | grep -qx "3" || fail "the level index was not kept"
grep -A1 -x "> cfg.members.get CurrencyConfig 0" "$out/stdin.out" | grep -qx '\["Currencies/Coins"\]' ||
  fail "the field was not read"
# A failed line is reported, changes nothing, and fails the run.
run 2 failed --console-command "meta.currency.set Gold 5" --console-command "main.levels.index -1"
grep -qx 'error: meta.currency.set: argument 1 (currency): no currency is called "Gold"' "$out/failed.out" ||
  fail "no error for the unknown currency"
printf 'main.levels.index\n' >"$out/index.txt"
input="$out/index.txt" run 0 after
grep -A1 -x "> main.levels.index" "$out/after.out" | grep -qx "3" || fail "a failed command changed the level index"
echo "run_console_build: development ok"
