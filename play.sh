#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to the game (see docs/harness.md).
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target flingdoll
exec build/release/src/flingdoll "$@"
