#!/usr/bin/env bash
# Installs what is missing, then builds and tests every configuration: the shipped one, both
# build options on, AddressSanitizer + UndefinedBehaviorSanitizer, and ThreadSanitizer over the
# sound thread's tests; then the fuzz targets of the file readers, briefly. Exits non-zero on any
# failure.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/install-deps.sh"
jobs="$(nproc)"
unset DISPLAY


run_config() {
  local name="$1"; shift
  local dir="$root/build-tests/$name"
  echo "=== configuration: $name"
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" --parallel "$jobs"
  (cd "$dir" && ctest --output-on-failure --parallel "$jobs" --timeout 300)
}

run_config shipped -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_config options-on -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_COMPUTER_PLAYERS=ON -DQUORVEL_DEVELOPER=ON
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_config sanitize -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=ON -DQUORVEL_COMPUTER_PLAYERS=ON
# The sound thread is the program's one second thread: ThreadSanitizer builds the unit tests
# only and runs the sound tests, which drive that thread against the main one.
echo "=== configuration: tsan (sound tests)"
tsan_dir="$root/build-tests/tsan"
cmake -S "$root" -B "$tsan_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_TSAN=ON >/dev/null
cmake --build "$tsan_dir" --parallel "$jobs" --target quorvel_tests
(cd "$tsan_dir" && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --output-on-failure --parallel "$jobs" --timeout 300 -R '^Sound(Manager|Thread|Sdl)Test\.')
# Every reader of outside bytes (the data files, the AI-node graphs, the sounds) fuzzed for a short
# fixed time from the shipped content, under the sanitizers; tools/fuzz.sh runs them longer.
echo "=== fuzz targets (10 seconds each)"
bash "$root/tools/fuzz.sh" --time 10 --jobs "$jobs"
echo "all configurations passed"
