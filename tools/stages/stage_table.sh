#!/usr/bin/env bash
# Writes docs/stages.md: per stage the launches, length and difficulty of its shipped proof and the
# solver's time (tests/play/plays.json), and the mission thresholds and pieces of its stage file.
#   tools/stages/stage_table.sh            rewrites docs/stages.md
#   tools/stages/stage_table.sh --check    fails when docs/stages.md is not what the data gives
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
plays="$root/tests/play/plays.json"
out="$root/docs/stages.md"

table() {
  echo "# Stages"
  echo
  echo "Made by \`tools/stages/stage_table.sh\` from the stage files and the shipped proofs"
  echo "(\`tests/play/StageN.json\`, their frames and launches in \`tests/play/plays.json\`, 60 frames a second)."
  echo "Difficulty: the share of 50 tries of the proof that still clear when each launch's drag end point"
  echo "slips by up to 8 pixels (seeded): 1 forgives, near 0 only the exact drags clear. Solve time: the"
  echo "stage solver's search for its fewest-launch clear (\`tools/solver/solve_all.sh\`), in wall seconds."
  echo
  echo "| Stage | Launches of the proof | Proof length (s) | Three stars at | Two stars at | Cleared at | Grab blocks | Movers | Bumpers | Difficulty | Solve time (s) |"
  echo "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
  local n=1 total_frames=0 total_launches=0
  while [ -f "$root/assets/resources/Stage/Stage$n.json" ]; do
    local file="$root/assets/resources/Stage/Stage$n.json"
    local launches frames difficulty solve
    launches=$(jq -r --arg n "$n" '.[$n].jumps // "-"' "$plays")
    frames=$(jq -r --arg n "$n" '.[$n].frames // 0' "$plays")
    difficulty=$(jq -r --arg n "$n" '.[$n].difficulty // "-"' "$plays" | awk '$1 == "-" { print; next } { printf "%.2f\n", $1 }')
    solve=$(jq -r --arg n "$n" '.[$n].solveSeconds // "-"' "$plays" | awk '$1 == "-" { print; next } { printf "%.1f\n", $1 }')
    # Pieces at any depth: a mover may carry blocks on its children.
    read -r star3 star2 star1 blocks movers bumpers < <(jq -r '
      def tree: ., (.children[]? | tree);
      def has($t): [.components[]? | select(.type == $t)] | length > 0;
      (.components[] | select(.type == "CMission") | .m_Mission[0]) as $m
      | [ $m.Star3, $m.Star2, $m.ClearValue,
          ([tree | select(has("CBlock") and (has("CGoal") | not))] | length),
          ([tree | select(has("CBlockMove"))] | length),
          ([tree | select(has("CBlockReflect"))] | length) ] | @tsv' "$file")
    local seconds
    seconds=$(awk -v f="$frames" 'BEGIN { printf "%.1f", f / 60 }')
    echo "| $n | $launches | $seconds | $star3 | $star2 | $star1 | $blocks | $movers | $bumpers | $difficulty | $solve |"
    total_frames=$((total_frames + frames))
    [ "$launches" != "-" ] && total_launches=$((total_launches + launches))
    n=$((n + 1))
  done
  echo
  echo "All $((n - 1)) stages: $total_launches launches, $(awk -v f="$total_frames" 'BEGIN { printf "%.1f", f / 60 }') s of play in the proofs."
  local cores
  cores=$(jq -r '[.[] | .cores // empty] | unique | map(tostring) | join(", ")' "$plays")
  [ -n "$cores" ] && echo "Solve times measured with $cores plays at once (\`--jobs\`, one core each), on a shared machine."
  return 0
}

if [ "${1:-}" = "--check" ]; then
  if ! diff -u "$out" <(table); then
    echo "docs/stages.md is out of date: run tools/stages/stage_table.sh" >&2
    exit 1
  fi
  echo "docs/stages.md: up to date"
else
  table > "$out"
fi
