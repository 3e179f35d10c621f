// Prints the web build's first visit over two emulated phone links (bytes on the wire until the
// title and in all, time to the first frame), its load to the first frame in headless Chromium on
// loopback, and the frame time of the browser and node builds next to the native build's.
// usage: node bench/web/bench.mjs DIST_DIR GAME_DIR NATIVE_FLINGDOLL
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";

import { launchChromium, phone, startServer } from "../../tests/web/chromium.mjs";

const require = createRequire(path.resolve("build/web-test/package.json"));
const puppeteer = require("puppeteer-core");
const dist = path.resolve(process.argv[2] || "build/web/dist");
const game = path.resolve(process.argv[3] || "build/web/game");
const native = path.resolve(process.argv[4] || "build/release/src/flingdoll");
const stage1 = path.resolve("tests/play/Stage1.json");
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => x.toFixed(2).padStart(7) + " ms";

// 1. The first visit on the wire, as the project's server sends it (compressed copies), over two
// emulated phone links: the bytes until the first frame (the title), the bytes in all once the page
// is quiet, and the time to the first frame. Each visit in a fresh profile, nothing cached.
const mb = (n) => (n / 1e6).toFixed(2).padStart(6) + " MB";
const links = [["4G, 9 Mbps / 40 ms", 9e6, 40, 4000], ["slow, 1.6 Mbps / 150 ms", 1.6e6, 150, 15000]];
{
  const server = await startServer(dist);
  const browser = await launchChromium(puppeteer);
  try {
    console.log("first visit (bytes on the wire, headers and bodies):");
    for (const [name, bits, latency, aim] of links) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
      const cdp = await page.createCDPSession();
      await cdp.send("Network.enable");
      await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
      await cdp.send("Network.emulateNetworkConditions", { offline: false, latency, downloadThroughput: bits / 8, uploadThroughput: bits / 8 });
      let wire = 0, untilTitle = null;
      cdp.on("Network.loadingFinished", (e) => { wire += e.encodedDataLength; });
      await page.goto(server.url);
      await page.waitForFunction(() => window.firstFrameMs !== undefined, { timeout: 120000, polling: 10 });
      untilTitle = wire;
      const first = await page.evaluate(() => window.firstFrameMs);
      // In all: once the later bundles are in, and no bytes for a second more.
      await page.waitForFunction(() => window.laterArrivedMs !== undefined, { timeout: 120000, polling: 50 });
      for (let last = -1; last !== wire;) { last = wire; await new Promise((r) => setTimeout(r, 1000)); }
      console.log(`  ${name.padEnd(26)} until the title ${mb(untilTitle)} (aim <= 2.5 MB)   in all ${mb(wire)} (aim <= 4 MB)   ` +
                  `first frame ${(first / 1000).toFixed(2)} s (aim <= ${aim / 1000} s)`);
      await context.close();
    }
  } finally {
    await browser.close();
    server.stop();
  }
}

// 2 and 3 in the browser: five fresh loads to the first frame (no cache), then the frame work of
// stage 1 waiting for its first touch (after the tap that starts it), 300 frames, on SwiftShader.
const server = await startServer(dist);
const browser = await launchChromium(puppeteer);
const loads = [];
let browserFrame = 0, browserInterval = 0;
try {
  for (let i = 0; i < 5; i++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setCacheEnabled(false);
    await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
    await page.goto(server.url);
    await page.waitForFunction(() => window.firstFrameMs !== undefined, { timeout: 60000, polling: 10 });
    loads.push(await page.evaluate(() => window.firstFrameMs));
    if (i === 4) {
      const box = await page.$eval("#canvas", (c) => { const r = c.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height * 0.6]; });
      await page.touchscreen.tap(box[0], box[1]);
      await page.waitForFunction(() => window.dump().scenes.includes("B_Game"), { timeout: 30000 });
      await page.evaluate(() => window.frameWorkMs());
      const [start, t0] = await page.evaluate(() => [window.dump().frame, performance.now()]);
      await page.waitForFunction((s) => window.dump().frame >= s + 300, { timeout: 120000, polling: 100 }, start);
      const [end, t1, work] = await page.evaluate(() => [window.dump().frame, performance.now(), window.frameWorkMs()]);
      browserFrame = work;
      browserInterval = (t1 - t0) / (end - start);
    }
    await context.close();
  }
} finally {
  await browser.close();
  server.stop();
}
console.log(`load to first frame, headless Chromium (median of 5 uncached loads): ${ms(median(loads))}   (aim < 2000 ms; all: ${loads.map((x) => x.toFixed(0)).join(", ")})`);

// Frame time of a headless run: the difference between a long and a short run of stage 1's solution,
// per extra frame, so that start-up does not count.
function timed(cmd, args, cwd) {
  const data = mkdtempSync(path.join(tmpdir(), "fd-bench-"));
  const start = process.hrtime.bigint();
  spawnSync(cmd, args(data), { cwd, stdio: "ignore" });
  const elapsed = Number(process.hrtime.bigint() - start) / 1e6;
  rmSync(data, { recursive: true, force: true });
  return elapsed;
}
function perFrame(run) {
  const short = median([0, 1, 2].map(() => run(100)));
  const long = median([0, 1, 2].map(() => run(700)));
  return (long - short) / 600;
}
const gameArgs = (frames, data, host) => ["--headless", "--scene", "B_Game", "--stage", "1", "--frames", String(frames),
  "--input", host + stage1, "--data-dir", host + data];
const nativeHeadless = perFrame((f) => timed(native, (d) => gameArgs(f, d, ""), "."));
const nodeHeadless = perFrame((f) => timed("node", (d) => ["--no-experimental-fetch", "flingdoll.js", ...gameArgs(f, d, "/host")], game));
// The native game drawing stage 1 waiting for its first touch in a window at the browser's pixel
// size, on Xvfb's software GL (Mesa), next to the browser's same screen on SwiftShader.
let nativeDrawn = NaN;
const display = ":" + (90 + Math.floor(Math.random() * 9));
const xvfb = spawnSync("sh", ["-c", `command -v Xvfb`]).status === 0 ? execFileSync("sh", ["-c",
  `Xvfb ${display} -screen 0 1280x1800x24 >/dev/null 2>&1 & echo $!`]).toString().trim() : "";
if (xvfb) {
  await new Promise((r) => setTimeout(r, 1000));
  const windowed = (frames) => timed(native, (d) => ["--scene", "B_Game", "--stage", "1", "--frames", String(frames),
    "--screen", `${phone.width * 2}x${phone.height * 2}`, "--data-dir", d], ".");
  process.env.DISPLAY = display;
  nativeDrawn = perFrame(windowed);
  process.kill(Number(xvfb));
}
console.log("frame time (milliseconds a frame):");
console.log(`  stage 1 played headless:      native ${ms(nativeHeadless)}   wasm under node ${ms(nodeHeadless)}   ratio ${(nodeHeadless / nativeHeadless).toFixed(2)}x   (aim <= 2x)`);
console.log(`  stage 1 drawn, software GL:   native ${ms(nativeDrawn)} (Xvfb, ${phone.width * 2}x${phone.height * 2})   browser ${ms(browserFrame)} of work (SwiftShader, ${phone.width * 2}x${phone.height * 2})   ratio ${(browserFrame / nativeDrawn).toFixed(2)}x`);
console.log(`    (the browser's work is the game's and its GL calls; SwiftShader draws in Chromium's GPU process after it.` +
            ` Animation frames came every ${ms(browserInterval)}: 16.7 ms is the display's 60 Hz, more means drawing held them up)`);
