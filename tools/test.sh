#!/usr/bin/env bash
# Installs what is missing, then builds and tests every configuration: the shipped one, both
# build options on, and AddressSanitizer + UndefinedBehaviorSanitizer. Exits non-zero on any failure.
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
echo "all configurations passed"
