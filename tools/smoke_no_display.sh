#!/usr/bin/env bash
# The real program without a display, in a copy of its run folder:
#  - nothing asked of SDL: SDL falls back to a driver that shows nothing, and the program must
#    say so on standard error and in the game log and end with code 1;
#  - SDL's offscreen driver asked for by name (as tests and CI do): the program runs, and a quit
#    request (SIGTERM, as closing the window) ends it with code 0 at once.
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

env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./quorvel &
pid=$!
# The quit is sent once the game runs its frames: start-up keeps the main thread busy, a paced
# loop on a still screen leaves it idle (under a tenth of a core over two half-second samples in
# a row). A loop that spins never settles.
ticks() { awk '{print $14 + $15}' "/proc/$pid/task/$pid/stat" 2>/dev/null || echo gone; }
hz=$(getconf CLK_TCK)
settled=0
idle=0
for _ in $(seq 1 40); do
  before=$(ticks); sleep 0.5; after=$(ticks)
  { [ "$before" = gone ] || [ "$after" = gone ]; } && break
  if [ $(( (after - before) * 20 )) -lt "$hz" ]; then idle=$((idle + 1)); else idle=0; fi
  if [ "$idle" -ge 2 ]; then settled=1; break; fi
done
kill -0 "$pid" 2>/dev/null || { wait "$pid" || true; echo "the offscreen driver asked for by name did not run"; exit 1; }
[ "$settled" -eq 1 ] || { kill -KILL "$pid"; echo "the game never settled into its frames"; exit 1; }
start=$(date +%s%N)
kill -TERM "$pid"
code=0
wait "$pid" || code=$?
ms=$(( ($(date +%s%N) - start) / 1000000 ))
echo "offscreen driver asked for: exit code $code, ended ${ms} ms after the quit request"
[ "$code" -eq 0 ] || exit 1
# The game ends well within a second; the bound leaves room for a machine loaded by parallel
# builds, and still fails a game that has to work off a backlog of queued frames (many seconds).
[ "$ms" -le 3000 ] || { echo "took too long to end"; exit 1; }
if [ -s logs/GameLog.txt ]; then echo "game log not clean:"; cat logs/GameLog.txt; exit 1; fi
echo "no-display smoke test passed"
