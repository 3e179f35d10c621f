// The page on phone screens, in headless Chromium: the drawing buffer at the pixel ratio capped at 2
// (and the setting that lifts it) on common phone sizes, a phone turned sideways pausing the game
// under a hint and resuming when turned back, and a mouse drag that leaves the canvas still reaching
// the game.
// usage: node tests/web/phone_test.mjs DIST_DIR [SCREENSHOT_DIR]
import path from "node:path";

import { checks, launchChromium, startServer, puppeteerCore } from "./chromium.mjs";

const puppeteer = puppeteerCore();
const dist = path.resolve(process.argv[2] || "build/web/dist");
const shots = path.resolve(process.argv[3] || "build/web-test/screenshots");

const { check, finish } = checks();
const firstFrame = (page) => page.waitForFunction(() => window.firstFrameMs !== undefined && window.dump(), { timeout: 60000, polling: 50 })
  .then(() => true, () => false);
const frame = (page) => page.evaluate(() => window.dump().frame);

async function openPhone(browser, viewport, query = "") {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport, userAgent: await browser.userAgent() });
  await page.goto(browser.url + query);
  check(await firstFrame(page), `the first frame at ${viewport.width}x${viewport.height} (DPR ${viewport.deviceScaleFactor})`);
  return { page, close: () => context.close() };
}

const server = await startServer(dist);
const browser = await launchChromium(puppeteer);
browser.url = server.url;
try {
  // 1. Phone sizes: the canvas fills the screen, drawn at most at 2 pixels a point.
  const sizes = [[360, 640, 3, ""], [390, 844, 3, ""], [412, 915, 2.625, ""], [390, 844, 3, "?pixel-ratio=3"]];
  for (const [width, height, dpr, query] of sizes) {
    const { page, close } = await openPhone(browser, { width, height, deviceScaleFactor: dpr, isMobile: true, hasTouch: true }, query);
    const ratio = query ? dpr : Math.min(dpr, 2);
    const [w, h] = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
    check(w === Math.round(width * ratio) && h === Math.round(height * ratio),
          `at ${width}x${height}${query}, the drawing buffer is ${w}x${h} (${ratio} pixels a point)`);
    await page.screenshot({ path: path.join(shots, `phone-${width}x${height}${query ? "-dpr3" : ""}.png`) });
    await close();
  }

  // 2. Turned sideways: the hint over the paused game; turned back, the game goes on.
  {
    const portrait = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
    const { page, close } = await openPhone(browser, portrait);
    await page.setViewport({ ...portrait, width: 844, height: 390, isLandscape: true });
    await page.waitForFunction(() => getComputedStyle(document.getElementById("turn")).display !== "none", { timeout: 5000 }).catch(() => {});
    const hint = await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display !== "none");
    const f0 = await frame(page);
    await new Promise((r) => setTimeout(r, 500));
    const f1 = await frame(page);
    check(hint && f1 === f0, `sideways, the hint shows over the paused game (hint ${hint}; frames ${f0} -> ${f1})`);
    await page.screenshot({ path: path.join(shots, "phone-sideways.png") });
    await page.setViewport(portrait);
    await page.waitForFunction((f) => window.dump().frame > f + 10, { timeout: 5000, polling: 50 }, f1).catch(() => {});
    const hidden = await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display === "none");
    check(hidden && await frame(page) > f1 + 10, "upright again, the hint goes and the game goes on");
    await close();
  }

  // 3. A desktop mouse drag that leaves the canvas still reaches it (the game listens on the canvas).
  {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 1280, height: 720 });
    await page.goto(server.url);
    await firstFrame(page);
    const box = await page.$eval("#canvas", (c) => { const r = c.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; });
    await page.evaluate(() => {
      window.movesOutside = 0;
      const canvas = document.getElementById("canvas");
      canvas.addEventListener("mousemove", (e) => {
        const r = canvas.getBoundingClientRect();
        if (e.clientX < r.left || e.clientX > r.right) window.movesOutside++;
      });
    });
    await page.mouse.move(box[0] + box[2] / 2, box[1] + box[3] * 0.6);
    await page.mouse.down();
    for (let i = 1; i <= 5; i++) await page.mouse.move(box[0] + box[2] + 40 * i, box[1] + box[3] * 0.7);
    await page.mouse.up();
    const outside = await page.evaluate(() => window.movesOutside);
    check(outside >= 4, `the canvas follows a mouse drag outside it (${outside} moves outside)`);
    await context.close();
  }
} finally {
  await browser.close();
  server.stop();
}
finish("phone test");
