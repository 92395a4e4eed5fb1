#!/usr/bin/env bash
# Runs the real program in its run folder on the current X display, takes a screenshot, closes
# the window the way a player would and checks the exit code and the game log.
set -euo pipefail
run_dir="$1"; shot="$2"
cd "$run_dir"
rm -f logs/GameLog.txt
# The real X driver, whatever the test environment says; no sound card is needed.
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ./quorvel &
pid=$!
for _ in $(seq 1 200); do
  win=$(xdotool search --name '^Quorvel$' 2>/dev/null | head -n1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
if [ -z "${win:-}" ]; then echo "no window appeared"; kill "$pid" 2>/dev/null; exit 1; fi
sleep 1
geometry=$(xdotool getwindowgeometry "$win" | awk '/Geometry/ {print $2}')
echo "window geometry: $geometry"
import -window root "$shot" 2>/dev/null || xwd -root -silent > "${shot%.png}.xwd"
# Without a window manager there is no close button; SIGTERM reaches the game as the same quit
# message that closing the window sends.
kill -TERM "$pid"
code=0
wait "$pid" || code=$?
echo "exit code: $code"
[ "$code" -eq 0 ] || exit 1
if [ -s logs/GameLog.txt ]; then echo "game log not clean:"; cat logs/GameLog.txt; exit 1; fi
echo "smoke test passed"
