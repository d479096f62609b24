#!/bin/sh
# Renders the desktop front-end's screenshot of the first level in play (the bot playing) under a
# virtual X server and checks the picture.
#   run_screenshot.sh QUILLON CHECKER OUTPUT_DIR [extra quillon arguments...]
# Exits 77 (skipped) when xvfb-run is not installed.
set -eu
quillon=$1
checker=$2
out=$3
shift 3
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipping the screenshot test"
  exit 77
fi
rm -rf "$out"
mkdir -p "$out"
# The software GL driver and D-Bus keep a few allocations to the end of the process; leak reports
# about them say nothing of this program (its own code is leak-checked by the unit tests).
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
SDL_AUDIODRIVER=dummy \
  xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$quillon" --screenshot "$out/frame.png" --frames 420 --autoplay --accept-terms --stats --data-dir "$out/data" "$@"
"$checker" "$out/frame.png"
