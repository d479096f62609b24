#!/bin/sh
# Replays and the window: a session the bot plays in a window (under a virtual X server) is recorded,
# then played back headless and in a window, and both agree with the recording to its last frame.
#   run_window_replay.sh QUILLON OUTPUT_DIR
# Exits 77 (skipped) when xvfb-run is not installed.
set -eu
quillon=$1
out=$2
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipping the window replay test"
  exit 77
fi
rm -rf "$out"
mkdir -p "$out"
fail() {
  echo "run_window_replay: $*" >&2
  exit 1
}
window() {  # window LOG ARGS...
  log=$1
  shift
  # The software GL driver keeps a few allocations to the end of the process (see run_screenshot.sh).
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$quillon" "$@" >"$out/$log" 2>&1 || { cat "$out/$log" >&2; fail "quillon $* failed"; }
}
window record.log --autoplay --accept-terms --frames 300 --data-dir "$out/data" --record "$out/window.qrp"
[ -s "$out/window.qrp" ] || fail "no replay file was written"
"$quillon" --headless --replay "$out/window.qrp" >"$out/headless.log" 2>&1 || { cat "$out/headless.log" >&2; fail "the headless replay of the window's recording did not agree"; }
grep -q "Replay: agrees with the recording: 300 frames" "$out/headless.log" || { cat "$out/headless.log" >&2; fail "no agreement line"; }
window replay.log --replay "$out/window.qrp"
grep -q "Replay: agrees with the recording: 300 frames" "$out/replay.log" || { cat "$out/replay.log" >&2; fail "the window's replay did not agree"; }
echo "run_window_replay: ok"
