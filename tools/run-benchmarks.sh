#!/usr/bin/env bash
# Runs every benchmark program of a build once, briefly, with its
# repetitions interleaved in random order and from a fresh temporary working
# folder, so that a case which relies on what another case left behind, or
# on the folder it was started from, fails here. A program fails on a
# non-zero exit, on a case that reports an error, or when it runs longer
# than HV_BENCH_TIMEOUT seconds (default 300: the program benchmark alone
# takes about two minutes).
# Usage: tools/run-benchmarks.sh [build folder] (default build/release-luajit)
# HV_BENCH_REPETITIONS (default 2) and HV_BENCH_MIN_TIME (seconds per case,
# default 0.01) change the run's length.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(realpath "${1:-build/release-luajit}")
REPETITIONS=${HV_BENCH_REPETITIONS:-2}
MIN_TIME=${HV_BENCH_MIN_TIME:-0.01}
TIMEOUT=${HV_BENCH_TIMEOUT:-300}
# The programs find the shipped data themselves; a window opens on SDL's
# dummy drivers.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The programs' own temporary files go below the run's folder too.
mkdir "$work/tmp"
export TMPDIR="$work/tmp"
shopt -s nullglob
programs=("$BUILD"/bench/*_bench)
if [[ ${#programs[@]} -eq 0 ]]; then
  echo "bench: no benchmark programs in $BUILD/bench" >&2
  exit 1
fi
failed=0
for program in "${programs[@]}"; do
  name=$(basename "$program")
  mkdir "$work/$name"
  start=$SECONDS
  status=0
  (cd "$work/$name" && timeout "$TIMEOUT" "$program" --benchmark_repetitions="$REPETITIONS" \
      --benchmark_enable_random_interleaving=true --benchmark_min_time="$MIN_TIME" \
      >"$work/$name.out" 2>"$work/$name.err") || status=$?
  if [[ $status -eq 124 ]]; then
    result="timed out after $TIMEOUT s"
  elif [[ $status -ne 0 ]]; then
    result="exit status $status"
  elif grep -q "ERROR OCCURRED" "$work/$name.out"; then
    result="a case reported an error"
  else
    result="ok"
  fi
  echo "bench: $name: $result ($((SECONDS - start)) s)"
  if [[ $result != ok ]]; then
    failed=1
    grep "ERROR OCCURRED" "$work/$name.out" >&2 || true
    tail -n 20 "$work/$name.err" >&2
  fi
done
echo "bench: ${#programs[@]} programs in $SECONDS s"
exit $failed
