#!/usr/bin/env bash
# Builds Quillon (optimised) and starts it. With a display it opens the game window; without one it
# plays the levels headless with the built-in bot and prints a report. Extra arguments go to quillon.
set -euo pipefail
cd "$(dirname "$0")/.."

"$(pwd)/scripts/setup.sh"

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release >/dev/null
cmake --build build/release -j "$jobs" --target quillon

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/app/quillon "$@"
else
  exec build/release/app/quillon --headless --autoplay "$@"
fi
