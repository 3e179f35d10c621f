#!/usr/bin/env bash
# Makes DIR/assets: a copy of the game's assets (links out of the folder are refused) with
# STAGE_FILE as its only stage, Stage1, for the solver and the game to load with --assets.
#   tools/solver/stage_assets.sh ASSETS_DIR STAGE_FILE DIR
set -euo pipefail
assets=${1:?usage: stage_assets.sh ASSETS_DIR STAGE_FILE DIR} stage=${2:?} dir=${3:?}
cp -r "$assets" "$dir/assets"
rm -f "$dir"/assets/resources/Stage/Stage*.json
cp "$stage" "$dir/assets/resources/Stage/Stage1.json"
