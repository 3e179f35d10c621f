#!/bin/bash
# Re-solves the shipped stages after a change to the game's physics or to a stage: writes
# tests/play/StageN.json, its frames, jumps, difficulty and solve time in tests/play/plays.json,
# each stage's stars, and docs/stages.md from them.
#   [JOBS=8] tools/solver/solve_all.sh BUILD_DIR [FIRST [LAST]]      (JOBS: plays at once)
#   [JOBS=8] tools/solver/solve_all.sh BUILD_DIR --broken
# SOLVE_OPTIONS adds options to every solve (a wider search: SOLVE_OPTIONS="--beam 8 --max-jumps 9").
# --broken plays every shipped proof first and re-solves only those that no longer clear with their
# recorded jumps and three stars, then re-blesses the golden hashes (tools/golden/rebless.sh): the
# one command after a change that moves the physics in the last bit.
build=${1:?usage: solve_all.sh BUILD_DIR [FIRST [LAST] | --broken]}
root=$(cd "$(dirname "$0")/../.." && pwd)
count=$(ls "$root"/assets/resources/Stage/Stage*.json | wc -l)

# Plays stage $1's shipped proof; succeeds when it clears with the recorded jumps and three stars.
proof_clears() {
  local n=$1 scratch frames jumps dump
  scratch=$(mktemp -d)
  frames=$(jq -r ".\"$n\".frames // empty" "$root/tests/play/plays.json")
  jumps=$(jq -r ".\"$n\".jumps // empty" "$root/tests/play/plays.json")
  dump="$scratch/dump.json"
  [ -n "$frames" ] && [ -f "$root/tests/play/Stage$n.json" ] &&
    "$build/src/flingdoll" --headless --scene B_Game --stage "$n" --input "$root/tests/play/Stage$n.json" \
      --frames "$frames" --data-dir "$scratch/data" --dump "$dump" >/dev/null 2>&1 &&
    jq -e --argjson jumps "$jumps" --arg mission "/StageObject/Stage$n(Clone)" '
      def fields($path; $type): [.. | objects | select(.path? == $path) | .components[] | select(.type == $type) | .fields][0];
      fields("/GameManager"; "CGameManager") as $gm | fields("/Player"; "CPlayer") as $p | fields($mission; "CMission") as $m |
      $gm.m_Status == 1 and $gm.m_ResultStatus == 0 and $p.m_OperationCount == $jumps and $m.m_Mission[0].StarNum == 3' \
      "$dump" >/dev/null
  local ok=$?
  rm -rf "$scratch"
  return $ok
}

stages=()
if [ "${2:-}" = "--broken" ]; then
  for n in $(seq 1 "$count"); do proof_clears "$n" || stages+=("$n"); done
  echo "proofs that no longer clear: ${stages[*]:-none}"
else
  stages=($(seq "${2:-1}" "${3:-$count}"))
fi
failed=0
for n in "${stages[@]}"; do
  "$build/tools/solver/fd_stage_solver" --stage "$n" --out "$root/tests/play/Stage$n.json" \
    --table "$root/tests/play/plays.json" --stage-file "$root/assets/resources/Stage/Stage$n.json" --jobs "${JOBS:-8}" ${SOLVE_OPTIONS:-} || failed=1
done
"$root/tools/stages/stage_table.sh" || failed=1
if [ "${2:-}" = "--broken" ]; then
  for n in "${stages[@]}"; do proof_clears "$n" || { echo "stage $n: its new proof does not clear" >&2; failed=1; }; done
  "$root/tools/golden/rebless.sh" "$build" || failed=1
fi
exit $failed
