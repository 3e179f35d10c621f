#!/usr/bin/env bash
# The web build's tests: the web server's, then builds it (tools/web/build.sh), plays every stage
# proof under node (against the desktop's golden hashes), crosses recordings between it and the
# desktop, and runs the browser tests in headless Chromium (a play, every proof through the page,
# 120 Hz animation frames, the network, two tabs, phone screens, pixel ratios; screenshots in
# build/web-test/screenshots). puppeteer-core comes from the npm registry once, into build/web-test;
# it drives the system's Chromium.
# usage: tools/web/test.sh [NATIVE_FLINGDOLL]   (the native build the title is compared with)
set -euo pipefail
cd "$(dirname "$0")/../.."
# The server's test needs no build: it runs beside it.
mkdir -p build/web-test
node tests/web/server_test.mjs > build/web-test/server_test.log 2>&1 &
server_test=$!
tools/web/build.sh
if ! cmp -s tests/web/package-lock.json build/web-test/package-lock.json; then
  mkdir -p build/web-test
  cp tests/web/package.json tests/web/package-lock.json build/web-test/
  (cd build/web-test && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
native="${1:-build/release/src/flingdoll}"
[ -x "$native" ] || { cmake --preset release >/dev/null && cmake --build --preset release --target flingdoll; }
server_ok=0
wait "$server_test" && server_ok=1
cat build/web-test/server_test.log
[ "$server_ok" = 1 ]
node tests/web/node_plays.mjs build/web/game
node tests/web/cross_replay.mjs build/web/game "$native"
node tests/web/browser_plays.mjs build/web/dist "$native"
# Timed by the page's clock: alone, so the fast display's refreshes get the machine.
node tests/web/refresh_test.mjs build/web/dist
node tests/web/browser_test.mjs build/web/dist build/web-test/screenshots "$native"
# The network, two-tab, phone and pixel-ratio tests run side by side (each with its own Chromium and server).
pids=()
for t in network tabs phone; do
  node "tests/web/${t}_test.mjs" build/web/dist build/web-test/screenshots > "build/web-test/$t.log" 2>&1 &
  pids+=($!)
done
node tests/web/pixel_ratio_test.mjs build/web/dist > build/web-test/pixel_ratio.log 2>&1 &
pids+=($!)
browser_ok=1
for pid in "${pids[@]}"; do wait "$pid" || browser_ok=0; done
cat build/web-test/network.log build/web-test/tabs.log build/web-test/phone.log build/web-test/pixel_ratio.log
[ "$browser_ok" = 1 ]
