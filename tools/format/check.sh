#!/usr/bin/env bash
# Lists the C++ files that clang-format (version 14, with the repository's .clang-format) would
# change, with the number of lines each would get, and fails when there is one. With --fix it
# rewrites them instead. Without paths it looks at the tracked files under src, tests, tools and
# bench.
#   tools/format/check.sh [--fix] [PATH...]
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root" || exit 2

fix=0
if [ "${1:-}" = "--fix" ]; then
  fix=1
  shift
fi

format=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null && "$candidate" --version | grep -q "version 14\."; then
    format="$candidate"
    break
  fi
done
if [ -z "$format" ]; then
  echo "format check: clang-format 14 is missing (apt-get install clang-format-14)" >&2
  exit 2
fi

paths=("$@")
[ ${#paths[@]} -eq 0 ] && paths=(src tests tools bench)

changed=0
checked=0
while IFS= read -r -d '' file; do
  checked=$((checked + 1))
  lines=$("$format" --style=file "$file" | diff "$file" - | grep -c '^>')
  [ "$lines" -eq 0 ] && continue
  changed=$((changed + 1))
  if [ "$fix" -eq 1 ]; then
    "$format" --style=file -i "$file"
    echo "formatted $file"
  else
    echo "$file: $lines line(s) would change"
  fi
done < <(git ls-files -z -- "${paths[@]}" | grep -zE '\.(cpp|h|hpp|cc|c)$')

if [ "$fix" -eq 1 ]; then
  echo "format check: $changed of $checked file(s) formatted"
  exit 0
fi
echo "format check: $changed of $checked file(s) would change"
[ "$changed" -eq 0 ]
