#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it on the
# shipped data.  Any arguments are passed on (the first is the user folder).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [ ! -x build/release/hvarena ]; then
  echo "hvarena: the main program is not built yet; nothing to start."
  exit 0
fi
cd data
exec ../build/release/hvarena "$@"
