#!/usr/bin/env bash
# The model person on a stage with a known window: one launch from the ground, a goal far enough
# out that only drags near the longest reach it (the goal's size sets how near). Its proof is solved
# once; the person then plays it with the goal narrowed and widened, and with a steady hand. The
# clear rate must fall as the goal narrows and rise as it widens, a hand that never slips must
# always clear, and the same seed must give the same rate.
#   person_model_test.sh SOLVER FIXTURE_STAGE ASSETS_DIR
set -euo pipefail
solver=$1 fixture=$2 assets=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
here=$(dirname "$0")
"$here/../../tools/solver/stage_assets.sh" "$assets" "$fixture" "$work"
"$solver" --stage 1 --out "$work/proof.json" --assets "$work/assets" --jobs 2 --max-jumps 1 --beam 1 --tries 0 >/dev/null 2>&1 \
  || { echo "FAIL: no one-launch clear of the fixture"; exit 1; }

# rate GOAL_SCALE [SOLVER OPTIONS...]: the person clear rate with the goal at that size.
rate() {
  local scale=$1
  shift
  rm -rf "$work/sized" && mkdir "$work/sized"
  jq --argjson s "$scale" '(.children[] | select(.name == "goal") | .scale) = [$s, $s, 1]' "$fixture" > "$work/sized.json"
  "$here/../../tools/solver/stage_assets.sh" "$assets" "$work/sized.json" "$work/sized"
  "$solver" --stage 1 --person "$work/proof.json" --assets "$work/sized/assets" --jobs 2 --attempts 20 "$@" 2>/dev/null \
    | sed -n 's/.*person clear rate \([0-9.]*\).*/\1/p'
}
narrow=$(rate 1.3) base=$(rate 1.5) wide=$(rate 2.5) steady=$(rate 1.5 --slip 0 --release-slip 0) again=$(rate 1.5)
echo "person clear rate: goal 1.3 -> $narrow, 1.5 -> $base, 2.5 -> $wide; unslipped $steady; again $again"
awk -v n="$narrow" -v b="$base" -v w="$wide" 'BEGIN { exit !(n < b && b < w) }' \
  || { echo "FAIL: the rate does not follow the window"; exit 1; }
[ "$steady" = "1.000" ] || { echo "FAIL: a hand that never slips does not always clear"; exit 1; }
[ "$again" = "$base" ] || { echo "FAIL: the same seed gave another rate"; exit 1; }
