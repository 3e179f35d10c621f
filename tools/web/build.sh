#!/usr/bin/env bash
# Builds the web version into build/web/dist: the libraries once (tools/web/deps.sh), then the game.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/deps.sh --web
tools/web/deps.sh
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web
