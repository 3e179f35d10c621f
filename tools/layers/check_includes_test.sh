#!/usr/bin/env bash
# The include check on a copy of the engine with bad includes planted, one case at a time: each
# must fail and name the file; the untouched copy must pass.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
src="${1:-$here/../../src}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fresh() {
  rm -rf "$work/src"
  mkdir -p "$work/src"
  cp -r "$src/platform" "$work/src/platform"
}

fresh
"$here/check_includes.sh" "$work/src" >/dev/null || { echo "FAIL: the untouched copy does not pass"; exit 1; }

failures=0
# file to plant in | the include planted
cases=(
  'core/Engine.cpp|game_flow/CGameManager.h'
  'physics/PhysicsWorld.cpp|GameComponents.h'
  'core/Transform.cpp|platform/physics/PhysicsSystem.h'
  'storage/PersistentData.cpp|platform/core/Log.h'
  'ui/Button.cpp|platform/render/Camera.h'
)
for c in "${cases[@]}"; do
  file="${c%%|*}"
  include="${c#*|}"
  fresh
  printf '#include "%s"\n' "$include" >> "$work/src/platform/$file"
  if out="$("$here/check_includes.sh" "$work/src" 2>&1)"; then
    echo "FAIL: $file including $include passed"
    failures=$((failures + 1))
  elif ! grep -q "platform/$file" <<<"$out"; then
    echo "FAIL: $file including $include failed without naming the file: $out"
    failures=$((failures + 1))
  fi
done
[[ $failures -eq 0 ]] && echo "every planted include was caught"
exit $((failures > 0))
