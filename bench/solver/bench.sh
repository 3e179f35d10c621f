#!/usr/bin/env bash
# The stage solver's speed on a clear of eight launches: a zigzag climb of seven blocks (two of
# them moving, one caught after a wait) to the goal, each nine units above the last, which one
# launch cannot skip (it rises 14.4 units at most). Prints the solver's line (jumps, plays, seconds),
# then the model person's grading of that clear (40 attempts, replanning after every launch: plays,
# frames, seconds). The grading speed on shipped stages: bench/solver/grade_bench.sh.
#   [JOBS=1] bench/solver/bench.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: bench.sh BUILD_DIR}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/tools/solver/stage_assets.sh" "$root/assets" "$root/bench/solver/EightLaunchStage.json" "$work"
"$build/tools/solver/fd_stage_solver" --stage 1 --out "$work/proof.json" --assets "$work/assets" --jobs "${JOBS:-1}" --tries 0 2>/dev/null
"$build/tools/solver/fd_stage_solver" --stage 1 --person "$work/proof.json" --assets "$work/assets" --jobs "${JOBS:-1}" 2>/dev/null
