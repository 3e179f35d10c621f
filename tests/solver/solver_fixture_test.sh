#!/usr/bin/env bash
# The solver on a stage whose fewest launches are known: the goal hangs higher than one launch
# from the ground can rise (16 x 1.05 units a second: 14.4 units), the one block between is in
# reach of the ground and the goal in reach of the block, so it takes exactly two. The solver must
# find two, write its values into the plays table, and its proof must clear when the game plays
# it afresh (the solver's paused and forked plays are the game's own); grading the proof again
# must give the same difficulty.
#   solver_fixture_test.sh SOLVER GAME FIXTURE_STAGE ASSETS_DIR
set -euo pipefail
solver=$1 game=$2 fixture=$3 assets=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$(dirname "$0")/../../tools/solver/stage_assets.sh" "$assets" "$fixture" "$work"

"$solver" --stage 1 --out "$work/proof.json" --table "$work/plays.json" --assets "$work/assets" \
  --jobs 2 --max-jumps 3 --beam 2 --tries 10 | tee "$work/solver.txt"
grep -q '^stage 1: 2 jumps' "$work/solver.txt" || { echo "FAIL: the solver did not find the two-launch clear"; exit 1; }
jq -e '."1" | (.jumps == 2) and (.frames > 0) and (.difficulty >= 0 and .difficulty <= 1) and (.solveSeconds > 0) and (.cores == 2)' \
  "$work/plays.json" >/dev/null || { echo "FAIL: the plays table entry is incomplete:"; cat "$work/plays.json"; exit 1; }

frames=$(jq '."1".frames' "$work/plays.json")
"$game" --headless --scene B_Game --stage 1 --assets "$work/assets" --input "$work/proof.json" \
  --frames "$frames" --dump "$work/dump.json" --data-dir "$work/data" >/dev/null
jq -e '(.scenes | index("B_Result")) and
       ([.. | objects | select(.type? == "CGameManager") | .fields.m_ResultStatus] == [0]) and
       ([.. | objects | select(.type? == "CPlayer") | .fields.m_OperationCount] == [2])' "$work/dump.json" >/dev/null \
  || { echo "FAIL: the proof does not clear the stage in two launches when the game plays it"; exit 1; }
# Grading the proof again gives its difficulty again: the slips are seeded.
solved=$(jq '."1".difficulty' "$work/plays.json")
for try in 1 2; do
  "$solver" --stage 1 --grade "$work/proof.json" --table "$work/plays.json" --assets "$work/assets" --jobs 2 --tries 10 >/dev/null
  [ "$(jq '."1".difficulty' "$work/plays.json")" = "$solved" ] || { echo "FAIL: grading again gave another difficulty"; exit 1; }
done
echo "solver fixture: two launches found, the proof clears in the game, its difficulty $solved again when graded"
