#!/usr/bin/env bash
# Writes docs/stages.md: per stage the launches, length and difficulty of its shipped proof, its
# person clear rate and the solver's time (tests/play/plays.json), and the mission thresholds and
# pieces of its stage file; and docs/stages.svg, the launches and person clear rate by stage.
#   tools/stages/stage_table.sh            rewrites docs/stages.md and docs/stages.svg
#   tools/stages/stage_table.sh --check    fails when either is not what the data gives
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
plays="$root/tests/play/plays.json"
out="$root/docs/stages.md"
chart="$root/docs/stages.svg"

table() {
  echo "# Stages"
  echo
  echo "Made by \`tools/stages/stage_table.sh\` from the stage files and the shipped proofs"
  echo "(\`tests/play/StageN.json\`, their frames and launches in \`tests/play/plays.json\`, 60 frames a second)."
  echo "Difficulty: the share of 50 tries of the proof that still clear when each launch's drag end point"
  echo "slips by up to 8 pixels (seeded): 1 forgives, near 0 only the exact drags clear. Solve time: the"
  echo "stage solver's search for its fewest-launch clear (\`tools/solver/solve_all.sh\`), in wall seconds."
  echo "Person clear rate: the share of 40 attempts of the solver's model person that clear within the"
  echo "one-star count (\`tools/solver/grade_all.sh\`): it aims at the holds of the proof's route from"
  echo "wherever it is after each launch (a flight still going then is waited out), and every drag's end point slips by up to 6 pixels each way and"
  echo "its release by up to 3 frames, seeded. Expected attempts: to a first clear, 1 / the rate;"
  echo "\"-\": not graded yet. Reshaped for a person: stage 10 (its wheel turns in 6 s, not 4, and its goal sits 1.5 units lower, so the last throw is not at full power), stage 36 (its four arms turn at 0.6 degrees a frame, not 1 to 1.4), stage 46 (its two arms at 0.7, not 1.1 and 1.3), stage 48 (its four moving bumpers 2 units wide, not 3: six launches now, not five), stage 51 (its three blocks slide, 1.5 units each way: person clear rate 0.85 -> 0.45, still four launches), stage 54 (its moving bumper slower, 0.9 not 1.4: nine launches now, not seven; 0.2 -> 0.425), stage 56 (the six bumpers over its sliders 6.2 units wide, not 7), stage 60 (seven launches, not eight: its top slider and the four moving bumpers in the middle gone, its holds 2 units wide, not 1.5, its wheels 1 unit round, not 1.5, its hub and lift slower and shorter)."
  echo
  echo "![Launches and person clear rate by stage](stages.svg)"
  echo
  echo "| Stage | Launches of the proof | Proof length (s) | Three stars at | Two stars at | Cleared at | Grab blocks | Movers | Bumpers | Difficulty | Person clear rate | Expected attempts | Solve time (s) |"
  echo "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
  local n=1 total_frames=0 total_launches=0
  while [ -f "$root/assets/resources/Stage/Stage$n.json" ]; do
    local file="$root/assets/resources/Stage/Stage$n.json"
    local launches frames difficulty solve person expected
    launches=$(jq -r --arg n "$n" '.[$n].jumps // "-"' "$plays")
    frames=$(jq -r --arg n "$n" '.[$n].frames // 0' "$plays")
    difficulty=$(jq -r --arg n "$n" '.[$n].difficulty // "-"' "$plays" | awk '$1 == "-" { print; next } { printf "%.2f\n", $1 }')
    person=$(jq -r --arg n "$n" '.[$n].personRate // "-"' "$plays" | awk '$1 == "-" { print; next } { printf "%.2f\n", $1 }')
    expected=$(jq -r --arg n "$n" 'if .[$n].personRate == null then "-" elif .[$n].personRate == 0 then "never" else .[$n].expectedAttempts end' "$plays" | awk '$1 == "-" || $1 == "never" { print; next } { printf "%.1f\n", $1 }')
    solve=$(jq -r --arg n "$n" '.[$n].solveSeconds // "-"' "$plays" | awk '$1 == "-" { print; next } { printf "%.1f\n", $1 }')
    # Pieces at any depth (a mover may carry blocks on its children), with their templates applied.
    read -r star3 star2 star1 blocks movers bumpers < <(jq -r '
      def tree: ., (.children[]? | tree);
      def has($t): [.components[]? | select(.type == $t)] | length > 0;
      (.components[] | select(.type == "CMission") | .m_Mission[0]) as $m
      | [ $m.Star3, $m.Star2, $m.ClearValue,
          ([tree | select(has("CBlock") and (has("CGoal") | not))] | length),
          ([tree | select(has("CBlockMove"))] | length),
          ([tree | select(has("CBlockReflect"))] | length) ] | @tsv' <(python3 "$root/tools/stages/pieces.py" --expand "$file"))
    local seconds
    seconds=$(awk -v f="$frames" 'BEGIN { printf "%.1f", f / 60 }')
    echo "| $n | $launches | $seconds | $star3 | $star2 | $star1 | $blocks | $movers | $bumpers | $difficulty | $person | $expected | $solve |"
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

# The chart: launches of the proof as bars (left scale, 0 to 10), the person clear rate as a line
# (right scale, 0 to 1), by stage number.
svg() {
  jq -r 'to_entries | map(select(.key | test("^[0-9]+$"))) | sort_by(.key | tonumber) | .[] | "\(.key) \(.value.jumps // 0) \(.value.personRate // -1)"' "$plays" | awk '
    { n[NR] = $1; j[NR] = $2; r[NR] = $3 }
    END {
      W = 900; H = 360; L = 50; R = 50; T = 30; B = 50; pw = W - L - R; ph = H - T - B; step = pw / NR
      printf "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" font-family=\"sans-serif\" font-size=\"11\">\n", W, H, W, H
      printf "<rect width=\"%d\" height=\"%d\" fill=\"white\"/>\n", W, H
      printf "<text x=\"%d\" y=\"18\" text-anchor=\"middle\" font-size=\"14\">Launches of the proof (bars) and person clear rate (line) by stage</text>\n", W / 2
      for (k = 0; k <= 10; k += 2) {
        y = T + ph - ph * k / 10
        printf "<line x1=\"%d\" y1=\"%.1f\" x2=\"%d\" y2=\"%.1f\" stroke=\"#ddd\"/>\n", L, y, W - R, y
        printf "<text x=\"%d\" y=\"%.1f\" text-anchor=\"end\">%d</text>\n", L - 6, y + 4, k
        printf "<text x=\"%d\" y=\"%.1f\">%.1f</text>\n", W - R + 6, y + 4, k / 10
      }
      for (i = 1; i <= NR; i++) {
        x = L + (i - 1) * step
        h = ph * j[i] / 10
        printf "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#8fb8e0\"/>\n", x + 1, T + ph - h, step - 2, h
        if (n[i] % 5 == 0 || n[i] == 1) printf "<text x=\"%.1f\" y=\"%d\" text-anchor=\"middle\">%d</text>\n", x + step / 2, T + ph + 16, n[i]
      }
      path = ""
      for (i = 1; i <= NR; i++) if (r[i] >= 0) path = path sprintf("%s%.1f,%.1f ", path == "" ? "M" : "L", L + (i - 0.5) * step, T + ph - ph * r[i])
      if (path != "") printf "<path d=\"%s\" fill=\"none\" stroke=\"#d04a30\" stroke-width=\"2\"/>\n", path
      for (i = 1; i <= NR; i++) if (r[i] >= 0) printf "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"2.5\" fill=\"#d04a30\"/>\n", L + (i - 0.5) * step, T + ph - ph * r[i]
      printf "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">stage</text>\n", W / 2, H - 12
      printf "<text x=\"14\" y=\"%d\" transform=\"rotate(-90 14 %d)\" text-anchor=\"middle\">launches</text>\n", T + ph / 2, T + ph / 2
      printf "<text x=\"%d\" y=\"%d\" transform=\"rotate(90 %d %d)\" text-anchor=\"middle\">person clear rate</text>\n", W - 12, T + ph / 2, W - 12, T + ph / 2
      print "</svg>"
    }'
}

if [ "${1:-}" = "--check" ]; then
  if ! diff -u "$out" <(table) || ! diff -u "$chart" <(svg); then
    echo "docs/stages.md or docs/stages.svg is out of date: run tools/stages/stage_table.sh" >&2
    exit 1
  fi
  echo "docs/stages.md and docs/stages.svg: up to date"
else
  table > "$out"
  svg > "$chart"
fi
