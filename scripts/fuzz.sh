#!/usr/bin/env bash
# Builds the fuzz targets with clang and the sanitizers and gives each a short
# bounded run (FUZZ_SECONDS each, 30 by default), all four at once. Fails when
# one finds a fault: the input that shows it is kept in build/fuzz/artifacts/,
# to become a regular test case.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
seconds=${FUZZ_SECONDS:-30}
targets=(config_parse ghc_outcome key_decoder utf8)

cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DQF_SANITIZE=ON -DQF_FUZZ=ON -DQF_BENCHMARKS=OFF >/dev/null
cmake --build build/fuzz --target fuzz -j "$(nproc)"

mkdir -p build/fuzz/artifacts
pids=()
for t in "${targets[@]}"; do
  # New inputs go to the first directory; the seeds in the repository stay as they are.
  mkdir -p "build/fuzz/corpus/$t"
  build/fuzz/"$t"-fuzz -max_total_time="$seconds" -timeout=20 \
      -artifact_prefix="build/fuzz/artifacts/$t-" "build/fuzz/corpus/$t" "tests/Fuzz/corpus/$t" \
      >"build/fuzz/$t.log" 2>&1 </dev/null &
  pids+=("$!")
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz $t: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "build/fuzz/$t.log")"
  else
    echo "fuzz $t: FAILED (log build/fuzz/$t.log)"
    tail -n 60 "build/fuzz/$t.log"
    failed=1
  fi
done
exit "$failed"
