#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time on
# its seed corpus.  A crash fails the run.  The targets share one budget
# (HV_FUZZ_TOTAL_SECONDS, about ten minutes) so CI time stays fixed as
# targets are added; HV_FUZZ_SECONDS sets a time per target instead.
set -euo pipefail
cd "$(dirname "$0")/.."
# Readers that build gears get the shipped kind defaults from the data folder.
export HV_SOURCE_DATA="$PWD/data"
if ! ls tests/fuzz/fuzz_*.cpp >/dev/null 2>&1; then
  echo "fuzz: no targets yet"
  exit 0
fi
targets=(tests/fuzz/fuzz_*.cpp)
TOTAL_SECONDS=${HV_FUZZ_TOTAL_SECONDS:-540}
SECONDS_PER_TARGET=${HV_FUZZ_SECONDS:-$((TOTAL_SECONDS / ${#targets[@]}))}
if ((SECONDS_PER_TARGET < 10)); then SECONDS_PER_TARGET=10; fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
# Each fuzzer's whole log is kept in build/fuzz/logs/; the sanitizers are
# built not to recover, so any report ends the fuzzer with a failure.
logs="$PWD/build/fuzz/logs"
mkdir -p "$logs"
failed=()
for src in "${targets[@]}"; do
  name=$(basename "$src" .cpp)
  corpus_seed="tests/fuzz/corpus/${name#fuzz_}"
  work=$(mktemp -d)
  if [ -d "$corpus_seed" ]; then cp -r "$corpus_seed"/. "$work"/; fi
  echo "=== fuzz: $name (${SECONDS_PER_TARGET}s)"
  log="$logs/$name.log"
  if (cd build/fuzz && ./tests/fuzz/"$name" -max_total_time="$SECONDS_PER_TARGET" -rss_limit_mb=2048 "$work" >"$log" 2>&1) &&
     ! grep -q -E "runtime error:|ERROR: (Address|Leak|Undefined)Sanitizer" "$log"; then
    tail -n 3 "$log"
  else
    echo "fuzz: $name FAILED; the end of its log ($log):"
    tail -n 40 "$log"
    failed+=("$name")
  fi
  rm -rf "$work"
done
if ((${#failed[@]})); then
  echo "fuzz: failed: ${failed[*]}"
  exit 1
fi
