#!/usr/bin/env bash
# The model person's grading speed on a fixed handful of shipped stages, every twelfth of the sixty
# (6, 18, 30, 42, 54: the late stages cost the most, so a sample spread over all of them): per stage
# the seconds its grade takes with JOBS plays at once, and the play speed: the simulated time of
# every frame the grade played per second of the plays' CPU (the steadier figure on a busy machine).
# Then what grading all sixty would take (tools/solver/grade_all.sh, JOBS=4 on four cores): at the
# pace measured, and at least (the plays' CPU on four cores kept busy). Writes no table.
#   [JOBS=4] [STAGES="6 18 30 42 54"] bench/solver/grade_bench.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: grade_bench.sh BUILD_DIR}
root=$(cd "$(dirname "$0")/../.." && pwd)
jobs=${JOBS:-4}
stages=${STAGES:-6 18 30 42 54}
total=$(ls "$root"/assets/resources/Stage/Stage*.json | wc -l)
now() { date +%s.%N; }
results=()
for n in $stages; do
  start=$(now)
  line=$("$build/tools/solver/fd_stage_solver" --stage "$n" --person "$root/tests/play/Stage$n.json" --jobs "$jobs" 2>/dev/null)
  # stage, seconds, rate, frames, the plays' CPU seconds
  results+=("$n $(awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }') $(echo "$line" |
    sed -n "s/.*person clear rate \([0-9.]*\).*, \([0-9]*\) frames, .*plays' CPU \([0-9.]*\) s.*/\1 \2 \3/p")")
  echo "${results[-1]}" | awk '{ printf "stage %2d: %6.1f s, person clear rate %s, %8d frames played in %6.1f s of CPU in the plays: %4.0fx real time a core\n",
                                        $1, $2, $3, $4, $5, $4 / 60 / $5 }'
done
printf '%s\n' "${results[@]}" | awk -v j="$jobs" -v total="$total" '
  { s += $2; f += $4; c += $5; n++ }
  END { printf "mean %.1f s a stage with %d plays at once, %.0fx real time a core\n", s / n, j, f / 60 / c
        printf "all %d stages: about %.1f min at this pace; %.1f min of CPU in the plays, so at least %.1f min on 4 cores\n",
               total, s / n * total / 60, c / n * total / 60, c / n * total / 60 / 4 }'
