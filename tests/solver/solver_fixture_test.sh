#!/usr/bin/env bash
# The solver on a stage whose fewest launches are known: the goal hangs higher than one launch
# from the ground can rise (16 x 1.05 units a second: 14.4 units), the one block between is in
# reach of the ground and the goal in reach of the block, so it takes exactly two. The solver must
# find two, write its values into the plays table, and its proof must clear when the game plays
# it afresh (the solver's paused and forked plays are the game's own).
#   solver_fixture_test.sh SOLVER GAME FIXTURE_STAGE ASSETS_DIR
set -euo pipefail
solver=$1 game=$2 fixture=$3 assets=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy of the game's assets (links out of the folder are refused) with the fixture as its only stage.
cp -r "$assets" "$work/assets"
rm -f "$work"/assets/resources/Stage/Stage*.json
cp "$fixture" "$work/assets/resources/Stage/Stage1.json"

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
echo "solver fixture: two launches found, and the proof clears in the game"
