#!/usr/bin/env bash
# Installs the Debian packages that are missing, by what they are for:
#   tools/deps.sh           the desktop game: the build tools, its libraries and fonts
#   tools/deps.sh --tests   also the test and benchmark libraries and the virtual display
#   tools/deps.sh --web     also the browser toolchain (emscripten, Chromium for the browser test)
# ./play.sh needs the first alone, ./play.sh --web adds --web, ./test.sh asks for all three.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config lld dpkg-dev  # dpkg-dev unpacks the Debian sources the build compiles (Bullet, musl)
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libgl1-mesa-dri
  nlohmann-json3-dev libglm-dev libfreetype-dev libstb-dev
  libtheora-dev libogg-dev libvorbis-dev libopenal-dev
  fonts-dejavu-core fonts-ipafont-gothic fonts-noto-cjk python3-fonttools
)
for group in "$@"; do
  case "$group" in
    --tests) packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth jq) ;;
    --web) packages+=(emscripten chromium binaryen brotli) ;;
    *) echo "usage: tools/deps.sh [--tests] [--web]" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
