#!/bin/sh
# Renders the desktop front-end's screenshots under a virtual X server and checks the pictures: the
# first level in play (the bot playing), the level at three window shapes with its layout, the skins
# popup over the next start popup on the same data, and a player's first start (the consent popup).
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
# The level in play at window shapes from portrait to landscape: the pause button, the enemy counter
# and the ink bar (and the rest of the interface's main elements, as the layout reports them) lie
# inside the picture and none covers another.
for size in 540x960 1280x1024 900x700; do
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1920x1200x24" \
    "$quillon" --screenshot "$out/level_$size.png" --frames 240 --autoplay --accept-terms --window-size "$size" \
    --layout --data-dir "$out/data_$size" >"$out/layout_$size.txt"
  width=${size%x*}
  height=${size#*x}
  awk -v W="$width" -v H="$height" -v size="$size" '
    $1 == "layout" { n++; name[n] = $2; x[n] = $3; y[n] = $4; w[n] = $5; h[n] = $6; seen[$2] = 1 }
    END {
      bad = 0
      split("PauseButton EnemiesCounter DrawBar", needed, " ")
      for (k in needed) if (!(needed[k] in seen)) { print size ": " needed[k] " is not shown"; bad = 1 }
      for (i = 1; i <= n; i++) {
        if (x[i] < 0 || y[i] < 0 || x[i] + w[i] > W || y[i] + h[i] > H) { print size ": " name[i] " is outside the picture"; bad = 1 }
        for (j = i + 1; j <= n; j++)
          if (x[i] < x[j] + w[j] && x[j] < x[i] + w[i] && y[i] < y[j] + h[j] && y[j] < y[i] + h[i]) {
            print size ": " name[i] " overlaps " name[j]; bad = 1
          }
      }
      exit bad
    }' "$out/layout_$size.txt" >&2 || { cat "$out/layout_$size.txt" >&2; echo "run_screenshot: the layout at $size is broken" >&2; exit 1; }
done
# The same data folder (consent given, the day's reward taken): the skins popup over the start popup.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
SDL_AUDIODRIVER=dummy \
  xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$quillon" --screenshot "$out/skins.png" --frames 90 --data-dir "$out/data" --show-popup SkinsPopup
"$checker" --skins "$out/skins.png"
# A player's first start, on a fresh data folder: the boot scene with the consent popup.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
SDL_AUDIODRIVER=dummy \
  xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$quillon" --screenshot "$out/first_start.png" --frames 60 --data-dir "$out/first_start_data"
"$checker" --consent "$out/first_start.png"
# --accept-terms in a window stores the consent as the popup's Accept would: a later headless run on
# that folder is not stopped at the consent popup (exit code 3).
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
SDL_AUDIODRIVER=dummy \
  xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$quillon" --screenshot "$out/accepted.png" --frames 30 --accept-terms --data-dir "$out/accepted_data"
set +e
"$quillon" --headless --autoplay --levels 1 --data-dir "$out/accepted_data" >"$out/accepted.txt" 2>&1
code=$?
set -e
if [ "$code" -eq 3 ] || grep -q "LicensePopup" "$out/accepted.txt"; then
  cat "$out/accepted.txt" >&2
  echo "run_screenshot: --accept-terms in a window did not store the consent" >&2
  exit 1
fi
