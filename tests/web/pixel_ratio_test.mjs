// The launch at every pixel density: in headless Chromium on a phone's viewport at device pixel
// ratios 1, 2 and 3, a touch drag of the same length in page points launches the character with the
// same speed (the drag is measured in the design's pixels, not the device's), and that speed is
// the one the design screen gives the drag.
// usage: node tests/web/pixel_ratio_test.mjs DIST_DIR
import path from "node:path";
import { createRequire } from "node:module";

import { launchChromium, phone, startServer } from "./chromium.mjs";
import { fieldsOf } from "./node_game.mjs";

const require = createRequire(path.resolve("build/web-test/package.json"));
const puppeteer = require("puppeteer-core");

const dist = path.resolve(process.argv[2] || "build/web/dist");
const dragPoints = 120;  // page points, straight down
const ratios = [1, 2, 3];

// The game's frame count, from its state dump.
const frame = (page) => page.evaluate(() => (window.dump() || {}).frame || 0);
async function frames(page, n) {
  const until = (await frame(page)) + n;
  await page.waitForFunction((f) => window.dump() && window.dump().frame >= f, { timeout: 30000, polling: 20 }, until);
}

// A point of the canvas given as fractions of its width and height from its top-left corner.
async function onCanvas(page, fx, fy) {
  const r = await page.$eval("#canvas", (c) => c.getBoundingClientRect().toJSON());
  return [r.left + fx * r.width, r.top + fy * r.height];
}

// Starts the game from the title at this ratio, drags, and answers what the launch came to.
async function launchAt(browser, url, ratio) {
  const page = await browser.newPage();
  try {
    await page.emulate({ viewport: { ...phone, deviceScaleFactor: ratio }, userAgent: await browser.userAgent() });
    // The page caps its drawing buffer at 2 pixels a point; lifted here so each ratio draws at its own.
    await page.goto(`${url}?pixel-ratio=${ratio}`, { waitUntil: "load" });
    await page.waitForFunction(() => window.firstFrameMs !== undefined, { timeout: 60000 });
    await frames(page, 20);
    await page.touchscreen.tap(...(await onCanvas(page, 0.5, 0.55)));
    await page.waitForFunction(() => window.dump().scenes.includes("B_Game"), { timeout: 30000 });
    await frames(page, 20);
    await page.touchscreen.tap(...(await onCanvas(page, 0.5, 0.7)));  // skips the goal preview
    await frames(page, 30);
    const [x, y] = await onCanvas(page, 0.5, 0.4);
    const touch = await page.touchscreen.touchStart(x, y);
    for (let i = 1; i <= 6; i++) {
      await frames(page, 2);
      await touch.move(x, y + (dragPoints * i) / 6);
    }
    await frames(page, 2);
    await touch.end();
    await frames(page, 20);
    const dump = await page.evaluate(() => window.dump());
    const player = fieldsOf(dump, "/Player", "CPlayer") || {};
    const canvas = await page.$eval("#canvas", (c) => [c.width, c.height, c.getBoundingClientRect().width, c.getBoundingClientRect().height]);
    const power = player.m_PowerVec || [0, 0, 0];
    return { jumps: player.m_OperationCount, speed: Math.hypot(power[0], power[1]), up: power[1] > 0, canvas };
  } finally {
    await page.close();
  }
}

const server = await startServer(dist, Number(process.env.FD_WEB_PORT || 0));
const browser = await launchChromium(puppeteer);
let failures = 0;
const check = (ok, what) => {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
};
try {
  const results = [];
  for (const ratio of ratios) results.push(await launchAt(browser, server.url, ratio));
  // The design screen (630 x 1120) fitted in the canvas: design pixels per page point.
  const [, , width, height] = results[0].canvas;
  const expected = Math.min(16, (dragPoints / Math.min(width / 630, height / 1120)) * 0.03);
  results.forEach((r, i) => {
    check(r.jumps === 1 && r.up, `ratio ${ratios[i]} (canvas ${r.canvas[0]}x${r.canvas[1]}): a ${dragPoints}-point drag down launches up (jumps ${r.jumps})`);
    check(Math.abs(r.speed - expected) < 0.01 * expected,
          `ratio ${ratios[i]}: launch speed ${r.speed.toFixed(4)}, the design screen gives ${expected.toFixed(4)}`);
  });
} finally {
  await browser.close();
  server.stop();
}
console.log(failures ? `pixel ratio test: ${failures} failed` : "pixel ratio test: passed");
process.exit(failures ? 1 : 0);
