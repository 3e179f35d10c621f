#!/usr/bin/env bash
# The web build's tests: builds it (tools/web/build.sh), plays every stage proof under node, and runs
# the browser test in headless Chromium (screenshots in build/web-test/screenshots). puppeteer-core
# comes from the npm registry once, into build/web-test; it drives the system's Chromium.
# usage: tools/web/test.sh [NATIVE_FLINGDOLL]   (the native build the title is compared with)
set -euo pipefail
cd "$(dirname "$0")/../.."
node tests/web/server_test.mjs
tools/web/build.sh
if ! cmp -s tests/web/package-lock.json build/web-test/package-lock.json; then
  mkdir -p build/web-test
  cp tests/web/package.json tests/web/package-lock.json build/web-test/
  (cd build/web-test && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
native="${1:-build/release/src/flingdoll}"
[ -x "$native" ] || { cmake --preset release >/dev/null && cmake --build --preset release --target flingdoll; }
node tests/web/node_plays.mjs build/web/game
node tests/web/browser_test.mjs build/web/dist build/web-test/screenshots "$native"
node tests/web/network_test.mjs build/web/dist build/web-test/screenshots
node tests/web/tabs_test.mjs build/web/dist
node tests/web/phone_test.mjs build/web/dist build/web-test/screenshots
