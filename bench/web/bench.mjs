// Prints the web build's download size, its load to the first frame in headless Chromium, and the
// frame time of the browser and node builds next to the native build's.
// usage: node bench/web/bench.mjs DIST_DIR NATIVE_FLINGDOLL
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";
import { gzipSync } from "node:zlib";

import { launchChromium, phone, startServer } from "../../tests/web/chromium.mjs";

const require = createRequire(path.resolve("build/web-test/package.json"));
const puppeteer = require("puppeteer-core");
const dist = path.resolve(process.argv[2] || "build/web/dist");
const native = path.resolve(process.argv[3] || "build/release/src/flingdoll");
const stage1 = path.resolve("tests/play/Stage1.json");
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => x.toFixed(2).padStart(7) + " ms";

// 1. Download size.
let raw = 0, packed = 0;
const mb = (n) => (n / 1e6).toFixed(2).padStart(6) + " MB";
console.log("download (gzip -9):");
const files = readdirSync(dist, { recursive: true }).filter((f) => statSync(path.join(dist, f)).isFile()).sort();
for (const name of files) {
  const bytes = readFileSync(path.join(dist, name));
  const gz = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  packed += gz;
  console.log(`  ${name.padEnd(16)} ${mb(bytes.length)} -> ${mb(gz)}`);
}
console.log(`  total            ${mb(raw)} -> ${mb(packed)}   (aim < 8 MB)`);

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
const nodeHeadless = perFrame((f) => timed("node", (d) => ["--no-experimental-fetch", "flingdoll.js", ...gameArgs(f, d, "/host")], dist));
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
