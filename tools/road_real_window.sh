#!/usr/bin/env bash
# The road a new player takes, on the real program in a real X window: the intro, the main menu,
# a quick match past its game tip and start screen, a pause and a resume, the match flown until
# it is decided, the score board, the post-match menu, back to the main menu and Quit. Keys come
# from xdotool; screenshots of the main menu, the tip, the running match and the score board are
# left in the output folder. Runs in a copy of the run folder, so the first-run setting and the
# logs of the build's own run folder stay as they are.
#
#   tools/road_real_window.sh <run folder> <output folder>
#
# Exits 77 (skipped) when xvfb-run, xdotool or ImageMagick's import is missing.
set -euo pipefail
run_dir="$(cd "$1" && pwd)"
out_dir="$(mkdir -p "$2" && cd "$2" && pwd)"

for tool in xvfb-run xdotool import; do
  if ! command -v "$tool" >/dev/null 2>&1; then echo "skipped: $tool is missing"; exit 77; fi
done
# Once on a display of its own.
if [ -z "${QUORVEL_ROAD_ON_XVFB:-}" ]; then
  exec env QUORVEL_ROAD_ON_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$run_dir" "$out_dir"
fi

work="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
cp -r "$run_dir/." "$work/"
cd "$work"
rm -f logs/GameLog.txt

fail() { echo "road failed: $*"; [ -f logs/GameLog.txt ] && cat logs/GameLog.txt; exit 1; }
shot() { import -window root "$out_dir/$1" 2>/dev/null || fail "no screenshot $1"; echo "screenshot: $out_dir/$1"; }
# One key as a player taps it, into the game's window.
tap() { xdotool key --window "$win" --delay 80 "$@"; sleep 0.3; }

env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ./quorvel &
pid=$!
win=""
for _ in $(seq 1 200); do
  win=$(xdotool search --name '^Quorvel$' 2>/dev/null | head -n1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || fail "no window appeared"
xdotool windowfocus --sync "$win" 2>/dev/null || true

# The intro stands three seconds, then the main menu slides in.
sleep 5
shot road_x11_main_menu.png

# Enter on the first button: the quick match, behind its game tip; its prompt after a second.
tap Return
sleep 2
shot road_x11_game_tip.png

# Any key: the start screen, then the match runs.
tap space
sleep 6
shot road_x11_match.png

# Esc pauses into the pause menu; Enter on its first button resumes.
tap Escape
sleep 1
tap Return
sleep 0.5

# Both ships thrust and turn, so they circle into the walls again and again until one has lost
# its lives: player 1 on Up and Right, player 2 on W and D. The keys stay down until the end
# screen shows, or their release would end it. The end screen is known by the yellow letters of
# its banner, which nothing else puts in that strip.
yellow_share() {
  import -window root -crop 80x30+340+42 "$work/banner.png" 2>/dev/null || { echo 0; return; }
  convert "$work/banner.png" -fuzz 12% -fill white -opaque "#ffc53d" -fill black +opaque white \
    -format '%[fx:mean]' info: 2>/dev/null || echo 0
}
xdotool keydown --window "$win" Up Right w d
decided=""
started=$(date +%s)
while [ $(( $(date +%s) - started )) -lt 110 ]; do
  sleep 1
  if awk "BEGIN { exit !($(yellow_share) > 0.1) }"; then decided=1; break; fi
done
sleep 2.5
shot road_x11_score_board.png
xdotool keyup --window "$win" Up Right w d
[ -n "$decided" ] || { shot road_x11_undecided.png; fail "no end screen within 110 s"; }
echo "match decided after $(( $(date +%s) - started )) s"

# A key leads on to the post-match menu: letting the flight keys go is that key, unless the
# board came too recently to be dismissed yet; then Enter. Down twice to the main menu, Enter;
# up to Quit, Enter.
sleep 1
if awk "BEGIN { exit !($(yellow_share) > 0.1) }"; then tap Return; sleep 1; fi
tap Down
tap Down
tap Return
sleep 1.5
tap Up
tap Return

code=0
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after Quit"
wait "$pid" || code=$?
pid=""
echo "exit code: $code"
[ "$code" -eq 0 ] || fail "exit code $code"
if [ -s logs/GameLog.txt ]; then echo "game log:"; cat logs/GameLog.txt; fi
echo "road passed"
