#!/usr/bin/env bash
# Starts each program that has been built on a copy of the shipped data and
# checks that it comes up and ends cleanly when asked to (HV_SMOKE_EXIT=1
# makes the title menu answer "Quit Game").
set -euo pipefail
cd "$(dirname "$0")/.."
for prog in hvarena hvarena-tty hvarena-gdi; do
  exe="$PWD/build/release-luajit/$prog"
  if [ ! -x "$exe" ]; then
    echo "smoke: $prog not built yet"
    continue
  fi
  work=$(mktemp -d)
  cp -r data/. "$work"/
  echo "=== smoke: $prog"
  (cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HV_SMOKE_EXIT=1 timeout 60 "$exe" "$work/user")
  rm -rf "$work"
done
