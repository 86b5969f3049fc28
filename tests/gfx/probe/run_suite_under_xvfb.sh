#!/bin/sh
# Runs a test program in a real X display made by xvfb-run, with SDL's X11
# video driver.  Without xvfb-run the test is skipped (exit code 77).
#   run_suite_under_xvfb.sh <program> [arguments...]
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run not found: the run under a real X display is skipped"
    exit 77
fi
# The test programs take the dummy driver unless told otherwise.
export SDL_VIDEODRIVER=x11
exec timeout 120 xvfb-run -a "$@"
