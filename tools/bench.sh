#!/usr/bin/env bash
# Builds the benchmarks in a folder of their own, build-bench/ (Release, the computer players'
# build so that the AI-node graph benchmark is there too, no tests), and runs them; build/ stays
# the play folder and build-tests/ the test configurations, so none switches another's options.
#
#   bash tools/bench.sh                      every benchmark
#   bash tools/bench.sh physics particle     those (render, physics, particle, ai)
#   bash tools/bench.sh render -- --benchmark_filter=Frame   options after -- go to each program
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-bench"
names=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do names+=("$1"); shift; done
[ $# -eq 0 ] || shift
[ ${#names[@]} -gt 0 ] || names=(render physics particle ai)

bash "$root/tools/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BENCH=ON -DQUORVEL_TESTS=OFF \
  -DQUORVEL_COMPUTER_PLAYERS=ON >/dev/null
cmake --build "$build" --parallel

declare -A program=([render]=quorvel_bench [physics]=quorvel_physics_bench
                    [particle]=quorvel_particle_bench [ai]=quorvel_ai_bench)
cd "$build"
for name in "${names[@]}"; do
  [ -n "${program[$name]:-}" ] || { echo "bench.sh: no benchmark $name" >&2; exit 2; }
  echo "=== $name"
  "./bench/${program[$name]}" "$@"
done
