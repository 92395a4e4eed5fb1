#!/usr/bin/env bash
# What the real program costs, in a real X window under Xvfb, driven by xdotool: the time from
# its start to the first intro frame on the screen (best and median of five starts), the CPU it
# uses while the main menu stands and while four players fly a versus match, and its peak memory
# by the end of that match. Not a test: the figures depend on the machine and on what else runs.
#
#   tools/perf_real_window.sh <run folder> <output folder>
#
# Runs in a copy of the run folder, with players 3 and 4 on keys (I J L K, T F H G), as no game
# pad exists under Xvfb. Where Debian's jumpnbump is installed (a small SDL game of about our
# size), it is started five times on the same screen between our starts, measured the same way to
# its first frame (its title picture), and the ratio of the two medians is printed: ours should
# be at most 1.0.
set -euo pipefail
# shellcheck source=tools/real_window.sh
source "$(dirname "$0")/real_window.sh" "$0" "$@"

now() { date +%s.%N; }
# Seconds of CPU the program has used so far (user + system).
cpu_seconds() {
  awk -v hz="$(getconf CLK_TCK)" '{ print ($14 + $15) / hz }' "/proc/$pid/stat"
}
# The program's share of one core over <seconds>.
cpu_share() {
  local a b
  a=$(cpu_seconds); sleep "$1"; b=$(cpu_seconds)
  awk -v a="$a" -v b="$b" -v s="$1" 'BEGIN { printf "%.3f", (b - a) / s }'
}
mem_mb() { awk -v k="$1" '$1 == k":" { printf "%.1f", $2 / 1024 }' "/proc/$pid/status"; }
quit_from_main_menu() {
  tap Up
  # shellcheck disable=SC2046
  wait_screen quit 10 $(main_menu_at 7)
  tap Return
  expect_clean_exit
}

# --- Start-up: a poller that has opened the display first reads the root window's pixels every
# few milliseconds (Xlib through ctypes: a capture with ImageMagick takes a third of a second)
# from the moment each start is launched until its first frame shows: for us the intro's amber
# title, for the peer the first change of any point of a grid over the middle of the screen, where
# its title picture comes (it fades in: the first, still dark frame counts).
first_frame_poller() {
  python3 - "$1" "$2" <<'PY'
import ctypes, os, sys, time
folder, what = sys.argv[1], sys.argv[2]
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                        ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x.XGetImage.restype = ctypes.c_void_p
x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x.XGetPixel.restype = ctypes.c_ulong
x.XDestroyImage.argtypes = [ctypes.c_void_p]
display = x.XOpenDisplay(None)
root = x.XDefaultRootWindow(display)
def rgb(px, py):
    image = x.XGetImage(display, root, px, py, 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
    pixel = x.XGetPixel(image, 0, 0)
    x.XDestroyImage(image)
    return ((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF)
def amber(px, py):
    return all(abs(a - b) <= 40 for a, b in zip(rgb(px, py), (0xFF, 0xC5, 0x3D)))
grid = [(px, py) for px in range(320, 705, 32) for py in range(280, 481, 20)]
before = {p: rgb(*p) for p in grid}
def shown():
    if what == "ours":
        return all(amber(px, py) for px, py in ((225, 300), (400, 300)))
    return any(max(abs(a - b) for a, b in zip(rgb(*p), before[p])) > 24 for p in grid)
open(os.path.join(folder, "ready"), "w").close()
launched = os.path.join(folder, "launched")
while not os.path.exists(launched) or os.path.getsize(launched) == 0:
    time.sleep(0.001)
started = float(open(launched).read())
while time.time() - started < 20:
    if shown():
        print("%.3f" % (time.time() - started))
        sys.exit(0)
    time.sleep(0.005)
sys.exit(1)
PY
}
# Seconds from launch to the first frame, into seen: $1 ours or peer, $2 the probe folder; the
# program is launched by the command that follows (in this shell, which keeps its process).
time_first_frame() {
  local what=$1 probe=$2 poller _
  shift 2
  mkdir -p "$probe"
  first_frame_poller "$probe" "$what" >"$probe/seen" &
  poller=$!
  for _ in $(seq 1 100); do [ -e "$probe/ready" ] && break; sleep 0.05; done
  now >"$probe/launched"
  "$@"
  wait "$poller" || return 1
  seen=$(cat "$probe/seen")
}
peer=$(command -v jumpnbump || ls /usr/games/jumpnbump 2>/dev/null || true)
peer_pid=""
start_peer() {
  env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$peer" >"$work/peer.log" 2>&1 &
  peer_pid=$!
}
stop_peer() {
  kill -TERM "$peer_pid" 2>/dev/null || true
  wait "$peer_pid" 2>/dev/null || true
  # Its window gone before our next start draws.
  for _ in $(seq 1 50); do
    [ -z "$(xdotool search --pid "$peer_pid" 2>/dev/null)" ] && break
    sleep 0.1
  done
}
median() { printf '%s\n' "$@" | sort -n | sed -n 3p; }
startups=()
peer_startups=()
# The two take turns, the peer first each time, so both meet the machine alike.
for run in 1 2 3 4 5; do
  if [ -n "$peer" ]; then
    time_first_frame peer "$work/peer$run" start_peer || { stop_peer; fail "no peer frame within 20 s"; }
    echo "peer start $run: first frame after $seen s"
    peer_startups+=("$seen")
    stop_peer
  fi
  time_first_frame ours "$work/probe$run" start_game || fail "no intro within 20 s"
  echo "start $run: first intro frame after $seen s"
  startups+=("$seen")
  # shellcheck disable=SC2046
  wait_screen main_menu 30 $(main_menu_at 0)
  if [ "$run" -lt 5 ]; then quit_from_main_menu; fi
done
sorted=$(printf '%s\n' "${startups[@]}" | sort -n)
echo "start-up to the first intro frame: best $(echo "$sorted" | head -n1) s, median $(median "${startups[@]}") s"
if [ -n "$peer" ]; then
  ours_median=$(median "${startups[@]}")
  peer_median=$(median "${peer_startups[@]}")
  echo "peer (jumpnbump) to its first frame: median $peer_median s;" \
       "ours / peer: $(awk -v a="$ours_median" -v b="$peer_median" 'BEGIN { printf "%.2f", a / b }')"
else
  echo "peer: jumpnbump is not installed (apt-get install jumpnbump), no ratio"
fi
# --- The main menu standing.
sleep 2
echo "CPU on the main menu: $(cpu_share 10) core (10 s)"

# --- Four players: Esc to the main menu, players 3 and 4 onto keys in the copied bindings, a
# fresh start, VERSUS, TAG MATCH, four players, four ships, the first level. A fresh run folder
# has only the shipped bindings: the player's file starts as their copy.
quit_from_main_menu
[ -f data/players/player_controls.xml ] || cp data/players/shipped/player_controls.xml data/players/player_controls.xml
sed -i -E \
  -e 's/"P3_THRUST" button="[0-9]+" device_number="[0-9]+" input_device="2"/"P3_THRUST" button="23" device_number="0" input_device="0"/' \
  -e 's/"P3_ROTATE_LEFT" button="[0-9]+" device_number="[0-9]+" input_device="2" value="-1"/"P3_ROTATE_LEFT" button="36" device_number="0" input_device="0" value="0"/' \
  -e 's/"P3_ROTATE_RIGHT" button="[0-9]+" device_number="[0-9]+" input_device="2" value="1"/"P3_ROTATE_RIGHT" button="38" device_number="0" input_device="0" value="0"/' \
  -e 's/"P3_SPECIAL" button="[0-9]+" device_number="[0-9]+" input_device="2"/"P3_SPECIAL" button="37" device_number="0" input_device="0"/' \
  -e 's/"P4_THRUST" button="[0-9]+" device_number="[0-9]+" input_device="2"/"P4_THRUST" button="20" device_number="0" input_device="0"/' \
  -e 's/"P4_ROTATE_LEFT" button="[0-9]+" device_number="[0-9]+" input_device="2" value="-1"/"P4_ROTATE_LEFT" button="33" device_number="0" input_device="0" value="0"/' \
  -e 's/"P4_ROTATE_RIGHT" button="[0-9]+" device_number="[0-9]+" input_device="2" value="1"/"P4_ROTATE_RIGHT" button="35" device_number="0" input_device="0" value="0"/' \
  -e 's/"P4_SPECIAL" button="[0-9]+" device_number="[0-9]+" input_device="2"/"P4_SPECIAL" button="34" device_number="0" input_device="0"/' \
  data/players/player_controls.xml
[ "$(grep -c 'input_device="2"' data/players/player_controls.xml)" -eq 0 ] || fail "players 3 and 4 are still on pads"
start_game
# shellcheck disable=SC2046
wait_screen main_menu_for_versus 30 $(main_menu_at 0)
versus_four_to_match
echo "memory as the match starts: $(mem_mb VmRSS) MB resident, peak $(mem_mb VmHWM) MB"
# Every player thrusts and turns: four ships circling, bumping walls, exhaust and explosions.
xdotool keydown --window "$win" Up Right w d i l t h
echo "CPU during the four-player match: $(cpu_share 10) core (10 s)"
sleep 5
grab; keep versus_four_flying
xdotool keyup --window "$win" Up Right w d i l t h
echo "peak memory by the end of the four-player match: $(mem_mb VmHWM) MB (resident now $(mem_mb VmRSS) MB)"
leave_match versus
quit_from_main_menu
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
