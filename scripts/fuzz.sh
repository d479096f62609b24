#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: clang 14, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each one for a while.
#   scripts/fuzz.sh [SECONDS]   run every target for SECONDS (default 60)
#   QUILLON_JOBS=N              build with N jobs and run up to N targets at once (default: every core)
# A target's working corpus is build/fuzz/corpus/<target>, seeded from resources/ and from
# fuzz/corpus/<target>/, which keeps the inputs of past findings. A finding (a crash, a sanitizer
# report, a broken property, a leak or a timeout) leaves its input in build/fuzz/findings/ and makes
# the script fail. Each target's executions are printed when it ends.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
jobs=${QUILLON_JOBS:-$(nproc 2>/dev/null || echo 2)}
build=build/fuzz

"$(pwd)/scripts/setup.sh"
cmake --preset fuzz >/dev/null
cmake --build "$build" -j "$jobs"

findings="$build/findings"
seeds="$build/seeds"
mkdir -p "$findings" "$seeds/preference_file"

# A preference database as the game leaves it, for the preference file target.
seed_db="$seeds/preference_file/prefs.db"
if [ ! -s "$seed_db" ]; then
  rm -f "$seed_db"
  sqlite3 "$seed_db" >/dev/null <<'SQL'
PRAGMA journal_mode=WAL;
CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,
                    kind TEXT NOT NULL CHECK (kind IN ('int','float','text')),
                    value NOT NULL);
INSERT INTO prefs VALUES ('LevelIndex', 'int', 3), ('ss.keysCount', 'int', 2), ('ss.0', 'text', 'LevelIndex'),
  ('ss i.LevelIndex', 'int', 0), ('Volume', 'float', 0.5), ('ss.1', 'text', 'Skins'), ('ss i.Skins', 'int', 1),
  ('Skins', 'text', '{"OpenedIndexes":[0,3],"NextItemProgress":0.5,"SelectedIndex":3}');
SQL
fi

# The seeds of a target: its own folder, and the resource files where it reads resources.
seed_dirs() {
  local name=$1
  [ -d "fuzz/corpus/$name" ] && echo "fuzz/corpus/$name"
  case "$name" in
    json_asset_fuzz | level_fuzz) echo resources ;;
    preference_file_fuzz) echo "$seeds/preference_file" ;;
  esac
}

run_target() {
  local name=$1 binary="$build/fuzz/$1" work="$build/corpus/$1" log="$build/fuzz-$1.log"
  mkdir -p "$work"
  # shellcheck disable=SC2046
  if ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
    "$binary" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -max_len=16384 -print_final_stats=1 \
      -artifact_prefix="$findings/$name-" "$work" $(seed_dirs "$name") >"$log" 2>&1; then
    echo "fuzz: $name: $(grep -o 'number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$') executions in ${seconds} s, no finding"
  else
    echo "fuzz: $name: FINDING (log: $log)" >&2
    tail -n 40 "$log" >&2
    return 1
  fi
}

targets=()
for binary in "$build"/fuzz/*_fuzz; do targets+=("$(basename "$binary")"); done
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: no targets were built" >&2; exit 1; }

failed=0
running=0
for name in "${targets[@]}"; do
  run_target "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
[ "$failed" -eq 0 ] || { echo "fuzz: a target found a fault; its input is in $findings" >&2; exit 1; }
echo "fuzz: every target ran ${seconds} s without a finding"
