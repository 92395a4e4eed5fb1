#!/usr/bin/env bash
# Builds the fuzz targets of the game's file readers (clang, libFuzzer, AddressSanitizer +
# UndefinedBehaviorSanitizer, both build options on) in build-fuzz/ and runs them.
#
#   bash tools/fuzz.sh                          every target for 60 seconds
#   bash tools/fuzz.sh --time 20 map ogg        those targets for 20 seconds each
#   bash tools/fuzz.sh --runs 10000000          every target for ten million executions
#   bash tools/fuzz.sh --runs 10000000 --time 600   ... or ten minutes each, whichever is first
#   --jobs N    targets run at once (default 4)     --list    the targets, one a line
#   --build     only build the targets
#   --fast      the targets built without the sanitizers (build-fuzz-fast/): several times the
#               executions per second, for long runs. Replay what they found under the
#               sanitizers afterwards: bash tools/fuzz.sh --runs 0
#
# Each target starts from the shipped content (the data files as content/ holds them, the
# sounds as the build renders them into build-fuzz/run/), the test fixtures and
# tests/fuzz/seeds/<target>/, and keeps what it finds in build-fuzz/corpus/<target>/. A crash,
# leak or failed check is written to build-fuzz/crashes/<target>/ and fails the script; replay
# one with build-fuzz/tests/fuzz/fuzz_<target> <file>. Each run's output is in
# build-fuzz/logs/<target>.log; one line per target sums it up.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$root/build-fuzz"   # seeds, corpus, crashes and logs, whichever build runs
build="$work"
sanitize=ON
suffix=""
targets_all=(settings controls volume physics powerups mapobjects levellist tips map menuscreen hud
             announcer particles records tutorial aigraph ogg)

time_s=60
time_given=""
runs=""
jobs=4
build_only=""
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) time_s="$2"; time_given=1; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --fast) build="$root/build-fuzz-fast"; sanitize=OFF; suffix="-fast"; shift ;;
    --list) printf '%s\n' "${targets_all[@]}"; exit 0 ;;
    --build) build_only=1; shift ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=("${targets_all[@]}")

# The XML files a target starts from: every shipped file (and test fixture) of its root element.
declare -A root_of=(
  [settings]='<settings' [controls]='<controls' [volume]='<settings' [physics]='<physic_defines'
  [powerups]='<power_ups' [mapobjects]='<mapobjects' [levellist]='<levels' [tips]='<game_tips'
  [map]='<map>' [menuscreen]='<menu_screen' [hud]='<hud' [announcer]='<announce'
  [particles]='<particles' [records]='<mode>' [tutorial]='<mode>' [aigraph]='<NodeList'
)

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQUORVEL_FUZZ=ON -DQUORVEL_FUZZ_SANITIZE="$sanitize" -DQUORVEL_TESTS=OFF \
  -DQUORVEL_COMPUTER_PLAYERS=ON -DQUORVEL_DEVELOPER=ON >/dev/null
cmake --build "$build" --parallel "$jobs" --target quorvel_fuzzers quorvel_content
[ -z "$build_only" ] || exit 0
mkdir -p "$work"

seed_target() {
  local target="$1" seeds="$work/seeds/$1"
  rm -rf "$seeds"
  mkdir -p "$seeds"
  if [ "$target" = ogg ]; then
    # The four smallest rendered sounds: whole files, headers and packets as the game meets them.
    find "$build/run/data" -name '*.ogg' -printf '%s %p\n' | sort -n | head -4 | cut -d' ' -f2- |
      while read -r f; do cp "$f" "$seeds/"; done
  else
    grep -rlZ --include='*.xml' --include='*.ain' -e "${root_of[$target]}" \
      "$root/content" "$root/tests/data" "$root/tests/fuzz/seeds" |
      while IFS= read -r -d '' f; do cp "$f" "$seeds/$(echo "${f#"$root"/}" | tr / _)"; done
  fi
  if [ -d "$root/tests/fuzz/seeds/$target" ]; then cp "$root/tests/fuzz/seeds/$target/"* "$seeds/"; fi
}

run_target() {
  local target="$1" log="$work/logs/$1$suffix.log"
  mkdir -p "$work/corpus/$target" "$work/crashes/$target"
  # A count of executions when given, still bounded by the time when that is given too.
  local limit=(-max_total_time="$time_s")
  [ -z "$runs" ] || limit=(-runs="$runs")
  [ -z "$runs" ] || [ -z "$time_given" ] || limit+=(-max_total_time="$time_s")
  # A small quarantine and no filling of new blocks keep the sanitizer's cost per input low
  # enough for millions of inputs; use-after-free within the last 16 MB freed is still caught.
  if ASAN_OPTIONS="max_malloc_fill_size=0:quarantine_size_mb=16:malloc_context_size=10" \
     UBSAN_OPTIONS="print_stacktrace=1" LSAN_OPTIONS="suppressions=$root/tests/fuzz/lsan.supp" \
     "$build/tests/fuzz/fuzz_$target" "${limit[@]}" -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 \
       -artifact_prefix="$work/crashes/$target/" "$work/corpus/$target" "$work/seeds/$target" \
       >"$log" 2>&1; then
    echo "fuzz $target: ok, $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log" | tail -1)," \
         "corpus $(ls "$work/corpus/$target" | wc -l) files"
  else
    echo "fuzz $target: FAILED, see $log and $work/crashes/$target/"
    grep -m3 -E 'ERROR|runtime error|deadly signal' "$log" || true
    return 1
  fi
}

mkdir -p "$work/logs"
for target in "${targets[@]}"; do
  [ -x "$build/tests/fuzz/fuzz_$target" ] || { echo "fuzz.sh: no target $target" >&2; exit 2; }
  seed_target "$target"
done
failed=0
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  run_target "$target" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
[ "$failed" -eq 0 ] && echo "fuzz: every target ran clean" || { echo "fuzz: failures above"; exit 1; }
