#!/usr/bin/env bash
# Checks the layers and the layout of the C++ files, builds Quillon with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test, then builds the fuzz preset (clang 14) and fuzzes
# every target for a short time.
#   scripts/test.sh            install what is missing, build (incrementally), run CTest, then fuzz
#   scripts/test.sh --clean    start from empty build folders
#   QUILLON_JOBS=N             build, test and fuzz with N jobs (default: every core)
#   QUILLON_FUZZ_SECONDS=S     seconds each fuzz target runs (default 20; 0 skips fuzzing)
set -euo pipefail
cd "$(dirname "$0")/.."

"$(pwd)/scripts/setup.sh"
# Every #include and every CMakeLists.txt against the README's Layout tables.
cmake -P scripts/check_layers.cmake
# Every C++ file as .clang-format lays it out (clang-format-14 -i FILE puts one right).
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 -r clang-format-14 --dry-run --Werror \
    || { echo "test: the files above differ from .clang-format; run clang-format-14 -i on them" >&2; exit 1; }
fi

build=build/sanitize
if [ "${1:-}" = "--clean" ]; then rm -rf "$build" build/fuzz; shift; fi

jobs=${QUILLON_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake --preset sanitize >/dev/null
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"

# Every change is fuzzed a little: a finding fails the test command.
fuzz_seconds=${QUILLON_FUZZ_SECONDS:-20}
if [ "$fuzz_seconds" -gt 0 ]; then
  QUILLON_JOBS=$jobs "$(pwd)/scripts/fuzz.sh" "$fuzz_seconds"
fi
