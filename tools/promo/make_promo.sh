#!/usr/bin/env bash
# Plays recorded stage solutions headless, renders their frames and encodes each as a promo clip
# (assets/video/promo_N.ogv) with a still of the same play (assets/sprites/ad_still_N.png).
#   tools/promo/make_promo.sh BUILD_DIR      (needs GL: a display, or Xvfb)
set -euo pipefail
build=${1:?usage: make_promo.sh BUILD_DIR}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$root/assets/video"
n=0
for stage in 3 12 18; do
  n=$((n + 1))
  frames=$(python3 -c "import json; print(json.load(open('$root/tests/play/plays.json'))['$stage']['frames'] + 40)")
  mkdir -p "$work/$stage"
  "$build/src/flingdoll" --headless --scene B_Game --stage "$stage" --input "$root/tests/play/Stage$stage.json" \
    --frames "$frames" --data-dir "$work/data$stage" --frames-out "$work/$stage" >/dev/null
  "$build/tools/promo/encode_theora" --out "$root/assets/video/promo_$n.ogv" --fps 30 --step 2 --quality 8 --half \
    --still $((frames / 3)) "$root/assets/sprites/ad_still_$n.png" "$work/$stage"/frame_*.png
done
ls -l "$root/assets/video"
