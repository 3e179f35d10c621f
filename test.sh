#!/usr/bin/env bash
# Builds everything and runs the whole test suite, with the release preset (or the one FD_PRESET
# names: the CI's is "ci", where a warning fails the build), then the sanitizer run.
set -euo pipefail
cd "$(dirname "$0")"
preset="${FD_PRESET:-release}"
tools/deps.sh --tests --web
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
tools/web/test.sh "build/$preset/src/flingdoll"
# The engine core, readers, game logic and a few stage plays again under the address and
# undefined-behaviour sanitizers (about four minutes from a clean build on two cores).
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize -j "$(nproc)"
