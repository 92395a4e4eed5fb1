#!/usr/bin/env bash
# Installs what is missing, then builds and tests every configuration: the shipped one, both
# build options on, AddressSanitizer + UndefinedBehaviorSanitizer, and ThreadSanitizer over the
# tests that drive a second thread (the sound thread, the picture decoder); then the fuzz targets
# of the file readers, briefly. Exits non-zero on any failure. Prints the minutes each stage took.
#
# Made to fit a two-core machine: the content is rendered once and given to the other
# configurations; the optimised configurations are built without debug information (the same code,
# a third less time) and the test programs' own code at -O1 (the libraries they test as the game
# has them); the sanitizers with line tables only; the real-window playthrough, which mostly waits on
# the game's clock, plays while the next configuration builds at a lower priority; the unit tests
# are one ctest entry a suite (a program started once a test spent more time starting than testing
# under the sanitizers); the ThreadSanitizer build makes only its tests, and each configuration
# runs its longest tests first, by the times the one before it measured.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
unset DISPLAY

# --- The minutes of each stage, said as it ends and summed up at the end, failed or not.
stage_names=()
stage_minutes=()
stage_name=""
stage_began=0
minutes() { awk -v s="$1" 'BEGIN { printf "%.1f", s / 60 }'; }
end_stage() {
  [ -n "$stage_name" ] || return 0
  local took
  took=$(minutes $((SECONDS - stage_began)))
  echo "=== $stage_name: $took min"
  stage_names+=("$stage_name")
  stage_minutes+=("$took")
  stage_name=""
}
stage() {
  end_stage
  stage_name="$1"
  stage_began=$SECONDS
  echo "=== $1"
}
# A process and everything it started, children first.
kill_tree() {
  local child
  for child in $(pgrep -P "$1" || true); do kill_tree "$child"; done
  kill "$1" 2>/dev/null || true
}
playthrough=""
summary() {
  local code=$?
  # A stage that failed while the playthrough still played leaves nothing running behind it.
  [ -z "$playthrough" ] || kill_tree "$playthrough"
  end_stage
  echo "minutes per stage:"
  local i
  for i in "${!stage_names[@]}"; do printf '  %-40s %5s\n' "${stage_names[$i]}" "${stage_minutes[$i]}"; done
  printf '  %-40s %5s\n' "total" "$(minutes "$SECONDS")"
  exit "$code"
}
trap summary EXIT

stage "system packages"
bash "$root/tools/install-deps.sh"

# ctest starts the tests it knows to be long first when it has their times; a configuration
# without times of its own takes those of the one before (the tests are largely the same).
cost_data=Testing/Temporary/CTestCostData.txt
last_costs=""
run_ctest() {
  local dir="$1"; shift
  if [ -n "$last_costs" ] && [ ! -f "$dir/$cost_data" ]; then
    mkdir -p "$(dirname "$dir/$cost_data")"
    cp "$last_costs" "$dir/$cost_data"
  fi
  (cd "$dir" && $niced ctest --output-on-failure --parallel "$jobs" --timeout 300 "$@")
  [ -f "$dir/$cost_data" ] && last_costs="$dir/$cost_data"
  return 0
}

# What runs beside the playthrough runs at a lower priority, so the game it plays keeps its pace.
niced=""
build_config() {
  local name="$1"; shift
  local dir="$root/build-tests/$name"
  stage "$name: build"
  # The content is the same for every configuration: rendered by the first, copied to the rest.
  [ "$name" = shipped ] || bash "$root/tools/share_content.sh" "$root/build-tests/shipped" "$dir"
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  $niced cmake --build "$dir" --parallel "$jobs"
}
run_config() {
  local name="$1"; shift
  build_config "$name" "$@"
  stage "$name: tests"
  run_ctest "$root/build-tests/$name"
}
optimised=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG"
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" -DQUORVEL_TEST_CXX_FLAGS=-O1)

build_config shipped "${optimised[@]}"
stage "shipped: tests"
run_ctest "$root/build-tests/shipped" -E '^playthrough_real_window$'
playthrough_log="$root/build-tests/shipped/playthrough.log"
(cd "$root/build-tests/shipped" && ctest --output-on-failure --timeout 600 -R '^playthrough_real_window$') \
  >"$playthrough_log" 2>&1 &
playthrough=$!
niced="nice -n 15"
build_config options-on "${optimised[@]}" -DQUORVEL_COMPUTER_PLAYERS=ON -DQUORVEL_DEVELOPER=ON
# The options' tests wait for the playthrough: their real-time run (the sound's) has the machine to itself.
stage "shipped: playthrough, after the build"
playthrough_code=0
wait "$playthrough" || playthrough_code=$?
playthrough=""
cat "$playthrough_log"
[ "$playthrough_code" = 0 ] || { echo "the playthrough failed ($playthrough_code)"; exit 1; }
niced=""
stage "options-on: tests"
run_ctest "$root/build-tests/options-on"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_config sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 \
  -DQUORVEL_SANITIZE=ON -DQUORVEL_COMPUTER_PLAYERS=ON

# The program's second threads (the sound thread, the picture decoder): ThreadSanitizer builds
# the tests that drive them against the main thread, and nothing else.
stage "tsan: build"
tsan_dir="$root/build-tests/tsan"
cmake -S "$root" -B "$tsan_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
  -DQUORVEL_TSAN=ON >/dev/null
cmake --build "$tsan_dir" --parallel "$jobs" --target quorvel_thread_tests
stage "tsan: tests"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" run_ctest "$tsan_dir" -L '^threads$'

# Every reader of outside bytes (the data files, the AI-node graphs, the sounds) fuzzed for a short
# fixed time from the shipped content, under the sanitizers; tools/fuzz.sh runs them longer.
stage "fuzz: build"
bash "$root/tools/share_content.sh" "$root/build-tests/shipped" "$root/build-fuzz"
bash "$root/tools/fuzz.sh" --build --jobs "$jobs"
stage "fuzz: 10 s a target"
bash "$root/tools/fuzz.sh" --time 10 --jobs "$jobs"
end_stage
echo "all configurations passed"
