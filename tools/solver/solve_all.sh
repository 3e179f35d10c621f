#!/bin/bash
# Re-solves the shipped stages after a change to the game's physics or to a stage: writes
# tests/play/StageN.json, its frames, jumps, difficulty and solve time in tests/play/plays.json,
# each stage's stars, and docs/stages.md from them.
#   [JOBS=8] tools/solver/solve_all.sh BUILD_DIR [FIRST [LAST]]      (JOBS: plays at once)
build=${1:?usage: solve_all.sh BUILD_DIR [FIRST [LAST]]}
root=$(cd "$(dirname "$0")/../.." && pwd)
first=${2:-1}
last=${3:-$(ls "$root"/assets/resources/Stage/Stage*.json | wc -l)}
failed=0
for n in $(seq "$first" "$last"); do
  "$build/tools/solver/fd_stage_solver" --stage "$n" --out "$root/tests/play/Stage$n.json" \
    --table "$root/tests/play/plays.json" --stage-file "$root/assets/resources/Stage/Stage$n.json" --jobs "${JOBS:-8}" || failed=1
done
"$root/tools/stages/stage_table.sh" || failed=1
exit $failed
