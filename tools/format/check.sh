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

formatted="$(mktemp)"
trap 'rm -f "$formatted"' EXIT
changed=0
checked=0
failed=0
while IFS= read -r -d '' file; do
  checked=$((checked + 1))
  if ! "$format" --style=file "$file" > "$formatted" 2>/dev/null; then
    echo "$file: clang-format failed on it" >&2
    failed=$((failed + 1))
    continue
  fi
  lines=$(diff "$file" "$formatted" | grep -c '^>')
  [ "$lines" -eq 0 ] && cmp -s "$file" "$formatted" && continue
  changed=$((changed + 1))
  if [ "$fix" -eq 1 ]; then
    cat "$formatted" > "$file"
    echo "formatted $file"
  else
    echo "$file: $lines line(s) would change"
  fi
done < <(git ls-files -z -- "${paths[@]}" | grep -zE '\.(cpp|h|hpp|cc|c)$')

[ "$failed" -gt 0 ] && echo "format check: clang-format failed on $failed file(s)" >&2
if [ "$fix" -eq 1 ]; then
  echo "format check: $changed of $checked file(s) formatted"
  [ "$failed" -eq 0 ]
  exit
fi
echo "format check: $changed of $checked file(s) would change"
[ "$changed" -eq 0 ] && [ "$failed" -eq 0 ]
