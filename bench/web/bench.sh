#!/usr/bin/env bash
# The web build's figures: the first visit over two emulated phone links (bytes on the wire until the
# title and in all, first frame), load to the first frame in headless Chromium on loopback, and
# the frame time of the browser build against the native one. Builds both first.
# usage: bench/web/bench.sh   (taskset -c 0,1 bench/web/bench.sh for two cores)
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/web/build.sh >/dev/null
cmake --build --preset release --target flingdoll >/dev/null
[ -d build/web-test/node_modules/puppeteer-core ] || tools/web/test.sh >/dev/null
exec node bench/web/bench.mjs build/web/dist build/web/game build/release/src/flingdoll
