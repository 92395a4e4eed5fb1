# shellcheck shell=bash disable=SC2034
# What the scripts that drive the real program in a real X window share; sourced, never run:
#
#   source "$(dirname "$0")/real_window.sh" "$0" "$@"
#
# with the script's own arguments <run folder> <output folder>. Exits 77 (skipped) when
# xvfb-run, xdotool or ImageMagick is missing; otherwise runs the script again on an Xvfb display
# of its own, copies the run folder to a temporary one (so the first-run setting and the logs of
# the build's own run folder stay as they are) and works there. Screenshots and the failure
# capture are named after the script: road_*.png, playthrough_*.png, ...

rw_script=$1
run_dir="$(cd "$2" && pwd)"
out_dir="$(mkdir -p "$3" && cd "$3" && pwd)"
label=$(basename "$rw_script" .sh)
label=${label%_real_window}

for tool in xvfb-run xdotool import convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then echo "skipped: $tool is missing"; exit 77; fi
done
if [ -z "${QUORVEL_ON_XVFB:-}" ]; then
  exec env QUORVEL_ON_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$rw_script" "$run_dir" "$out_dir"
fi

work="$(mktemp -d)"
pid=""
win=""
rw_cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap rw_cleanup EXIT
cp -r "$run_dir/." "$work/"
cd "$work" || exit 1
rm -f logs/GameLog.txt

fail() {
  echo "$label failed: $*"
  import -window root "$out_dir/${label}_failed.png" 2>/dev/null || true
  [ -f logs/GameLog.txt ] && cat logs/GameLog.txt
  exit 1
}
# One key (or several, one after another) as a player taps it, into the game's window.
tap() { xdotool key --window "$win" --delay 60 "$@"; sleep 0.25; }
# A tap with no hold at all: its press and release arrive back to back, well inside one frame,
# as a quick tap does on a loaded machine. The game must still see both.
tap_quick() { xdotool key --window "$win" --delay 0 "$@"; sleep 0.25; }

# One capture of the screen; the probes read from it.
grab() { import -window root "$work/screen.png" 2>/dev/null; }
# The last capture kept as <name>.png beside the tests.
keep() { cp "$work/screen.png" "$out_dir/${label}_$1.png"; }
# The colour at (x, y) of the last capture, as RRGGBB.
pixel() { convert "$work/screen.png" -format "%[hex:p{$1,$2}]" info: 2>/dev/null | cut -c1-6; }
# Whether two RRGGBB colours are within a tolerance on every channel.
near() {
  local a=$1 b=$2 tol=${3:-40} i
  for i in 0 2 4; do
    local d=$(( 16#${a:i:2} - 16#${b:i:2} ))
    [ "${d#-}" -le "$tol" ] || return 1
  done
}
# The share (0..1) of a box's pixels near a colour, for text, which has no one pixel to trust.
share() {
  convert "$work/screen.png" -crop "${3}x${4}+${1}+${2}" +repage -fuzz 15% -fill white -opaque "#$5" \
    -fill black +opaque white -format '%[fx:mean]' info: 2>/dev/null || echo 0
}
# Whether every probe holds on the last capture: "x,y,RRGGBB" a pixel of about that colour,
# "share:x,y,w,h,RRGGBB,min" at least that share of the box in that colour, "noshare:..." less.
probes_hold() {
  local p x y c w h min
  for p in "$@"; do
    if [[ $p == share:* ]]; then
      IFS=, read -r x y w h c min <<<"${p#share:}"
      awk "BEGIN { exit !($(share "$x" "$y" "$w" "$h" "$c") >= $min) }" || return 1
    elif [[ $p == noshare:* ]]; then
      IFS=, read -r x y w h c min <<<"${p#noshare:}"
      awk "BEGIN { exit !($(share "$x" "$y" "$w" "$h" "$c") < $min) }" || return 1
    else
      IFS=, read -r x y c <<<"$p"
      near "$(pixel "$x" "$y")" "$c" || return 1
    fi
  done
}
# Waits up to <seconds> for every probe to hold, then keeps the capture as <name>.png. Screens
# are waited for, never slept for, so a loaded machine only makes a run slower.
wait_screen() {
  local name=$1 limit=$2
  shift 2
  local started=$SECONDS
  while [ $(( SECONDS - started )) -lt "$limit" ]; do
    grab || true
    if probes_hold "$@"; then
      keep "$name"
      echo "screen $name after $(( SECONDS - started )) s"
      return 0
    fi
    sleep 0.3
  done
  local p x y c report=""
  for p in "$@"; do
    if [[ $p == *share:* ]]; then report+=" $p;"; continue; fi
    IFS=, read -r x y c <<<"$p"; report+=" ($x,$y)=$(pixel "$x" "$y") want $c;"
  done
  fail "no $name within $limit s:$report"
}

# Probes shared by the scripts. A focused button shows its amber face at its left edge, an idle
# one its slate face.
focused=8A600F
idle=3B465E
# The main menu's buttons, top to bottom, and the focus on the n-th of them (0 = QUICK MATCH).
main_menu_at() { local other=$(( ($1 + 4) % 8 )); echo "180,$((240 + 58 * $1)),$focused 180,$((240 + 58 * other)),$idle"; }
# The intro: the title's amber letters in the middle of the screen.
intro_probes=("225,300,FFC53D" "400,300,FFC53D")
# The game tip's prompt for a key, which comes a moment after the tip; keys before it are lost.
tip_probe="share:350,600,330,24,B8841A,0.03"
# A match runs once the host has taken his GO! sign away; until then the start screen holds the
# match paused, and Esc does nothing.
running_probe="noshare:690,525,100,60,5FE07C,0.05"
# The end-of-match banner: its amber letters, at the top between the players' displays, in a
# strip nothing else colours so.
decided_probe="share:452,34,120,26,FFC53D,0.1"

# From the main menu with QUICK MATCH focused: VERSUS, TAG MATCH for four players, each taking
# the ship the cursor offers, the level offered, past the tip and the card to the running match.
versus_four_to_match() {
  tap Down Down
  # shellcheck disable=SC2046
  wait_screen main_menu_versus 10 $(main_menu_at 2)
  tap Return
  # The modes as tiles, the first (GLIMMERHAUL) framed in amber.
  wait_screen versus_modes 15 "204,220,FFC53D" "noshare:200,346,8,8,FFC53D,0.2"
  tap Down
  wait_screen versus_tag_match 10 "noshare:200,216,8,8,FFC53D,0.2" "204,350,FFC53D"
  tap Return
  wait_screen versus_players 15 "382,290,$focused"
  tap Down Down
  wait_screen versus_four_players 10 "382,290,$idle" "382,422,$focused"
  tap Return
  # The ship choice, its title in amber; one Enter a player, then the level picker comes up below.
  wait_screen versus_ships 15 "share:412,20,200,40,FFC53D,0.05" "noshare:342,700,340,60,F2F5FB,0.005"
  local _
  for _ in 1 2 3 4; do tap Return; sleep 0.3; done
  wait_screen versus_level 15 "share:342,700,340,60,F2F5FB,0.01"
  tap Return
  wait_screen versus_tip 15 "$tip_probe"
  tap space
  # The mode's card over the match, its name in amber; a key starts the match.
  wait_screen versus_card 20 "share:120,180,280,35,FFC53D,0.05"
  tap space
  wait_screen versus_match 15 "noshare:120,180,280,35,FFC53D,0.01" "$running_probe"
}

# From a running match: Esc pauses, MAIN MENU (below RESUME and OPTIONS, so Up) leaves for the
# main menu. Screenshots are named after <what>.
leave_match() {
  local what=$1
  tap Escape
  wait_screen "${what}_paused" 10 "382,340,$focused" "382,456,$idle"
  tap Up
  wait_screen "${what}_paused_main_menu" 10 "382,340,$idle" "382,456,$focused"
  tap Return
  wait_screen "main_menu_after_$what" 20 "share:200,200,100,40,FFC53D,0.05"
}

# Starts the program in the work folder on the Xvfb display; sets pid and win.
start_game() {
  env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ./quorvel &
  pid=$!
  local _
  for _ in $(seq 1 300); do
    win=$(xdotool search --name '^Quorvel$' 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || fail "no window appeared"
  xdotool windowfocus --sync "$win" 2>/dev/null || true
}

# After Quit: the program must end within ten seconds, with exit code 0.
expect_clean_exit() {
  local code=0 _
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end after Quit"
  wait "$pid" || code=$?
  pid=""
  echo "exit code: $code"
  [ "$code" -eq 0 ] || fail "exit code $code"
}
