#!/usr/bin/env bash
# Saves a map sample of the generated art from the graphics probe, then
# starts each program that has been built on a copy of the shipped data,
# drives its title menu to "Quit Game" with scripted keys (HV_SCRIPTED_KEYS)
# and checks that it ends with exit code 0.  The graphical program runs on a
# virtual X display when xvfb-run is there and leaves a screenshot of its
# title menu in build/screenshots/.  The information panels draw their
# picture there (panels.png); each program is left idle at its title menu
# for 5 s (a "Wait:5000" step) and the share of one core that adds is
# printed; last, the README's pictures are checked against the programs.
set -euo pipefail
cd "$(dirname "$0")/.."
shots="$PWD/build/screenshots"
# Every program run draws the same random numbers, so each run is repeatable.
export HV_RANDOM_SEED=1
# A virtual screen of true colour, large enough for every window.
XVFB_ARGS=(-a -s "-screen 0 1280x1024x24")
# on_display SECONDS COMMAND...: runs the command on that screen when
# xvfb-run is there, else on SDL's dummy video driver; sound is always off,
# and the command is stopped after SECONDS.
on_display() {
  local seconds=$1
  shift
  if command -v xvfb-run >/dev/null 2>&1; then
    SDL_AUDIODRIVER=dummy timeout "$seconds" xvfb-run "${XVFB_ARGS[@]}" "$@"
  else
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout "$seconds" "$@"
  fi
}
mkdir -p "$shots"
# can_run PROGRAM WHAT: the program is built and, for the GDI program, which
# needs an X display, xvfb-run is there; otherwise says why WHAT is skipped.
can_run() {
  [ -x "$PWD/build/release-luajit/$1" ] || return 1
  if [ "$1" = hvarena-gdi ] && ! command -v xvfb-run >/dev/null 2>&1; then
    echo "smoke: $1 $2 needs xvfb-run"
    return 1
  fi
}
# need_shot FILE WHAT: the run named the screenshot, so it must be there.
need_shot() {
  if [ ! -s "$1" ]; then
    echo "smoke: no screenshot of $2 ($1)" >&2
    exit 1
  fi
  echo "smoke: $2 screenshot saved in $1"
}
# smoke_run NAME PROGRAM SAVE KEYS LOGLINE [REFUSAL]: one run of the program on
# a fresh copy of the data, its screenshot kept as
# build/screenshots/<program>-<name>.png (@SHOT@ in KEYS names it).  SAVE is a
# save file copied into the user folder first (or "-"), LOGLINE a line the
# log must hold (or "-").  The run must end through the title menu's "Quit
# Game" with exit code 0 within its time, log no ERROR line (but the ones
# starting with REFUSAL, when the run is meant to meet a damaged file) and
# leave its picture; it runs once, and its first failure fails the smoke run.
smoke_run() {
  local name=$1 prog=$2 save=$3 keys=$4 want=$5 refusal=${6:-}
  local exe="$PWD/build/release-luajit/$prog" shot="$shots/$prog-$name.png"
  local work code failed=""
  work=$(mktemp -d)
  cp -r data/. "$work"/
  mkdir -p "$work/user/SaveGame"
  if [ "$save" != - ]; then cp "$save" "$work/user/SaveGame/"; fi
  rm -f "$shot"
  set +e
  (cd "$work" && HV_SCRIPTED_KEYS="${keys//@SHOT@/$shot}" on_display 60 "$exe" "$work/user") >"$work/run.log" 2>&1
  code=$?
  set -e
  if [ "$code" -ne 0 ]; then failed="exit code $code (124: the 60 s ran out)"; fi
  local errors
  errors=$(grep "ERROR:" "$work/run.log" | { if [ -n "$refusal" ]; then grep -vF "$refusal"; else cat; fi; } || true)
  if [ -z "$failed" ] && [ -n "$errors" ]; then failed="an ERROR line: $(head -n1 <<<"$errors")"; fi
  if [ -z "$failed" ] && [ ! -f "$shot" ]; then failed="no screenshot"; fi
  if [ -z "$failed" ] && [ "$want" != - ] && ! grep -qF "$want" "$work/run.log"; then failed="no line \"$want\" in the log"; fi
  rm -rf "$work"
  if [ -n "$failed" ]; then
    echo "smoke: $prog $name failed: $failed" >&2
    exit 1
  fi
  echo "smoke: $prog $name screenshot saved in $shot"
}
probe="$PWD/build/release-luajit/tests/gfx/gfx_probe"
if [ -x "$probe" ]; then
  echo "=== smoke: art sample"
  on_display 60 "$probe" "$shots/probe.png" "$PWD/data" "$shots"
  need_shot "$shots/probe.png" "the art sample"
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
  (cd "$work" && HV_SCRIPTED_KEYS="$keys" HV_SCREENSHOT="$shot" on_display 60 "$exe" "$work/user")
  need_shot "$shot" "$prog's title menu"
  rm -rf "$work"
done

# The character creator of each program, from the title menu: its first
# two steps and its name prompt are pictured (creator-mode, creator-gender,
# creator-name), a character with a blank in its name is made, and the
# program quits through "Quit Game" ("3" is the page-down key, which stops
# on the last line wherever the title menu kept its place).  The exit code
# must be 0 and the character file must be there.
for prog in hvarena hvarena-tty hvarena-gdi; do
  can_run "$prog" "creator run" || continue
  exe="$PWD/build/release-luajit/$prog"
  work=$(mktemp -d)
  cp -r data/. "$work"/
  for s in mode gender name; do rm -f "$shots/$prog-creator-$s.png"; done
  keys="Down,Down,Down,Down,Return,Shot:$shots/$prog-creator-mode.png,Return"
  keys="$keys,Shot:$shots/$prog-creator-gender.png,Down,Return"
  # The graphical creator ends with the portrait choice: its third line
  # keeps the picture shown.
  if [ "$prog" = hvarena ]; then keys="$keys,Down,Down,Return"; fi
  keys="$keys,Shot:$shots/$prog-creator-name.png,A,d,a,Space,V,a,l,e,Return,3,3,Return"
  echo "=== smoke: $prog character creator"
  (cd "$work" && HV_SCRIPTED_KEYS="$keys" on_display 60 "$exe" "$work/user")
  if [ ! -f "$work/user/SaveGame/CHAAda%20Vale.txt" ]; then
    echo "smoke: $prog made no character file" >&2
    exit 1
  fi
  for s in mode gender name; do
    if [ ! -f "$shots/$prog-creator-$s.png" ]; then
      echo "smoke: $prog saved no picture of the creator's $s step" >&2
      exit 1
    fi
  done
  echo "smoke: $prog character creator pictured in $shots/$prog-creator-*.png"
  rm -rf "$work"
done
# The graphical creator's portrait step: "Create Character", easy mode,
# the second gender; the portrait shown is kept as
# hvarena-creator-portrait.png, then accepted, a name typed, and "Quit
# Game" ends the program with exit code 0.
if [ -x "$PWD/build/release-luajit/hvarena" ]; then
  echo "=== smoke: hvarena creator portrait and part browser"
  smoke_run creator-portrait hvarena - \
    "Down,Down,Down,Down,Return,Return,Down,Return,Wait:300,Shot:@SHOT@,Down,Down,Return,A,d,a,Return,Wait:300,3,3,Return" -
  # The part browser showing the Wisp: "View Design Files", down to the Wisp
  # (the seventh design), opened; then Escape out of both and "Quit Game".
  smoke_run parts-wisp hvarena - \
    "Down,Down,Down,Down,Down,Down,Return,Down,Down,Down,Down,Down,Down,Return,Wait:300,Shot:@SHOT@,Escape,Wait:200,Escape,Wait:300,3,3,Return" -
fi
# The GDI program draws in a window of its own: no SDL library may be
# loaded with it, directly or through another library.
gdi="$PWD/build/release-luajit/hvarena-gdi"
if [ -x "$gdi" ] && command -v ldd >/dev/null 2>&1; then
  if ldd "$gdi" | grep -i sdl; then
    echo "smoke: hvarena-gdi loads an SDL library" >&2
    exit 1
  fi
  echo "smoke: hvarena-gdi loads no SDL library"
fi
# The main road in the graphical program: "Start RPG Campaign" with no
# character file opens the creator (easy mode, the first gender, the
# portrait accepted, a typed name), the demo adventure starts on its road,
# the introduction is closed, the hero takes a few steps, saves ("X") and
# quits the scene ("Q"), and the title menu's "Quit Game" ends the program
# with exit code 0.  Screenshots of the creator and of the play screen are
# kept in build/screenshots/, and the save must be there.
exe="$PWD/build/release-luajit/hvarena"
if [ -x "$exe" ] && command -v xvfb-run >/dev/null 2>&1; then
  work=$(mktemp -d)
  cp -r data/. "$work"/
  creator_shot="$shots/hvarena-creator.png"
  play_shot="$shots/hvarena-play.png"
  rm -f "$creator_shot" "$play_shot"
  keys="Return,Return,Return,Wait:500,Shot:$creator_shot,Down,Down,Return,A,d,a,Return,Wait:1500,Escape"
  keys="$keys,6,6,6,2,2,Wait:1500,Shot:$play_shot,X,Q,Wait:500,Up,Return"
  echo "=== smoke: hvarena main road"
  (cd "$work" && HV_SCRIPTED_KEYS="$keys" on_display 120 "$exe" "$work/user")
  if [ ! -f "$work/user/SaveGame/RPGAda.txt" ]; then
    echo "smoke: hvarena main road left no save" >&2
    exit 1
  fi
  need_shot "$creator_shot" "the main road's creator"
  need_shot "$play_shot" "the main road's play screen"
  rm -rf "$work"
fi
# The demo's road at the start in each program: a character made in easy
# mode (the graphical creator ends with the portrait), the introduction
# closed, and the road pictured with the hero and the guide beside the paved
# way (<program>-road-start.png); then the scene is saved and quit and
# "Quit Game" ends the program.
for prog in hvarena hvarena-tty hvarena-gdi; do
  can_run "$prog" "road picture" || continue
  exe="$PWD/build/release-luajit/$prog"
  keys="Return,Return,Return"
  if [ "$prog" = hvarena ]; then keys="$keys,Wait:500,Down,Down,Return"; fi
  echo "=== smoke: $prog demo road"
  smoke_run road-start "$prog" - "$keys,A,d,a,Return,Wait:1500,Escape,Wait:1000,Shot:@SHOT@,X,Q,Wait:500,Up,Return" "Game saved."
done
# An arena exercise in the graphical program: the smoke unit (two piloted
# mecha) is loaded, sent to an exercise at Easy with one mecha, a few chip
# turns are stepped in the chip pause, the battle map is saved as a
# screenshot, the QuitGame key ends the battle, a key closes it, then Exit
# and Quit Game.  The run must end with exit code 0 within its time, log no
# ERROR line, and leave the unit file with the gears it began with.
arena_exe="$PWD/build/release-luajit/hvarena"
if [ -x "$arena_exe" ]; then
  work=$(mktemp -d)
  cp -r data/. "$work"/
  mkdir -p "$work/user/SaveGame"
  cp tests/data/modes/HVUSmoke.txt "$work/user/SaveGame/"
  shot="$shots/hvarena-arena.png"
  rm -f "$shot"
  # Title: down to "Load Arena Unit"; the one unit file; "Start Exercise",
  # the eighth row; Easy; the first mecha, then no more; three steps in the
  # chip pause; the picture; QuitGame; the key after the battle; "Q" leaves
  # the headquarters; up from "Load Arena Unit" wraps to "Quit Game".
  keys="Down,Down,Down,Return,Return"
  keys="$keys,Down,Down,Down,Down,Down,Down,Down,Return,Return,Return,Escape"
  keys="$keys,Space,Space,Space,Wait:500,Shot:$shot,Q,Return,Q,Up,Up,Up,Up,Return"
  echo "=== smoke: hvarena arena exercise"
  set +e
  (cd "$work" && HV_SCRIPTED_KEYS="$keys" on_display 120 "$arena_exe" "$work/user") >"$work/arena.log" 2>&1
  code=$?
  set -e
  failed=0
  if [ "$code" -ne 0 ]; then echo "smoke: hvarena arena exercise ended with exit code $code"; failed=1; fi
  if grep -q "ERROR:" "$work/arena.log"; then grep "ERROR:" "$work/arena.log" | head -5; failed=1; fi
  # The same gears: every line but the running version, in any order (each
  # save writes a gear's numeric attributes in the reverse order of the
  # last read).
  if ! diff <(grep -v '^VERSION_RUNNING' tests/data/modes/HVUSmoke.txt | sort) \
            <(grep -v '^VERSION_RUNNING' "$work/user/SaveGame/HVUSmoke.txt" | sort) >/dev/null; then
    echo "smoke: the unit file changed in the exercise"
    failed=1
  fi
  if [ -f "$shot" ]; then echo "smoke: arena battle screenshot saved in $shot"; else echo "smoke: no arena screenshot"; failed=1; fi
  rm -rf "$work"
  if [ "$failed" -ne 0 ]; then exit 1; fi
fi

# The play screen, a conversation, a shop and the arena battle map of each
# program.
for prog in hvarena hvarena-tty hvarena-gdi; do
  can_run "$prog" "play screen" || continue
  echo "=== smoke: $prog play screen, title notice, conversation, shop and arena"
  # The play screen of the demo's first scene: "Start RPG Campaign" opens
  # the creator (easy mode, the first gender, a typed name), the road's
  # introduction is closed and
  # the road with its panels is pictured; "X" saves, "Q" leaves the scene
  # and up from "Start RPG Campaign" wraps to "Quit Game".
  # (The graphical program's play screen is the main road's, above.)
  # hvarena-tty's window is resized there first, as a window manager may
  # do it, and the hero takes a step: the picture is taken after both.
  if [ "$prog" != hvarena ]; then
    play_keys="Return,Return,Return,Wait:500,A,d,a,Return,Wait:1500,Escape,Wait:800"
    if [ "$prog" = hvarena-tty ]; then play_keys="$play_keys,Resize:1300x560,Wait:300,6,Wait:800"; fi
    smoke_run play "$prog" - "$play_keys,Shot:@SHOT@,X,Q,Wait:500,Up,Return" "Game saved."
  fi
  # A conversation: the road save of tests/data/smoke has the hero just
  # south of Mira (her team stands still); "Load RPG Campaign", the one
  # save, "9" (north) bumps into her and her greeting is pictured.  Escape
  # leaves the conversation, "Q" the scene, and up twice from "Load RPG
  # Campaign" wraps to "Quit Game".
  # A damaged save chosen in "Load RPG Campaign" is refused: the next title
  # screen shows the refusal in a box, pictured, until Return confirms it;
  # up twice from "Load RPG Campaign" is "Quit Game".
  smoke_run notice "$prog" tests/data/smoke/damaged/RPGBad.txt \
    "Down,Return,Return,Wait:500,Shot:@SHOT@,Return,Wait:300,Up,Up,Return" 'RestoreCampaign: "RPGBad.txt".' \
    "ERROR: ReadCampaign(): damaged campaign save"
  smoke_run talk "$prog" tests/data/smoke/road/RPGAda.txt \
    "Down,Return,Return,9,Wait:1000,Shot:@SHOT@,Escape,Escape,Wait:300,Q,Wait:500,Up,Up,Return" "You talk with Mira."
  # A shop: the market save has the hero just south of Oda; the bump opens
  # his conversation, its third line ("Show me what you have.") his shop.
  smoke_run shop "$prog" tests/data/smoke/market/RPGAda.txt \
    "Down,Return,Return,9,Wait:500,Down,Down,Return,Wait:1000,Shot:@SHOT@,Escape,Escape,Escape,Escape,Wait:300,Q,Wait:500,Up,Up,Return" "You talk with Oda."
  # The arena battle map of the text programs, as the graphical program's
  # exercise above: the smoke unit, "Start Exercise" at Easy with one mecha,
  # three chip turns, the picture, QuitGame, the key after the battle, "Q"
  # out of the headquarters and up to "Quit Game".
  if [ "$prog" != hvarena ]; then
    smoke_run arena "$prog" tests/data/modes/HVUSmoke.txt \
      "Down,Down,Down,Return,Return,Down,Down,Down,Down,Down,Down,Down,Return,Return,Return,Escape,Space,Space,Space,Wait:500,Shot:@SHOT@,Q,Return,Q,Up,Up,Up,Up,Return" "The exercise is over."
  fi
done

# Screens behind the title menu of the graphical program, each pictured
# once as build/screenshots/hvarena-<name>.png: the arena headquarters of
# the smoke unit, the colour chooser over the first portrait after one step
# right, the help's key listing on the Greyhaven road and the creator's
# statistics step after three points.  Each run ends through "Quit Game"
# with exit code 0 and must leave its picture.
if [ -x "$PWD/build/release-luajit/hvarena" ]; then
  smoke_run headquarters hvarena tests/data/modes/HVUSmoke.txt \
    "Down,Down,Down,Return,Return,Wait:300,Shot:@SHOT@,Q,Up,Up,Up,Up,Return" -
  smoke_run colour-chooser hvarena - \
    "Up,Up,Up,Up,Up,Return,Return,Return,Wait:300,Right,Wait:200,Shot:@SHOT@,Escape,Escape,Escape,Down,Down,Down,Down,Return" -
  smoke_run help-keys hvarena tests/data/smoke/road/RPGAda.txt \
    "Down,Return,Return,Wait:800,h,Return,Wait:300,Shot:@SHOT@,Escape,Escape,Q,Wait:300,Up,Up,Return" -
  smoke_run creator-statistics hvarena - \
    "Down,Down,Down,Down,Return,Down,Return,Return,Return,Return,Wait:200,+,+,+,Wait:300,Shot:@SHOT@,Up,Return,Return,Up,Return,Return,Escape,Down,Down,Return,A,Return,Wait:200,3,3,Return" -
fi

# Each text program saves every screenshot beside its cell buffer painted
# afresh (<name>.cells.png): the window must show exactly its cells (after
# the resize of hvarena-tty's play run too).
compare_tool="$PWD/build/release-luajit/tests/picture_compare"
# same_as_cells PROGRAM: every screenshot of the program equals its cells.
same_as_cells() {
  local prog=$1 shot cells
  for shot in "$shots"/"$prog"-*.png; do
    case "$shot" in *.cells.png) continue ;; esac
    cells="${shot%.png}.cells.png"
    if [ ! -f "$cells" ]; then
      echo "smoke: $prog saved no cell picture beside $shot" >&2
      exit 1
    fi
    if ! "$compare_tool" "$shot" "$cells"; then
      echo "smoke: $shot differs from its cells painted afresh" >&2
      exit 1
    fi
  done
  echo "smoke: every $prog screenshot equals its cells painted afresh"
}
if [ -x "$PWD/build/release-luajit/hvarena-tty" ] && [ -x "$compare_tool" ]; then
  same_as_cells hvarena-tty
fi
if [ -x "$PWD/build/release-luajit/hvarena-gdi" ] && [ -x "$compare_tool" ] && command -v xvfb-run >/dev/null 2>&1; then
  same_as_cells hvarena-gdi
fi

# The information panels with the shipped art: the long mecha panel of a
# shipped design beside a character's portrait.
panelshot="$PWD/build/release-luajit/tests/gfx/gfx_panelshot"
if [ -x "$panelshot" ]; then
  work=$(mktemp -d)
  cp -r data/. "$work"/
  echo "=== smoke: information panels"
  on_display 60 "$panelshot" "$shots/panels.png" "$work"
  need_shot "$shots/panels.png" "the information panels"
  rm -rf "$work"
fi
# The chip viewer with the default chip's diagram and a few stamped reports.
viewershot="$PWD/build/release-luajit/tests/gfx/gfx_viewershot"
if [ -x "$viewershot" ]; then
  work=$(mktemp -d)
  cp -r data/. "$work"/
  echo "=== smoke: chip viewer"
  on_display 60 "$viewershot" "$shots/chipviewer.png" "$work"
  need_shot "$shots/chipviewer.png" "the chip viewer"
  rm -rf "$work"
fi
# Each program idles in its title menu: the CPU time five seconds of
# waiting there add (Wait:5000 before the keys), as a share of one core,
# must stay at IDLE_BOUND_PERCENT or less.
program_cpu() {
  local exe=$1 keys=$2 work line
  work=$(mktemp -d)
  cp -r data/. "$work"/
  if command -v xvfb-run >/dev/null 2>&1; then
    line=$(cd "$work" && SDL_AUDIODRIVER=dummy HV_SCRIPTED_KEYS="$keys" timeout 60 xvfb-run "${XVFB_ARGS[@]}" \
      bash -c '"$0" "$1" >/dev/null 2>&1; times' "$exe" "$work/user" | tail -n 1)
  else
    line=$(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HV_SCRIPTED_KEYS="$keys" timeout 60 \
      bash -c '"$0" "$1" >/dev/null 2>&1; times' "$exe" "$work/user" | tail -n 1)
  fi
  rm -rf "$work"
  # "times" prints the children's user and system time as 0m1.234s 0m0.010s.
  echo "$line" | awk '{ split($1, u, "m"); split($2, s, "m"); printf "%.3f", u[1] * 60 + u[2] + s[1] * 60 + s[2] }'
}
IDLE_BOUND_PERCENT=5
for prog in hvarena hvarena-tty hvarena-gdi; do
  exe="$PWD/build/release-luajit/$prog"
  [ -x "$exe" ] || continue
  if [ "$prog" != hvarena-tty ] && ! command -v xvfb-run >/dev/null 2>&1; then continue; fi
  if ! busy=$(program_cpu "$exe" "Up,Return") || ! idle=$(program_cpu "$exe" "Wait:5000,Up,Return"); then
    echo "smoke: $prog idle CPU share not measured (the timed run failed)" >&2
    exit 1
  fi
  share=$(awk -v a="$busy" -v b="$idle" 'BEGIN { d = (b - a) / 5 * 100; if (d < 0) d = 0; printf "%.1f", d }')
  echo "smoke: $prog idle title menu: $share% of one core (bound $IDLE_BOUND_PERCENT%)"
  if awk -v s="$share" -v b="$IDLE_BOUND_PERCENT" 'BEGIN { exit !(s > b) }'; then
    echo "smoke: $prog uses more than $IDLE_BOUND_PERCENT% of one core idling in its title menu" >&2
    exit 1
  fi
done

# The README's pictures: each must be there and still resemble its
# program's screen (tools/take-screenshots.sh --check).
if command -v xvfb-run >/dev/null 2>&1 || [ "${CI:-}" = true ]; then
  echo "=== smoke: the README's pictures"
  bash tools/take-screenshots.sh --check
fi
