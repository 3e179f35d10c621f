#!/usr/bin/env bash
# Re-records the determinism golden (tests/play/golden_hashes.json): the replay hash of every
# shipped stage solution, played exactly as the play test plays it. Run after a change that is
# meant to alter the simulation:   tools/golden/rebless.sh [build/release]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
bin="$build/src/flingdoll"
[ -x "$bin" ] || { echo "no game at $bin: build first" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
out=tests/play/golden_hashes.json
count=$(ls tests/play/Stage*.json | wc -l)
{
    echo "{"
    for n in $(seq 1 "$count"); do
        frames=$(grep "\"$n\":" tests/play/plays.json | sed 's/.*"frames":\([0-9]*\).*/\1/')
        "$bin" --headless --scene B_Game --stage "$n" --input "tests/play/Stage$n.json" --frames "$frames" \
            --data-dir "$scratch/data$n" --dump "$scratch/dump.json" > /dev/null
        hash=$(grep '"replayHash"' "$scratch/dump.json" | sed 's/.*: "\([0-9a-f]*\)".*/\1/')
        sep=$([ "$n" -lt "$count" ] && echo "," || true)
        echo " \"$n\": \"$hash\"$sep"
    done
    echo "}"
} > "$out.new"
mv "$out.new" "$out"
echo "wrote $out"
