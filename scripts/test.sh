#!/usr/bin/env bash
# Checks the layers, builds Quillon with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test.
#   scripts/test.sh            install what is missing, build (incrementally) and run CTest
#   scripts/test.sh --clean    start from an empty build folder
#   QUILLON_JOBS=N             build and test with N jobs (default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."

"$(pwd)/scripts/setup.sh"
# Every #include and every CMakeLists.txt against the README's Layout tables.
cmake -P scripts/check_layers.cmake

build=build/sanitize
if [ "${1:-}" = "--clean" ]; then rm -rf "$build"; shift; fi

jobs=${QUILLON_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake --preset sanitize >/dev/null
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
