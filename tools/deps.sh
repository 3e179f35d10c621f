#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config lld
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libgl1-mesa-dri
  libbullet-dev nlohmann-json3-dev libglm-dev libfreetype-dev libstb-dev
  libtheora-dev libogg-dev libvorbis-dev libopenal-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-ipafont-gothic fonts-noto-cjk python3-fonttools
  xvfb xauth jq
  emscripten dpkg-dev chromium binaryen brotli
)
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
