#!/usr/bin/env bash
# The game tried as a player would, on the real program in a real X window, keyed by xdotool:
# the intro, the main menu, a quick match paused (by an Esc tap with no hold), resumed and played
# to its end, its post-match menu left by Esc, HOW TO PLAY and back by Esc, the options (players 3
# and 4 bound to free keys, as no game pad exists under Xvfb), the tutorial's first lesson, the
# versus path with four players on those keys, a Glimmerhaul and a Skarnvale run, the map editor
# by keys alone (an object placed, a spawn point moved, an object removed, the name typed, saved
# and checked), and back to the main menu and Quit with exit code 0. Every screen is waited for by
# pixel probes with a time limit; a screenshot of each is left in the output folder. At the end
# the game log must be empty: nothing this run does is a fault.
#
#   tools/playthrough_real_window.sh <run folder> <output folder>
#
# Runs in a copy of the run folder. Exits 77 (skipped) when xvfb-run, xdotool or ImageMagick is
# missing.
set -euo pipefail
tools_dir="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tools/real_window.sh
source "$(dirname "$0")/real_window.sh" "$0" "$@"

# A cell of the options' binding grid: column = player - 1, row = thrust, left, right, special.
grid_cell() { echo "$((255 + 180 * $1)),$((226 + 40 * $2)),$focused"; }

# After an end screen a key leads on to the post-match menu: the release of the flight keys,
# unless the screen came too recently to be dismissed yet; then Enter, again while the end screen
# (its probes given) still stands.
reach_post_match_menu() {
  local what=$1
  shift
  # Its buttons, and the host gone with his STOP sign (a bronze medal on a tally can look like a
  # focused button).
  local post_match=("382,340,$focused" "382,456,$idle" "noshare:690,515,100,60,FF4F4F,0.05") started=$SECONDS
  while [ $(( SECONDS - started )) -lt 20 ]; do
    sleep 1
    grab || continue
    probes_hold "${post_match[@]}" && break
    if probes_hold "$@"; then tap Return; fi
  done
  wait_screen "${what}_post_match_menu" 5 "${post_match[@]}"
}
# The post-match menu reached; MAIN MENU, two buttons down, leads back to the main menu.
post_match_to_main_menu() {
  local what=$1
  reach_post_match_menu "$@"
  tap Down Down
  wait_screen "${what}_post_match_main_menu" 10 "382,340,$idle" "382,456,$focused"
  tap Return
  # shellcheck disable=SC2046
  wait_screen "main_menu_after_$what" 20 $(main_menu_at 0)
}
# A puzzle run's tally: its title in amber at the top of the panel, the host's red STOP sign.
tally_probes=("share:160,172,280,40,FFC53D,0.05" "share:690,515,100,60,FF4F4F,0.2")

start_game
wait_screen intro 20 "${intro_probes[@]}"
# It stands a few seconds; then the main menu, with QUICK MATCH focused.
# shellcheck disable=SC2046
wait_screen main_menu 30 $(main_menu_at 0)

# --- A quick match played to its end: past the tip and the card, both ships thrust and turn
# (player 1 on Up and Right, player 2 on W and D), so they circle into the walls until one has
# lost its lives. The keys stay down until the end banner shows, its letters in amber in a strip
# nothing else colours so, or their release would dismiss it.
tap Return
wait_screen quick_match_tip 15 "$tip_probe"
tap space
wait_screen quick_match_card 20 "share:120,180,280,35,FFC53D,0.05"
tap space
wait_screen quick_match 15 "noshare:120,180,280,35,FFC53D,0.01" "$running_probe"
# Esc pauses into the pause menu, RESUME focused; Enter resumes. The Esc is a tap with no hold,
# its release in the same frame as its press.
tap_quick Escape
wait_screen quick_match_paused 10 "382,340,$focused" "382,456,$idle"
tap Return
wait_screen quick_match_resumed 10 "noshare:378,336,8,8,$focused,0.5"
xdotool keydown --window "$win" Up Right w d
wait_screen quick_match_decided 150 "$decided_probe"
xdotool keyup --window "$win" Up Right w d
reach_post_match_menu quick_match "$decided_probe"
# Esc leaves the post-match menu for the main menu, as its file says.
tap_quick Escape
# shellcheck disable=SC2046
wait_screen main_menu_after_quick_match 20 $(main_menu_at 0)

# --- HOW TO PLAY: the table of every player's controls, with nothing over it (the host's strip
# leaves with the main menu); Esc leads back.
tap Down Down Down
# shellcheck disable=SC2046
wait_screen main_menu_how_to_play 10 $(main_menu_at 3)
tap Return
# Its title and BACK focused; the table's right end, where the host would stand, shows its dark
# rows, and player 2's special cell the S bound to it.
wait_screen how_to_play 15 "share:440,118,140,30,FFC53D,0.1" "382,668,$focused" \
  "820,330,11151D" "820,519,11151D" "share:705,378,40,24,FFFFFF,0.025"
tap_quick Escape
# shellcheck disable=SC2046
wait_screen main_menu_after_how_to_play 15 $(main_menu_at 0)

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
wait_screen tutorial_tip 15 "$tip_probe"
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
versus_four_to_match
xdotool keydown --window "$win" i l
sleep 1.5
grab; keep versus_player3_flies
xdotool keyup --window "$win" i l
leave_match versus

# --- The puzzle modes, each a one-player run played to its end: SINGLE PLAYER, PUZZLE MODES, the
# mode's tile (<downs> below the first), the ship, past the tip and the card (a key once it asks);
# player 1 flies; the tally, the post-match menu, MAIN MENU.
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
  wait_screen "puzzle_tip_$name" 15 "$tip_probe"
  tap space
  # The mode's card, its name in amber; the run waits for a key, which its amber bar asks for
  # once the card has stood a while (keys before it are not taken).
  wait_screen "puzzle_card_$name" 20 "share:100,230,420,45,FFC53D,0.05" "share:120,528,360,6,ECB537,0.5"
  tap space
  wait_screen "puzzle_run_$name" 15 "noshare:100,230,420,45,FFC53D,0.01"
  xdotool keydown --window "$win" Up Right
  sleep 1.5
  grab; keep "puzzle_flight_$name"
  # Glimmerhaul's run lasts its minute whatever the ship does. In Skarnvale the ship keeps flying
  # into the walls until it has lost its one life; the keys stay down until the tally shows.
  if [ "$name" = glimmerhaul ]; then xdotool keyup --window "$win" Up Right; fi
  wait_screen "${name}_tally" 150 "${tally_probes[@]}"
  if [ "$name" = skarnvale ]; then xdotool keyup --window "$win" Up Right; fi
  post_match_to_main_menu "$name" "${tally_probes[@]}"
}
puzzle_run glimmerhaul 0
puzzle_run skarnvale 1

# --- The map editor by keys alone: the first map chosen; an object led by the arrows from the
# arena's centre and placed; the first ship spawn point moved; the fourth foreground object
# removed; the name erased and typed anew; SAVE MAP. The saved file then holds the new name and as
# many objects and spawn points as before, and passes the arena check. Esc leaves for the main
# menu. Editor buttons are a column at the right; the n-th's left edge shows its focus.
editor_button() { echo "734,$((110 + 58 * $1)),$2"; }
# While an edit mode runs the panel is away (the strip of the mode's keys lies at the bottom or the top).
editing_probes=("noshare:724,96,280,500,3B465E,0.5")
# Each key held down a moment, long enough for a frame to see it, but not for the arrows' glide.
press() {
  local key
  for key in "$@"; do
    xdotool keydown --window "$win" "$key"; sleep 0.06; xdotool keyup --window "$win" "$key"; sleep 0.1
  done
  sleep 0.15
}
hold() { xdotool keydown --window "$win" "$1"; sleep "$2"; xdotool keyup --window "$win" "$1"; sleep 0.25; }
map_file=maps/cavern.xml
spawns_before=$(grep -c '<spawn_point' "$map_file")
objects_before=$(grep -c '<fg_anim' "$map_file")
press Up Up Up
# shellcheck disable=SC2046
wait_screen main_menu_map_editor 10 $(main_menu_at 5)
press Return
wait_screen editor 15 "$(editor_button 0 "$focused")" "$(editor_button 1 "$idle")"
press Return
wait_screen editor_choose_map 15 "314,198,$focused"
press Return
wait_screen editor_map_loaded 15 "noshare:724,96,20,20,8A600F,0.5" "noshare:304,186,20,20,8A600F,0.5"
press Escape
wait_screen editor_with_map 10 "$(editor_button 0 "$focused")"
press Down Down
wait_screen editor_objects 10 "$(editor_button 2 "$focused")"
press Return
wait_screen editor_objects_menu 10 "$(editor_button 0 "$focused")" "$(editor_button 1 "$idle")"
press Down
wait_screen editor_objects_place_new 10 "$(editor_button 1 "$focused")"
press Return
wait_screen editor_placing_object 10 "${editing_probes[@]}"
press Next
hold Left 0.45
hold Up 0.35
press Left Left Up
wait_screen editor_object_led 5 "${editing_probes[@]}"
press Return
wait_screen editor_object_placed 5 "${editing_probes[@]}"
press Escape
wait_screen editor_after_placing 10 "$(editor_button 0 "$focused")"
press Down Down Down Down Down
wait_screen editor_ship_spawns 10 "$(editor_button 5 "$focused")" "$(editor_button 0 "$idle")"
press Return
wait_screen editor_spawn_menu 10 "$(editor_button 0 "$focused")" "$(editor_button 1 "$idle")"
press Return
wait_screen editor_spawn_selected 10 "${editing_probes[@]}"
press Left Left Left Up Up
press Return
wait_screen editor_after_spawns 10 "$(editor_button 0 "$focused")"
press Down Down
press Return
wait_screen editor_objects_again 10 "$(editor_button 0 "$focused")" "$(editor_button 1 "$idle")"
press Return
wait_screen editor_selecting_objects 10 "${editing_probes[@]}"
press Next Next Next
press Delete
press Escape
wait_screen editor_after_removing 10 "$(editor_button 0 "$focused")"
press Down
wait_screen editor_map_details 10 "$(editor_button 1 "$focused")"
press Return
# The details panel, APPLY focused; Down leads into the name's box, whose text turns blue.
wait_screen editor_details 10 "share:332,500,160,52,8A600F,0.05"
press Down
wait_screen editor_name_box 10 "share:320,318,380,36,1A4FD0,0.02"
for _ in $(seq 1 20); do press BackSpace; done
xdotool type --window "$win" --delay 80 "Deep Cavern 42"
sleep 0.5
wait_screen editor_typed_name 10 "share:320,318,380,36,1A4FD0,0.04"
press Return
press Escape
wait_screen editor_details_apply 10 "share:332,500,160,52,8A600F,0.05"
press Return
# APPLY leads back to the editor's main screen with MAP DETAILS focused.
wait_screen editor_after_details 10 "$(editor_button 1 "$focused")" "$(editor_button 0 "$idle")"
press Up Up Up
wait_screen editor_save_map 10 "$(editor_button 6 "$focused")" "$(editor_button 0 "$idle")"
press Return
saved=""
for _ in $(seq 1 50); do
  grep -q 'name="Deep Cavern 42"' "$map_file" && { saved=1; break; }
  sleep 0.2
done
[ -n "$saved" ] || fail "the saved map is not named Deep Cavern 42: $(grep '<name ' "$map_file")"
# SAVE MAP keeps its focus, and the hint well says the one line "Saved maps/cavern.xml" where the
# map's four lines of hint stood.
wait_screen editor_saved 10 "$(editor_button 6 "$focused")" "share:724,640,280,24,B7BCD1,0.04" \
  "noshare:724,670,280,60,B7BCD1,0.01"
[ "$(grep -c '<spawn_point' "$map_file")" -eq "$spawns_before" ] || fail "the saved map's spawn points changed in number"
[ "$(grep -c '<fg_anim' "$map_file")" -eq "$objects_before" ] || fail "one object placed and one removed, yet the count changed"
python3 "$tools_dir/check_arenas.py" --run "$work" || fail "the map saved by the editor fails the arena check"
press Escape
# shellcheck disable=SC2046
wait_screen main_menu_after_editor 15 $(main_menu_at 0)

# --- Quit: Up from QUICK MATCH is QUIT.
tap Up
# shellcheck disable=SC2046
wait_screen main_menu_quit 10 $(main_menu_at 7)
tap Return
expect_clean_exit

# The game log: nothing this run does is a fault, so it holds nothing.
if [ -s logs/GameLog.txt ]; then echo "game log:"; cat logs/GameLog.txt; fail "the game log is not empty"; fi
echo "playthrough passed in $SECONDS s"
