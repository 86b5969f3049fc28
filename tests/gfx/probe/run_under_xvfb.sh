#!/bin/sh
# Runs gfx_probe in a real X display made by xvfb-run, with SDL's X11 video
# driver.  Without xvfb-run the test is skipped (exit code 77), except in a
# CI run (CI=true), which skips nothing.
#   run_under_xvfb.sh <gfx_probe> <out.png> <data folder>
if ! command -v xvfb-run >/dev/null 2>&1; then
    if [ "${CI:-}" = true ] || [ "${CI:-}" = 1 ]; then
        echo "xvfb-run not found: a CI run needs it for the probe under a real X display"
        exit 1
    fi
    echo "xvfb-run not found: the probe under a real X display is skipped"
    exit 77
fi
unset SDL_VIDEODRIVER
exec timeout 120 xvfb-run -a "$1" "$2" "$3"
