#!/usr/bin/env bash
# Checks the engine's include boundaries under a source folder (src by default): nothing in
# platform/ includes game code, and each platform module includes only itself and the modules in
# the layers below its own. Prints every breach and fails when there is one.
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

declare -A layer_of
for i in "${!layers[@]}"; do
  for m in ${layers[$i]}; do layer_of[$m]=$i; done
done

status=0
# Every quoted include under platform/: file:line:#include "target"
while IFS= read -r line; do
  file="${line%%:*}"
  rest="${line#*:}"
  number="${rest%%:*}"
  [[ "$rest" =~ \"([^\"]*)\" ]] || continue
  target="${BASH_REMATCH[1]}"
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
done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src/platform")

[[ $status -eq 0 ]] && echo "include boundaries: clean"
exit $status
