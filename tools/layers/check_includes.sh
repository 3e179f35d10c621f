#!/usr/bin/env bash
# Checks the include boundaries under a source folder (src by default). The engine: nothing in
# platform/ includes game code, and each platform module includes only itself and the modules in
# the layers below its own. The game: each folder includes only itself, the engine and the folders
# on the floors below its own, but for the few arrows up the floors listed below. Prints every
# breach and fails when there is one.
set -uo pipefail
src="${1:-$(dirname "$0")/../../src}"

# Lowest first; a module may include the modules of earlier layers.
layers=(
  "storage text"
  "core"
  "data tween analytics"
  "input app"
  "ui anim audio physics"
  "render puppet video"
  "camera_rig"
  "systems"
)

# The game's floors, lowest first, named by folder (a file directly in src/ by its name without the
# ending): GameComponents is the call list that registers every folder, main the executable.
floors=(
  "services"
  "game_flow"
  "player"
  "stage_objects"
  "result front_end editor"
  "GameComponents"
  "harness"
  "main"
)

# The arrows up the floors that the game's design asks for: components that find each other and
# read each other's fields. One line each: the including file, the included file, why.
upward=(
  "game_flow/CGameManager.cpp player/CPlayer.h: the manager counts the character's launches"
  "game_flow/CGoal.cpp player/CGrab.h: the goal clears the stage for a limb that holds a block"
  "game_flow/CGoalUI.cpp player/CPlayer.h: the goal pointer points from the character"
  "game_flow/CTutorial_Stage1_Arrow.cpp player/CPlayer.h: the tutorial hand follows the character until it flies"
  "game_flow/CParameter.cpp stage_objects/Wall.h: the catalogue tints the stage's backdrop wall in the stage's colour"
  "player/HangPose.cpp stage_objects/CBlock.h: a continue hangs the character from the block it held"
  "player/HangPose.cpp stage_objects/CBlockMove.h: ... and from that block's mover when the block rides one"
  "player/ModelDataSetup.cpp front_end/CTitlePlayer.h: the model set-up hands the swapped-in model to the title's character"
)

declare -A layer_of floor_of allowed
for i in "${!layers[@]}"; do
  for m in ${layers[$i]}; do layer_of[$m]=$i; done
done
for i in "${!floors[@]}"; do
  for m in ${floors[$i]}; do floor_of[$m]=$i; done
done
for a in "${upward[@]}"; do
  pair="${a%%:*}"
  allowed["$pair"]=1
done

# Every quoted include under the folders given, one a line: file|line number|included path
includes() {
  grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$@" |
    sed -E 's/^([^:]*):([0-9]+):[^"]*"([^"]*)".*/\1|\2|\3/'
}

status=0
while IFS='|' read -r file number target; do
  rel="${file#"$src"/platform/}"
  module="${rel%%/*}"
  own="${layer_of[$module]:-}"
  if [[ -z "$own" ]]; then
    echo "$file: the module '$module' has no layer in tools/layers/check_includes.sh"
    status=1
    continue
  fi
  if [[ "$target" != platform/* ]]; then
    echo "$file:$number: includes game code \"$target\""
    status=1
    continue
  fi
  used="${target#platform/}"
  used="${used%%/*}"
  [[ "$used" == "$module" ]] && continue
  theirs="${layer_of[$used]:-}"
  if [[ -z "$theirs" || "$theirs" -ge "$own" ]]; then
    echo "$file:$number: the module '$module' includes \"$target\", which is not below it"
    status=1
  fi
done < <(includes "$src/platform")

# Sets `part` to the folder of a path under src/, or the name of a file directly in it.
part_of() {
  if [[ "$1" == */* ]]; then part="${1%%/*}"; else part="${1%.*}"; fi
}

game=()
for entry in "$src"/*; do
  [[ "$(basename "$entry")" == platform ]] && continue
  [[ -d "$entry" || "$entry" == *.h || "$entry" == *.cpp ]] && game+=("$entry")
done
while IFS='|' read -r file number target; do
  [[ "$target" == platform/* ]] && continue
  rel="${file#"$src"/}"
  part_of "$rel"
  module="$part"
  own="${floor_of[$module]:-}"
  if [[ -z "$own" ]]; then
    echo "$file: the folder '$module' has no floor in tools/layers/check_includes.sh"
    status=1
    continue
  fi
  # A bare name is a file beside the includer when there is one there.
  if [[ "$target" != */* && -e "$(dirname "$file")/$target" && "$rel" == */* ]]; then
    continue
  fi
  part_of "$target"
  used="$part"
  [[ "$used" == "$module" ]] && continue
  theirs="${floor_of[$used]:-}"
  if [[ -z "$theirs" ]]; then
    echo "$file:$number: includes \"$target\", which is in no folder of the game or the engine"
    status=1
  elif [[ "$theirs" -ge "$own" && -z "${allowed["$rel $target"]:-}" ]]; then
    echo "$file:$number: '$module' includes \"$target\", which is not on a floor below it (nor a listed arrow up)"
    status=1
  fi
done < <(includes "${game[@]}")

# A listed arrow that the code no longer has is stale: the list says only what is so.
for a in "${upward[@]}"; do
  pair="${a%%:*}"
  from="${pair%% *}"
  to="${pair#* }"
  if ! grep -qE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"$to\"" "$src/$from" 2>/dev/null; then
    echo "tools/layers/check_includes.sh: the listed arrow $from -> $to is not in the code"
    status=1
  fi
done

[[ $status -eq 0 ]] && echo "include boundaries: clean"
exit $status
