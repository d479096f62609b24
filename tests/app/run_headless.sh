#!/bin/sh
# The command line's headless autoplay, as a player or a CI job runs it, across real processes
# sharing one data folder, and the meta loop over two days:
#   run_headless.sh QUILLON OUTPUT_DIR STORE_CHECK
set -eu
quillon=$1
out=$2
store_check=$3
rm -rf "$out"
mkdir -p "$out"
data="$out/data"
fail() {
  echo "run_headless: $*" >&2
  exit 1
}
run() {  # run EXPECTED_CODE LOG ARGS...: runs quillon headless and checks its exit code
  expected=$1
  log=$2
  shift 2
  set +e
  "$quillon" --headless --autoplay --report jsonl --data-dir "$data" "$@" >"$log" 2>"$log.err"
  code=$?
  set -e
  [ "$code" -eq "$expected" ] || { cat "$log" "$log.err" >&2; fail "quillon $* exited with $code, not $expected"; }
}

# A first run without consent stops at the consent popup and says how to go on.
run 3 "$out/first.jsonl"
grep -q '"event":"consent_required"' "$out/first.jsonl" || fail "no consent_required line"
grep -q -- '--accept-terms' "$out/first.jsonl" || fail "the consent line does not say how to go on"
grep -q '"level_start"' "$out/first.jsonl" && fail "a level started without consent"

# With consent, the two tutorial levels are won, coins are earned and the run ends with a summary.
run 0 "$out/second.jsonl" --accept-terms --levels 2
[ "$(grep -c '"event":"level_end".*"result":"win"' "$out/second.jsonl")" -eq 2 ] || fail "two won levels expected"
grep -q '"event":"level_end".*"level_index":1.*"coins":[1-9]' "$out/second.jsonl" || fail "no coins after the wins"
grep -q '"event":"game_end"' "$out/second.jsonl" || fail "no game_end line"

# --stats without a window reports the frame time at the end of the run.
"$quillon" --headless --frames 30 --stats --data-dir "$data" >"$out/stats.txt" 2>&1 || fail "the idle --stats run failed"
grep -q '^stats: 30 frames, ' "$out/stats.txt" || { cat "$out/stats.txt" >&2; fail "--stats --headless printed no stats line"; }

# A new process on the same data folder remembers the consent and goes on with the third level.
run 0 "$out/third.jsonl" --levels 1
grep -q '"event":"popup_opened","name":"LicensePopup"' "$out/third.jsonl" && fail "the consent was asked again"
grep -q '"event":"level_start","level_index":2' "$out/third.jsonl" || fail "the progress was not kept"

# A bad argument is refused with exit code 2: a level count of 0, an empty data folder (it would
# mean the user's own), a scene that does not exist, and a scene for the bot, which plays from boot.
run 2 "$out/bad.jsonl" --levels 0
set +e
"$quillon" --headless --autoplay --data-dir "" >"$out/empty-data.txt" 2>&1
code=$?
set -e
[ "$code" -eq 2 ] && grep -q "must not be empty" "$out/empty-data.txt" || fail "--data-dir \"\": exit $code"
for args in "--scene NoSuchScene" "--scene Game"; do
  set +e
  # shellcheck disable=SC2086
  "$quillon" --headless --data-dir "$data" $args >"$out/scene.txt" 2>&1
  code=$?
  set -e
  case "$args" in
    *NoSuchScene) [ "$code" -eq 2 ] && grep -q 'there is no scene "NoSuchScene"' "$out/scene.txt" || fail "--scene NoSuchScene: $code" ;;
    *) [ "$code" -eq 0 ] || fail "--scene Game: $code" ;;
  esac
done
run 2 "$out/scene-autoplay.jsonl" --scene Game

# Headless, --scene is the first scene of the run.
"$quillon" --headless --frames 5 --scene DesktopDemo --data-dir "$data" >"$out/demo.txt" 2>&1 || fail "--scene DesktopDemo"
grep -q 'now in scene "DesktopDemo"' "$out/demo.txt" || { cat "$out/demo.txt" >&2; fail "--scene is ignored headless"; }

# The meta loop on a data folder of its own: the first day's reward and the coins of three wins,
# then a process "a day later" collects the second day's reward.
data="$out/meta"
run 0 "$out/meta1.jsonl" --accept-terms --levels 3
grep -q '"event":"daily_collected","day":1' "$out/meta1.jsonl" || fail "no first day's reward"

run 0 "$out/meta2.jsonl" --levels 2
grep -q '"daily_collected"' "$out/meta2.jsonl" && fail "the same day's reward was offered again"
run 0 "$out/meta3.jsonl" --levels 2 --wall-clock-offset-hours 25
grep -q '"event":"daily_collected","day":2' "$out/meta3.jsonl" || fail "no second day's reward a day later"
# The coins of the wins, the daily rewards and the quests buy an upgrade and a skin.
grep -q '"event":"purchase","item":"TowerDamage","price":40,"currency":"Coins"' "$out/meta1.jsonl" "$out/meta2.jsonl" \
  "$out/meta3.jsonl" || fail "no upgrade bought"
grep -q '"event":"purchase","item":"Ember","price":60,"currency":"Coins"' "$out/meta1.jsonl" "$out/meta2.jsonl" \
  "$out/meta3.jsonl" || fail "no skin bought"
# Quests: the first start popup draws the daily and the weekly quests; a daily quest on passed
# levels is finished by play and collected at a later start popup, for coins (the store check below
# holds the balance to it). Within the week the weekly quests stay; a week later they are drawn anew.
weekly='"event":"quest_received","quest":"\(EarnFiveHundredCoins\|DrawTenRoads\|DefeatTwoHundredEnemies\|ReachSixMoreLevels\)"'
grep -q "$weekly" "$out/meta1.jsonl" || fail "no weekly quests drawn at the first start popup"
grep -q '"event":"quest_received","quest":"Pass[A-Za-z]*Levels"' "$out/meta1.jsonl" || fail "no daily quest on passed levels"
grep -q '"event":"quest_progress","quest":"Pass[A-Za-z]*Levels","progress":1,' "$out/meta1.jsonl" \
  || fail "no progress of a quest on passed levels"
grep -q '"event":"quest_collected","quest":"Pass[A-Za-z]*Levels".*"currency":"Coins"' "$out/meta1.jsonl" "$out/meta2.jsonl" \
  || fail "no quest on passed levels collected"
grep -q "$weekly" "$out/meta2.jsonl" "$out/meta3.jsonl" && fail "the weekly quests were drawn again within the week"
set +e
"$quillon" --headless --autoplay --report jsonl --data-dir "$data" --levels 1 --wall-clock-offset-hours 200 \
  >"$out/meta4.jsonl" 2>"$out/meta4.jsonl.err"
code=$?
set -e
[ "$code" -le 1 ] || { cat "$out/meta4.jsonl.err" >&2; fail "a week later: exit $code"; }
grep -q "$weekly" "$out/meta4.jsonl" || fail "the weekly quests were not drawn anew a week later"
"$store_check" "$data" "$out/meta1.jsonl" "$out/meta2.jsonl" "$out/meta3.jsonl" "$out/meta4.jsonl" \
  || fail "the store disagrees with the report"

# The program itself links no desktop library: a window opens the front-end's module beside it, and
# without the module the program says which file it missed instead of opening nothing.
if command -v ldd >/dev/null 2>&1; then
  ldd "$quillon" >"$out/ldd.txt"
  grep -E 'libSDL2|libepoxy|libnotify|libGL|libX11' "$out/ldd.txt" && fail "the program links desktop libraries"
fi
[ -f "$(dirname "$quillon")/libquillon_desktop.so" ] || fail "no desktop module beside the program"
mkdir -p "$out/alone"
cp "$quillon" "$out/alone/quillon"
set +e
"$out/alone/quillon" --screenshot "$out/alone/shot.png" --data-dir "$data" >"$out/alone.txt" 2>&1
code=$?
set -e
[ "$code" -eq 2 ] || { cat "$out/alone.txt" >&2; fail "a window without its module: exit $code, not 2"; }
grep -q "cannot open the desktop front-end $out/alone/libquillon_desktop.so" "$out/alone.txt" \
  || { cat "$out/alone.txt" >&2; fail "the missing module's path is not named"; }
echo "run_headless: ok"
