#!/usr/bin/env bash
# Rewrites the golden files under tests/data/ from the debug build's output:
# every test program runs with --hv-update-golden, which golden-file checks
# obey (tests/support/golden.h).  Review the diff before committing it.
#   tools/update-golden.sh [gtest filter]
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/debug
filter=${1:-*}
export HV_SOURCE_DATA="$PWD/data" HV_TEST_DATA="$PWD/tests/data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for exe in "$build"/tests/tests_*; do
  [ -x "$exe" ] || continue
  echo "=== $(basename "$exe")"
  log="$build/update-golden-$(basename "$exe").log"
  if ! "$exe" --hv-update-golden "--gtest_filter=$filter" >"$log" 2>&1 && ! grep -q "no test matched" "$log"; then
    echo "some tests failed: see $log"
  fi
done
git status --short tests/data
