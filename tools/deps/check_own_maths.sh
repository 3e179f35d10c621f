#!/usr/bin/env bash
# Fails when a binary that runs the simulation takes a rounded maths function (sin, powf, ...) from
# the system's libm instead of the musl build linked into it (src/platform/libm): such a call rounds
# as glibc does on the desktop and as musl does in the browser, and the two builds drift apart.
#   tools/deps/check_own_maths.sh BINARY...
set -euo pipefail
pattern='^(sin|cos|tan|sincos|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|acosh|atanh|exp|exp2|expm1|exp10|log|log2|log10|log1p|pow|cbrt|hypot|erf|erfc|tgamma|lgamma)[fl]?$'
failed=0
for bin in "$@"; do
  imported=$(nm -D --undefined-only "$bin" | awk '{print $NF}' | sed 's/@.*//' | grep -E "$pattern" || true)
  if [ -n "$imported" ]; then
    echo "$bin takes these from the system's libm: $(echo $imported)" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "no rounded maths from the system's libm in: $*"
exit $failed
