#!/usr/bin/env bash
# Sets up, builds and starts the program; it may be run from any directory.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DQF_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build/release" --target quillfen-optimizer -j "$(nproc)"
exec "$root/build/release/quillfen-optimizer"
