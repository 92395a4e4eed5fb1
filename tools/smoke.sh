#!/usr/bin/env bash
# Runs the real program in its run folder on the current X display, takes a screenshot, closes
# the window the way a player would (the close message a window manager's close button sends)
# and checks that the program ends within a second, with exit code 0 and a clean game log.
set -euo pipefail
run_dir="$1"; shot="$2"
here="$(cd "$(dirname "$0")" && pwd)"
cd "$run_dir"
rm -f logs/GameLog.txt

# One start, a screenshot when $1 names a file, one close; the milliseconds from the close
# message to the program's end into ms, its exit code into code.
start_and_close() {
  # The real X driver, whatever the test environment says; no sound card is needed.
  env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ./quorvel &
  local pid=$! win="" _
  for _ in $(seq 1 200); do
    win=$(xdotool search --name '^Quorvel$' 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && break
    sleep 0.1
  done
  if [ -z "$win" ]; then echo "no window appeared"; kill "$pid" 2>/dev/null; exit 1; fi
  sleep 1
  if [ -n "$1" ]; then
    geometry=$(xdotool getwindowgeometry "$win" | awk '/Geometry/ {print $2}')
    echo "window geometry: $geometry"
    import -window root "$1" 2>/dev/null || xwd -root -silent > "${1%.png}.xwd"
  fi
  local start
  start=$(python3 "$here/close_window.py" "$win")
  code=0
  wait "$pid" || code=$?
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  echo "closed: exit code $code, ended ${ms} ms after the close message"
}

start_and_close "$shot"
[ "$code" -eq 0 ] || exit 1
# Within a second; a machine loaded by parallel builds gets one more try.
if [ "$ms" -gt 1000 ]; then start_and_close ""; fi
[ "$code" -eq 0 ] || exit 1
[ "$ms" -le 1000 ] || { echo "took longer than a second to end"; exit 1; }
if [ -s logs/GameLog.txt ]; then echo "game log not clean:"; cat logs/GameLog.txt; exit 1; fi
echo "smoke test passed"
