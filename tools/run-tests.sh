#!/usr/bin/env bash
# Installs what is missing, builds the debug (sanitizers) and release-luajit
# presets, runs every test under both, runs each benchmark program of
# release-luajit once briefly (its cases in random order), runs each fuzz
# target briefly and starts each program that exists on the shipped data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

JOBS=$(nproc)
for preset in debug release-luajit; do
  echo "=== build: $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$JOBS"
  echo "=== test: $preset"
  ctest --preset "$preset" -j "$JOBS"
done

echo "=== benchmarks: release-luajit (short run)"
bash tools/run-benchmarks.sh build/release-luajit

bash tools/run-fuzzers.sh
bash tools/smoke-programs.sh
