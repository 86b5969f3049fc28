#!/usr/bin/env bash
# Saves a map sample and a panel sample of the generated art from the
# graphics probe, then starts each program that has been built on a copy of
# the shipped data, drives its title menu to "Quit Game" with scripted keys (HV_SCRIPTED_KEYS)
# and checks that it ends with exit code 0.  The graphical program runs on a
# virtual X display when xvfb-run is there and leaves a screenshot of its
# title menu in build/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
shots="$PWD/build/screenshots"
mkdir -p "$shots"
probe="$PWD/build/release-luajit/tests/gfx/gfx_probe"
if [ -x "$probe" ]; then
  echo "=== smoke: art samples"
  if command -v xvfb-run >/dev/null 2>&1; then
    SDL_AUDIODRIVER=dummy timeout 60 xvfb-run -a "$probe" "$shots/probe.png" "$PWD/data" "$shots"
  else
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 "$probe" "$shots/probe.png" "$PWD/data" "$shots"
  fi
fi
for prog in hvarena hvarena-tty hvarena-gdi; do
  exe="$PWD/build/release-luajit/$prog"
  if [ ! -x "$exe" ]; then
    echo "smoke: $prog not built yet"
    continue
  fi
  work=$(mktemp -d)
  cp -r data/. "$work"/
  shot="$shots/$prog-title.png"
  rm -f "$shot"
  # Up from the first line wraps to "Quit Game"; the screenshot is taken
  # once the title menu has been drawn.
  keys="Up,Return"
  echo "=== smoke: $prog"
  if command -v xvfb-run >/dev/null 2>&1; then
    (cd "$work" && SDL_AUDIODRIVER=dummy HV_SCRIPTED_KEYS="$keys" HV_SCREENSHOT="$shot" timeout 60 xvfb-run -a "$exe" "$work/user")
  else
    (cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HV_SCRIPTED_KEYS="$keys" HV_SCREENSHOT="$shot" timeout 60 "$exe" "$work/user")
  fi
  if [ -f "$shot" ]; then echo "smoke: title menu screenshot saved in $shot"; fi
  rm -rf "$work"
done
