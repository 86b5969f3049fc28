#!/usr/bin/env bash
# The README's pictures of the three programs: the play screen of the demo
# adventure at its start (the creator opened by "Start RPG Campaign", easy
# mode, the first gender, the portrait kept, the name "Ada", the road's
# introduction closed), taken with scripted keys (HV_SCRIPTED_KEYS) on a
# virtual X display and seeded with HV_RANDOM_SEED=1, so each run shows the
# same road.
#
#   bash tools/take-screenshots.sh          takes doc/<program>.png anew
#   bash tools/take-screenshots.sh --check  takes them into
#       build/screenshots/doc/ and fails when a picture the README names is
#       missing from doc/, is not one this script takes, or no longer
#       resembles the program's screen (picture_doc, limit below)
#
# Uses build/release-luajit (programs and picture_doc) and xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
# The largest mean difference per colour channel (0-255) between a
# committed picture and the program's screen, both shrunk to 1/16 of their
# width and height.  Two runs of one program do not differ at all; the
# title menu against the road differs by 46 in the graphical program and
# by 2.6 to 2.8 in the text programs, whose screens are mostly black.
limit_for() {
  if [ "$1" = hvarena ]; then echo 6; else echo 1; fi
}
build="$PWD/build/release-luajit"
tool="$build/tests/picture_doc"
check=0
if [ "${1:-}" = --check ]; then check=1; fi
for need in "$tool" "$build/hvarena" "$build/hvarena-tty" "$build/hvarena-gdi"; do
  if [ ! -x "$need" ]; then echo "take-screenshots: $need is not built" >&2; exit 1; fi
done
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "take-screenshots: needs xvfb-run" >&2
  exit 1
fi
export HV_RANDOM_SEED=1
programs=(hvarena hvarena-tty hvarena-gdi)

# The keys of each program's run; @SHOT@ is the screenshot's file.  The
# graphical creator ends with the portrait choice: its third line keeps
# the picture shown.  After the picture "Q" leaves the scene and up from
# "Start RPG Campaign" wraps to "Quit Game".
keys_for() {
  local portrait=""
  if [ "$1" = hvarena ]; then portrait="Down,Down,Return,"; fi
  echo "Return,Return,Return,Wait:500,${portrait}A,d,a,Return,Wait:1500,Escape,Wait:1000,Shot:@SHOT@,Q,Wait:500,Up,Return"
}

# take PROGRAM SHOT: one run of the program on a fresh copy of the data.
take() {
  local prog=$1 shot=$2 work keys
  work=$(mktemp -d)
  cp -r data/. "$work"/
  rm -f "$shot"
  keys=$(keys_for "$prog")
  (cd "$work" && SDL_AUDIODRIVER=dummy HV_SCRIPTED_KEYS="${keys//@SHOT@/$shot}" timeout 60 \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$build/$prog" "$work/user") >"$work/run.log" 2>&1 || {
    echo "take-screenshots: $prog failed:" >&2
    tail -5 "$work/run.log" >&2
    rm -rf "$work"
    exit 1
  }
  rm -rf "$work"
  if [ ! -s "$shot" ]; then echo "take-screenshots: $prog saved no screenshot" >&2; exit 1; fi
}

if [ "$check" -eq 0 ]; then
  mkdir -p doc build/screenshots/doc
  for prog in "${programs[@]}"; do
    take "$prog" "$PWD/build/screenshots/doc/$prog.png"
    cp "$PWD/build/screenshots/doc/$prog.png" "doc/$prog.png"
    echo "take-screenshots: doc/$prog.png"
  done
  exit 0
fi

mkdir -p build/screenshots/doc
failed=0
# Every picture of doc/ that the README names must be there and be one of
# the programs' pictures.
for named in $(grep -o 'doc/[A-Za-z0-9_-]*\.png' README.md | sort -u); do
  if [ ! -f "$named" ]; then echo "take-screenshots: README names $named, which is missing" >&2; failed=1; fi
  known=0
  for prog in "${programs[@]}"; do [ "$named" = "doc/$prog.png" ] && known=1; done
  if [ "$known" -eq 0 ]; then echo "take-screenshots: README names $named, which this script does not take" >&2; failed=1; fi
done
for prog in "${programs[@]}"; do
  grep -q "doc/$prog.png" README.md || { echo "take-screenshots: README shows no doc/$prog.png" >&2; failed=1; }
  [ -f "doc/$prog.png" ] || continue
  screen="$PWD/build/screenshots/doc/$prog.png"
  take "$prog" "$screen"
  if ! "$tool" "doc/$prog.png" "$screen" "$(limit_for "$prog")"; then
    echo "take-screenshots: doc/$prog.png no longer shows $prog's screen; take it anew (bash tools/take-screenshots.sh) and look at it" >&2
    failed=1
  fi
done
exit "$failed"
