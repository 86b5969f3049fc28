#!/usr/bin/env bash
# Runs the chip benchmarks of the release (Lua 5.3) and release-luajit
# builds and prints, per build, the chip battle against the AI battle, one
# default-chip decision against the same choice in C++ and one Mek_G call
# against an empty protected call; then the quotient of the two builds'
# decision ratios (release-luajit over release).
# Usage: tools/bench-chips.sh [--no-build]
set -euo pipefail
cd "$(dirname "$0")/.."
export HV_SOURCE_DATA="$PWD/data"
JOBS=${JOBS:-3}
declare -A RATIO
for preset in release release-luajit; do
  if [[ "${1:-}" != "--no-build" ]]; then
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$JOBS" --target chips_bench >/dev/null
  fi
  out=$(mktemp)
  "build/$preset/bench/chips_bench" --benchmark_format=json \
    --benchmark_filter='ChipBattle600|AIBattle600|DefaultChipDecision|DecisionInCpp|MekGCall|EmptyPcall' \
    >"$out" 2>/dev/null
  RATIO[$preset]=$(python3 - "$out" "$preset" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
b = {x["name"]: x for x in data["benchmarks"]}
def t(name): return b[name]["real_time"] * {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b[name]["time_unit"]]
chip, ai = t("BM_ChipBattle600"), t("BM_ReferenceAIBattle600")
dec, cpp = t("BM_DefaultChipDecision"), t("BM_ReferenceDecisionInCpp")
mekg, empty = t("BM_MekGCall"), t("BM_ReferenceEmptyPcall")
out = sys.stderr
print(f"{sys.argv[2]}:", file=out)
print(f"  chip battle  {600 / chip:10.0f} game s per wall s ({chip * 1e3:.1f} ms); "
      f"AI battle {600 / ai:.0f} ({ai * 1e3:.1f} ms); chip/AI wall time {chip / ai:.2f}", file=out)
print(f"  decision     {dec * 1e6:10.1f} us; in C++ {cpp * 1e6:.1f} us; ratio {dec / cpp:.2f}", file=out)
print(f"  Mek_G call   {mekg * 1e9:10.1f} ns; empty pcall {empty * 1e9:.1f} ns; ratio {mekg / empty:.2f}", file=out)
print(dec / cpp)
PY
)
  rm -f "$out"
done
python3 -c "import sys; r, j = float(sys.argv[1]), float(sys.argv[2]); print(f'decision ratio quotient (release-luajit / release): {j / r:.2f}')" \
  "${RATIO[release]}" "${RATIO[release-luajit]}"
