#!/usr/bin/env bash
# The real program without a display, in a copy of its run folder:
#  - nothing asked of SDL: SDL falls back to a driver that shows nothing, and the program must
#    say so on standard error and in the game log and end with code 1;
#  - SDL's offscreen driver asked for by name (as tests and CI do): the program runs, and a quit
#    request (SIGTERM, as closing the window) ends it with code 0 within a second, both once it
#    runs its frames and while it is still starting.
set -euo pipefail
run_dir="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$run_dir" "$work/run"
cd "$work/run"
rm -f logs/GameLog.txt

code=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout 20 ./quorvel 2> stderr.txt || code=$?
echo "without a display: exit code $code"
cat stderr.txt
[ "$code" -eq 1 ] || { echo "expected exit code 1"; exit 1; }
grep -q "Unable to create the game window" stderr.txt || { echo "nothing said on standard error"; exit 1; }
grep -q "Unable to create the game window" logs/GameLog.txt || { echo "nothing said in the game log"; exit 1; }
rm -f logs/GameLog.txt

# One start on the offscreen driver, the quit sent after $1 seconds, or once the game has settled
# into its frames when $1 is "settled"; the milliseconds from the quit to the end into ms.
quit_after() {
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./quorvel &
  pid=$!
  if [ "$1" = settled ]; then
    # Start-up keeps the main thread busy, a paced loop leaves it mostly idle, even with the
    # menus moving (under half a core over two half-second samples in a row). A loop that spins
    # takes a whole core and never settles.
    local settled=0 idle=0 before after _
    for _ in $(seq 1 40); do
      before=$(ticks); sleep 0.5; after=$(ticks)
      { [ "$before" = gone ] || [ "$after" = gone ]; } && break
      if [ $(( (after - before) * 4 )) -lt "$hz" ]; then idle=$((idle + 1)); else idle=0; fi
      if [ "$idle" -ge 2 ]; then settled=1; break; fi
    done
    kill -0 "$pid" 2>/dev/null || { wait "$pid" || true; echo "the offscreen driver asked for by name did not run"; exit 1; }
    [ "$settled" -eq 1 ] || { kill -KILL "$pid"; echo "the game never settled into its frames"; exit 1; }
  else
    sleep "$1"
  fi
  local start code=0
  start=$(date +%s%N)
  kill -TERM "$pid"
  wait "$pid" || code=$?
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  echo "offscreen driver, quit $1: exit code $code, ended ${ms} ms after the quit request"
  # A quit before SDL has set up its own handling ends the program by the signal itself.
  [ "$code" -eq 0 ] || { [ "$1" != settled ] && [ "$code" -eq 143 ]; } || exit 1
}
ticks() { awk '{print $14 + $15}' "/proc/$pid/task/$pid/stat" 2>/dev/null || echo gone; }
hz=$(getconf CLK_TCK)
# The game ends within a second, whenever the quit comes: running its frames, or still loading
# (the pictures still being decoded behind the first frame). A machine loaded by parallel builds
# gets two more tries; a game that waits on something (a thread, a backlog of frames) fails all.
for when in settled 0.3 0.6; do
  for try in 1 2 3; do
    quit_after "$when"
    [ "$ms" -le 1000 ] && break
    [ "$try" -lt 3 ] || { echo "took longer than a second to end"; exit 1; }
  done
done
if [ -s logs/GameLog.txt ]; then echo "game log not clean:"; cat logs/GameLog.txt; exit 1; fi
echo "no-display smoke test passed"
