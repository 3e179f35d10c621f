// A live game in the browser runs 60 game frames a second whatever the display's rate: the page's
// animation frames are replaced by a 120 Hz clock before the game starts, and the game frames run
// over a few seconds of the page's clock are counted.
// usage: node tests/web/refresh_test.mjs DIST_DIR
import path from "node:path";
import { createRequire } from "node:module";

import { launchChromium, startServer } from "./chromium.mjs";

const require = createRequire(path.resolve("build/web-test/package.json"));
const puppeteer = require("puppeteer-core");
const dist = path.resolve(process.argv[2] || "build/web/dist");
const hz = 120;

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
}

const server = await startServer(dist);
const browser = await launchChromium(puppeteer);
try {
  const page = await browser.newPage();
  // A small canvas, so the software renderer keeps up with the fast display.
  await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 1 });
  await page.evaluateOnNewDocument((rate) => {
    let next = performance.now();
    window.refreshes = 0;
    window.requestAnimationFrame = (callback) => {
      next = Math.max(next + 1000 / rate, performance.now());
      return setTimeout(() => { window.refreshes++; callback(performance.now()); }, next - performance.now());
    };
    window.cancelAnimationFrame = (id) => clearTimeout(id);
  }, hz);
  await page.goto(server.url, { waitUntil: "load" });
  await page.waitForFunction(() => window.firstFrameMs !== undefined, { timeout: 60000 });
  const sample = () => page.evaluate(() => [performance.now(), Module._fd_game_frames(), window.refreshes]);
  await new Promise((r) => setTimeout(r, 1000));
  const [t0, frames0, refreshes0] = await sample();
  await new Promise((r) => setTimeout(r, 4000));
  const [t1, frames1, refreshes1] = await sample();
  const seconds = (t1 - t0) / 1000;
  const refreshRate = (refreshes1 - refreshes0) / seconds, frameRate = (frames1 - frames0) / seconds;
  // A loaded machine's software renderer may not reach the full rate; above 60 the check still means
  // what it says (a loop of one game frame per refresh would run as many frames as refreshes).
  check(refreshRate > 64, `the page refreshed faster than 60 Hz, aiming at ${hz} (${refreshRate.toFixed(1)} a second)`);
  check(Math.abs(frameRate - 60) < 3, `the game ran 60 game frames a second (${frameRate.toFixed(1)})`);
} finally {
  await browser.close();
  server.stop();
}
process.exit(failures ? 1 : 0);
