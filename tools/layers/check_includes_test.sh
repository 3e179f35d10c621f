#!/usr/bin/env bash
# The include check on a copy of the sources with includes planted, one case at a time: each bad
# one must fail and name the file, each good one must pass; the untouched copy must pass.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
src="${1:-$here/../../src}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fresh() {
  rm -rf "$work/src"
  cp -r "$src" "$work/src"
}

# Plants `#include "include"` at the end of src/file (made, with its folder, when missing).
plant() {
  mkdir -p "$(dirname "$work/src/$1")"
  printf '#include "%s"\n' "$2" >> "$work/src/$1"
}

fresh
"$here/check_includes.sh" "$work/src" >/dev/null || { echo "FAIL: the untouched copy does not pass"; exit 1; }

failures=0
# file to plant in | the include planted
bad=(
  'platform/core/Engine.cpp|game_flow/CGameManager.h'
  'platform/physics/PhysicsWorld.cpp|GameComponents.h'
  'platform/core/Transform.cpp|platform/physics/PhysicsSystem.h'
  'platform/storage/PersistentData.cpp|platform/core/Log.h'
  'platform/ui/Button.cpp|platform/render/Camera.h'
  'game_flow/CGameManager.cpp|editor/StageEditor.h'
  'services/SoundManager.cpp|game_flow/CSaveData.h'
  'player/CPlayer.cpp|result/CResult.h'
  'result/CResult.cpp|front_end/COption.h'
  'editor/StageModel.cpp|harness/HarnessOptions.h'
  'stage_objects/CFloor.cpp|GameComponents.h'
  'player/CGrab.cpp|nowhere/Thing.h'
  'spring_pad/CSpringPad.cpp|player/CPlayer.h'
)
for c in "${bad[@]}"; do
  file="${c%%|*}"
  include="${c#*|}"
  fresh
  plant "$file" "$include"
  if out="$("$here/check_includes.sh" "$work/src" 2>&1)"; then
    echo "FAIL: $file including $include passed"
    failures=$((failures + 1))
  elif ! grep -q "$file" <<<"$out"; then
    echo "FAIL: $file including $include failed without naming the file: $out"
    failures=$((failures + 1))
  fi
done

# A listed arrow up the floors that the code has dropped fails too, naming the file.
fresh
sed -i '/#include "stage_objects\/Wall.h"/d' "$work/src/game_flow/CParameter.cpp"
if out="$("$here/check_includes.sh" "$work/src" 2>&1)" || ! grep -q "game_flow/CParameter.cpp" <<<"$out"; then
  echo "FAIL: a listed arrow missing from the code went unnoticed: $out"
  failures=$((failures + 1))
fi

good=(
  'editor/StageModel.cpp|services/SoundManager.h'
  'result/CResult.cpp|stage_objects/CBlock.h'
  'harness/Harness.cpp|front_end/CTitlePlayer.h'
  'front_end/COption.cpp|COption.h'
  'stage_objects/CBlock.cpp|platform/physics/RigidBody.h'
)
for c in "${good[@]}"; do
  file="${c%%|*}"
  include="${c#*|}"
  fresh
  plant "$file" "$include"
  if ! out="$("$here/check_includes.sh" "$work/src" 2>&1)"; then
    echo "FAIL: $file including $include was refused: $out"
    failures=$((failures + 1))
  fi
done
[[ $failures -eq 0 ]] && echo "every planted include was judged right"
exit $((failures > 0))
