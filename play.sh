#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to the game (see docs/harness.md).
# With --web first: builds the web version and serves it (further options: --host ADDRESS, --port N).
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
  shift
  tools/web/build.sh
  exec node tools/web/serve.mjs "$@"
fi
tools/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target flingdoll
exec build/release/src/flingdoll "$@"
