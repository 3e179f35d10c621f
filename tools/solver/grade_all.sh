#!/bin/bash
# Grades the shipped stages with the model person: each stage's person clear rate and expected
# attempts to a first clear, from its proof's route, into tests/play/plays.json; prints the time.
#   [JOBS=4] tools/solver/grade_all.sh BUILD_DIR [FIRST [LAST]]      (JOBS: plays at once)
build=${1:?usage: grade_all.sh BUILD_DIR [FIRST [LAST]]}
root=$(cd "$(dirname "$0")/../.." && pwd)
first=${2:-1}
last=${3:-$(ls "$root"/assets/resources/Stage/Stage*.json | wc -l)}
failed=0
start=$(date +%s)
for n in $(seq "$first" "$last"); do
  "$build/tools/solver/fd_stage_solver" --stage "$n" --person "$root/tests/play/Stage$n.json" \
    --table "$root/tests/play/plays.json" --jobs "${JOBS:-4}" || failed=1
done
echo "graded stages $first to $last in $(( $(date +%s) - start )) s with ${JOBS:-4} plays at once"
exit $failed
