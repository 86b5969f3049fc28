#!/usr/bin/env bash
# Installs what building, running and testing Halvork Arena needs on Debian 12,
# then puts the Bitstream Vera fonts into data/Image/ (they are not committed).
# fonts-dejavu-core gives the terminal window of hvarena-gdi its face.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  cmake ninja-build pkg-config g++ clang libclang-rt-14-dev
  googletest libgtest-dev libbenchmark-dev
  liblua5.3-dev libluajit-5.1-dev zlib1g-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libx11-dev libxft-dev ttf-bitstream-vera fonts-dejavu-core xvfb xauth
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}"
fi

FONT_DIR=/usr/share/fonts/truetype/ttf-bitstream-vera
for f in Vera.ttf VeraBd.ttf VeraMono.ttf VeraMoBd.ttf; do
  if [ -f "$FONT_DIR/$f" ] && [ ! -f "data/Image/$f" ]; then
    cp "$FONT_DIR/$f" "data/Image/$f"
  fi
done
