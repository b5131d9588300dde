#!/usr/bin/env bash
# Sets up, builds with warnings as errors and the sanitizers, runs every test,
# a short benchmark run and a short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

cmake -S . -B build/check -DCMAKE_BUILD_TYPE=Debug -DQF_WERROR=ON -DQF_SANITIZE=ON >/dev/null
cmake --build build/check -j "$jobs"
ctest --test-dir build/check --output-on-failure -j "$jobs"

if compgen -G "bench/*.cpp" >/dev/null; then
  cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DQF_WERROR=ON >/dev/null
  cmake --build build/bench --target quillfen-bench -j "$jobs"
  build/bench/quillfen-bench --benchmark_min_time=0.01
fi

bash scripts/fuzz.sh
