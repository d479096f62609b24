#!/usr/bin/env bash
# The preference store against SIGKILL during play: ROUNDS times (default 100) the release game plays
# headless with the bot on one data folder and is killed with SIGKILL at a random moment. After each
# kill the database is checked with PRAGMA quick_check, and the counters the game only ever raises are
# compared with what the previous round left: none may have gone backwards.
#   bench/sigkill_rounds.sh [ROUNDS] [SEED]
# Prints one line per round and a summary: rounds, failed quick checks, counters that went backwards.
# Exits 1 when either is not zero. Builds the release preset first when its game is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-100}
RANDOM=${2:-12}
quillon=build/release/app/quillon
if [ ! -x "$quillon" ]; then
  cmake --preset release >/dev/null
  cmake --build build/release -j "${QUILLON_JOBS:-4}" --target quillon
fi

data=$(mktemp -d /tmp/quillon-sigkill-XXXXXX)
trap 'rm -rf "$data"' EXIT
db="$data/prefs.db"

# Counters that only grow: plays, wins, levels passed, the key index, and the tracked level total; the
# coins come last and are only shown, since the bot spends them in the shop.
counters_sql="SELECT
  (SELECT value FROM prefs WHERE key = 'PlaysCount'),
  (SELECT value FROM prefs WHERE key = 'WinsCount'),
  (SELECT value FROM prefs WHERE key = 'RealLevelIndex'),
  (SELECT value FROM prefs WHERE key = 'ss.keysCount'),
  (SELECT json_extract(value, '$.AddIntValue') FROM prefs WHERE key = 'Analytics.Level Passed'),
  (SELECT value FROM prefs WHERE key = 'Currency.Coins');"
names=(PlaysCount WinsCount RealLevelIndex ss.keysCount "Level Passed added")

bad_checks=0
backwards=0
previous=(0 0 0 0 0)
for ((round = 1; round <= rounds; ++round)); do
  # A moment from 0.05 s (still booting) to 3 s (many levels in).
  delay=$(printf '0.%03d' $((RANDOM % 1000)))
  delay=$(awk -v d="$delay" -v r=$((RANDOM % 3)) 'BEGIN { printf "%.3f", 0.05 + d + r }')
  "$quillon" --headless --autoplay --accept-terms --levels 100000 --seed "$round" --data-dir "$data" \
    >/dev/null 2>&1 &
  pid=$!
  sleep "$delay"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  if [ ! -f "$db" ]; then
    echo "round $round: killed after ${delay} s, before the store existed"
    continue
  fi
  check=$(sqlite3 "$db" "PRAGMA quick_check;" 2>&1 || true)
  [ "$check" = "ok" ] || bad_checks=$((bad_checks + 1))
  IFS='|' read -r -a now <<<"$(sqlite3 "$db" "$counters_sql" 2>/dev/null || true)"
  went=""
  for i in "${!names[@]}"; do
    value=${now[$i]:-0}
    [ -n "$value" ] || value=0
    if [ "$value" -lt "${previous[$i]}" ]; then
      backwards=$((backwards + 1))
      went="$went ${names[$i]} ${previous[$i]}->$value"
    fi
    previous[$i]=$value
  done
  coins=${now[5]:-0}
  echo "round $round: killed after ${delay} s; quick_check $check; plays ${previous[0]}, wins ${previous[1]}," \
    "levels passed ${previous[2]}, keys ${previous[3]}, coins ${coins}${went:+; backwards:$went}"
done

echo "rounds: $rounds; failed quick checks: $bad_checks; counters that went backwards: $backwards"
[ "$bad_checks" -eq 0 ] && [ "$backwards" -eq 0 ]
