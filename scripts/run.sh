#!/usr/bin/env bash
# Sets up, builds and starts the program from the repository's root.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQF_BENCHMARKS=OFF >/dev/null
cmake --build build/release --target quillfen-optimizer -j "$(nproc)"
exec build/release/quillfen-optimizer
