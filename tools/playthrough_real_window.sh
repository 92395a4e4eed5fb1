#!/usr/bin/env bash
# The game tried as a player would, on the real program in a real X window, keyed by xdotool:
# the intro, the main menu, a quick match played to its end, the options (players 3 and 4 bound
# to free keys, as no game pad exists under Xvfb), the tutorial's first lesson, the versus path
# with four players on those keys, a Glimmerhaul and a Skarnvale run, the map editor (a spawn
# point placed and saved), and back to the main menu and Quit with exit code 0.
# Every screen is waited for by pixel probes with a time limit, not by fixed sleeps, so a
# loaded machine only makes the run slower; a screenshot of each is left in the output folder.
# At the end the game log must be empty: nothing this run does is a fault.
#
#   tools/playthrough_real_window.sh <run folder> <output folder>
#
# Runs in a copy of the run folder. Exits 77 (skipped) when xvfb-run, xdotool or ImageMagick is
# missing.
set -euo pipefail
run_dir="$(cd "$1" && pwd)"
out_dir="$(mkdir -p "$2" && cd "$2" && pwd)"

for tool in xvfb-run xdotool import convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then echo "skipped: $tool is missing"; exit 77; fi
done
if [ -z "${QUORVEL_PLAYTHROUGH_ON_XVFB:-}" ]; then
  exec env QUORVEL_PLAYTHROUGH_ON_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$run_dir" "$out_dir"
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

fail() {
  echo "playthrough failed: $*"
  import -window root "$out_dir/playthrough_failed.png" 2>/dev/null || true
  [ -f logs/GameLog.txt ] && cat logs/GameLog.txt
  exit 1
}
tap() { xdotool key --window "$win" --delay 60 "$@"; sleep 0.25; }

# One capture of the screen; the probes read from it.
grab() { import -window root "$work/screen.png" 2>/dev/null; }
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
# Waits up to <seconds> for every probe to hold, then leaves the capture as <name>.png.
wait_screen() {
  local name=$1 limit=$2
  shift 2
  local started=$SECONDS
  while [ $(( SECONDS - started )) -lt "$limit" ]; do
    grab || true
    if probes_hold "$@"; then
      cp "$work/screen.png" "$out_dir/playthrough_$name.png"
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

# Probes. A focused button shows its amber face at its left edge, an idle one its slate face.
focused=8A600F
idle=3B465E
# The main menu's buttons, top to bottom, and the focus on the n-th of them (0 = QUICK MATCH).
main_menu_at() { local n=$1 other=$(( ($1 + 4) % 8 )); echo "180,$((240 + 58 * n)),$focused 180,$((240 + 58 * other)),$idle"; }
# A cell of the options' binding grid: column = player - 1, row = thrust, left, right, special.
grid_cell() { echo "$((255 + 180 * $1)),$((226 + 48 * $2)),$focused"; }

env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ./quorvel &
pid=$!
win=""
for _ in $(seq 1 300); do
  win=$(xdotool search --name '^Quorvel$' 2>/dev/null | head -n1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || fail "no window appeared"
xdotool windowfocus --sync "$win" 2>/dev/null || true

# The intro: the title's amber letters in the middle of the screen.
wait_screen intro 20 "225,300,FFC53D" "400,300,FFC53D"
# It stands a few seconds; then the main menu, with QUICK MATCH focused.
# shellcheck disable=SC2046
wait_screen main_menu 30 $(main_menu_at 0)

# --- A quick match played to its end: past the tip and the card, both ships thrust and turn
# (player 1 on Up and Right, player 2 on W and D), so they circle into the walls until one has
# lost its lives. The keys stay down until the end banner shows, its letters in amber in a strip
# nothing else colours so, or their release would dismiss it.
tap Return
wait_screen quick_match_tip 15 "share:350,600,330,24,B8841A,0.03"
tap space
wait_screen quick_match_card 20 "share:120,180,280,35,FFC53D,0.05"
tap space
wait_screen quick_match 15 "noshare:120,180,280,35,FFC53D,0.01"
xdotool keydown --window "$win" Up Right w d
wait_screen quick_match_decided 150 "share:340,42,80,30,FFC53D,0.1"
xdotool keyup --window "$win" Up Right w d
# A key leads on to the post-match menu: the release of the flight keys, unless the board came
# too recently to be dismissed yet; then Enter, again while the board still stands.
post_match=("382,340,$focused" "382,456,$idle")
started=$SECONDS
while [ $(( SECONDS - started )) -lt 20 ]; do
  sleep 1
  grab || continue
  probes_hold "${post_match[@]}" && break
  if probes_hold "share:340,42,80,30,FFC53D,0.1"; then tap Return; fi
done
wait_screen post_match_menu 5 "${post_match[@]}"
tap Down Down
wait_screen post_match_main_menu 10 "382,340,$idle" "382,456,$focused"
tap Return
# shellcheck disable=SC2046
wait_screen main_menu_after_match 20 $(main_menu_at 0)

# --- The options: players 3 and 4 onto free keys (I J L K and T F H G), as no pad exists here.
tap Down Down Down Down
# shellcheck disable=SC2046
wait_screen main_menu_options 10 $(main_menu_at 4)
tap Return
wait_screen options 15 "80,110,$focused"
tap Return
wait_screen options_controls 10 "$(grid_cell 0 0)"
tap Right Right
# The grid is walked down player 3's column and up player 4's; each control takes its key.
bind() {
  local col=$1 row=$2 key=$3
  wait_screen "bind_p$((col + 1))_$row" 10 "$(grid_cell "$col" "$row")"
  tap Return
  tap "$key"
}
bind 2 0 i; tap Down
bind 2 1 j; tap Down
bind 2 2 l; tap Down
bind 2 3 k; tap Right
bind 3 3 g; tap Up
bind 3 2 h; tap Up
bind 3 1 f; tap Up
bind 3 0 t
wait_screen options_bound 10 "$(grid_cell 3 0)"
# Saved at once: the bindings file holds the new keys (DirectInput codes).
for want in 'P3_THRUST" button="23"' 'P3_ROTATE_LEFT" button="36"' 'P3_ROTATE_RIGHT" button="38"' \
            'P3_SPECIAL" button="37"' 'P4_THRUST" button="20"' 'P4_ROTATE_LEFT" button="33"' \
            'P4_ROTATE_RIGHT" button="35"' 'P4_SPECIAL" button="34"'; do
  grep -q "$want" data/players/player_controls.xml || fail "the bindings file lacks $want"
done
# Esc leaves the grid for CONTROLS, Esc again the options for the main menu.
tap Escape
wait_screen options_left_grid 10 "80,110,$focused"
tap Escape
# shellcheck disable=SC2046
wait_screen main_menu_again 15 $(main_menu_at 0)

# --- The tutorial's first lesson: SINGLE PLAYER, TUTORIAL, START, past the game tip to the
# lesson card; a key starts the lesson, player 1 thrusts a while; Esc pauses, MAIN MENU leaves.
tap Down
# shellcheck disable=SC2046
wait_screen main_menu_single 10 $(main_menu_at 1)
tap Return
wait_screen single_player 15 "382,264,$focused" "382,392,$idle"
tap Return
wait_screen tutorial_menu 15 "382,474,$focused" "382,538,$idle"
tap Return
# A game tip, one of many: known by its prompt for a key, which comes a moment after the tip;
# keys before it are not taken.
wait_screen tutorial_tip 15 "share:350,600,330,24,B8841A,0.03"
tap space
# The lesson card, its amber bar asking for a key once the card has come in.
wait_screen lesson_card 20 "share:80,550,400,14,C6A14A,0.5"
tap space
wait_screen lesson_running 10 "noshare:80,550,400,14,C6A14A,0.05" "share:490,640,40,40,7053B5,0.02"
# Up held: player 1's purple ship rises off its pad.
xdotool keydown --window "$win" Up
wait_screen lesson_thrust 10 "noshare:490,640,40,40,7053B5,0.01"
xdotool keyup --window "$win" Up
tap Escape
wait_screen lesson_paused 10 "395,371,$focused" "395,425,$idle"
tap Down
wait_screen lesson_paused_main_menu 10 "395,371,$idle" "395,425,$focused"
tap Return
wait_screen main_menu_after_lesson 20 "share:200,200,100,40,FFC53D,0.05"

# --- Versus: TAG MATCH for four players, each taking the ship the cursor offers, a level, the
# match under way; player 3 flies on the keys bound above. Esc pauses, MAIN MENU leaves.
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
for _ in 1 2 3 4; do tap Return; sleep 0.3; done
wait_screen versus_level 15 "share:342,700,340,60,F2F5FB,0.01"
tap Return
wait_screen versus_tip 15 "share:350,600,330,24,B8841A,0.03"
tap space
# The mode's card over the match, its name in amber; a key starts the match.
wait_screen versus_card 20 "share:120,180,280,35,FFC53D,0.05"
tap space
wait_screen versus_match 15 "noshare:120,180,280,35,FFC53D,0.01"
xdotool keydown --window "$win" i l
sleep 1.5
grab; cp "$work/screen.png" "$out_dir/playthrough_versus_player3_flies.png"
xdotool keyup --window "$win" i l
tap Escape
wait_screen versus_paused 10 "382,340,$focused" "382,456,$idle"
tap Up
wait_screen versus_paused_main_menu 10 "382,340,$idle" "382,456,$focused"
tap Return
wait_screen main_menu_after_versus 20 "share:200,200,100,40,FFC53D,0.05"

# --- The puzzle modes, each a one-player run: SINGLE PLAYER, PUZZLE MODES, the mode's tile
# (<downs> below the first), the ship, past the tip and the card; player 1 flies; Esc, MAIN MENU.
puzzle_run() {
  local name=$1 downs=$2
  tap Down
  # shellcheck disable=SC2046
  wait_screen "main_menu_single_$name" 10 $(main_menu_at 1)
  tap Return
  wait_screen "single_player_$name" 15 "382,264,$focused"
  tap Down
  wait_screen "single_player_puzzles_$name" 10 "382,264,$idle" "382,392,$focused"
  tap Return
  wait_screen "puzzle_modes_$name" 15 "204,220,FFC53D"
  if [ "$downs" -gt 0 ]; then
    tap Down
    wait_screen "puzzle_mode_$name" 10 "noshare:200,216,8,8,FFC53D,0.2" "204,350,FFC53D"
  fi
  tap Return
  wait_screen "puzzle_ship_$name" 15 "share:412,20,200,40,FFC53D,0.05"
  tap Return
  wait_screen "puzzle_tip_$name" 15 "share:350,600,330,24,B8841A,0.03"
  tap space
  wait_screen "puzzle_card_$name" 20 "share:100,230,420,45,FFC53D,0.05"
  tap space
  wait_screen "puzzle_run_$name" 15 "noshare:100,230,420,45,FFC53D,0.01"
  xdotool keydown --window "$win" Up Right
  sleep 1.5
  grab; cp "$work/screen.png" "$out_dir/playthrough_puzzle_flight_$name.png"
  xdotool keyup --window "$win" Up Right
  tap Escape
  wait_screen "puzzle_paused_$name" 10 "382,340,$focused" "382,456,$idle"
  tap Up
  wait_screen "puzzle_paused_main_menu_$name" 10 "382,340,$idle" "382,456,$focused"
  tap Return
  wait_screen "main_menu_after_$name" 20 "share:200,200,100,40,FFC53D,0.05"
}
puzzle_run glimmerhaul 0
puzzle_run skarnvale 1

# --- The map editor: the first map chosen, a ship spawn point placed at the marker, SAVE MAP;
# the map's file then holds one spawn point more. Esc leaves for the main menu.
# Editor buttons are a column at the right; the n-th's left edge shows its focus.
editor_button() { echo "734,$((110 + 58 * $1)),$2"; }
spawns_before=$(grep -c '<spawn_point' maps/cavern.xml)
tap Up Up Up
# shellcheck disable=SC2046
wait_screen main_menu_map_editor 10 $(main_menu_at 5)
tap Return
wait_screen editor 15 "$(editor_button 0 "$focused")" "$(editor_button 1 "$idle")"
tap Return
wait_screen editor_choose_map 15 "314,198,$focused"
tap Return
wait_screen editor_map_loaded 15 "noshare:724,96,20,20,8A600F,0.5" "noshare:304,186,20,20,8A600F,0.5"
tap Escape
wait_screen editor_with_map 10 "$(editor_button 0 "$focused")"
tap Down Down Down Down Down
wait_screen editor_ship_spawns 10 "$(editor_button 5 "$focused")" "$(editor_button 0 "$idle")"
tap Return
wait_screen editor_spawn_menu 10 "$(editor_button 0 "$focused")" "$(editor_button 1 "$idle")"
tap Down
wait_screen editor_place_new 10 "$(editor_button 0 "$idle")" "$(editor_button 1 "$focused")"
tap Return
wait_screen editor_placing 10 "noshare:724,150,20,20,8A600F,0.5"
tap Return
tap Escape
wait_screen editor_after_placing 10 "$(editor_button 0 "$focused")"
tap Up Up
wait_screen editor_save_map 10 "$(editor_button 7 "$focused")" "$(editor_button 0 "$idle")"
tap Return
saved=""
for _ in $(seq 1 50); do
  [ "$(grep -c '<spawn_point' maps/cavern.xml)" -eq $(( spawns_before + 1 )) ] && { saved=1; break; }
  sleep 0.2
done
[ -n "$saved" ] || fail "the saved map holds $(grep -c '<spawn_point' maps/cavern.xml) spawn points, not $(( spawns_before + 1 ))"
tap Escape
# shellcheck disable=SC2046
wait_screen main_menu_after_editor 15 $(main_menu_at 0)

# --- Quit: Up from QUICK MATCH is QUIT.
tap Up
# shellcheck disable=SC2046
wait_screen main_menu_quit 10 $(main_menu_at 7)
tap Return
code=0
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after Quit"
wait "$pid" || code=$?
pid=""
echo "exit code: $code"
[ "$code" -eq 0 ] || fail "exit code $code"

# The game log: nothing this run does is a fault, so it holds nothing.
if [ -s logs/GameLog.txt ]; then echo "game log:"; cat logs/GameLog.txt; fail "the game log is not empty"; fi
echo "playthrough passed in $SECONDS s"
