// The web build in a real browser: headless Chromium opens the page from 127.0.0.1, the first frame
// shows the title, a touch tap starts the game, a touch drag launches the character, and after a
// reload the saved data is still there.
// usage: node tests/web/browser_test.mjs DIST_DIR SCREENSHOT_DIR NATIVE_FLINGDOLL
import { spawnSync } from "node:child_process";
import { mkdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";

import { launchChromium, phone, startServer } from "./chromium.mjs";
import { fieldsOf } from "./node_game.mjs";

const require = createRequire(path.resolve("build/web-test/package.json"));
const puppeteer = require("puppeteer-core");

const dist = path.resolve(process.argv[2] || "build/web/dist");
const shots = path.resolve(process.argv[3] || "build/web-test/screenshots");
const nativeGame = path.resolve(process.argv[4] || "build/release/src/flingdoll");
mkdirSync(shots, { recursive: true });
const saveFolder = "/libsdl/FlingDoll/FlingDoll";

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
  return ok;
}

// Game pixels (origin bottom-left, as the harness's input files give them on a 630x1120 screen) to
// page points on the phone's canvas.
async function toPage(page, x, y) {
  const box = await page.$eval("#canvas", (c) => { const r = c.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; });
  return [box[0] + (x / 630) * box[2], box[1] + (1 - y / 1120) * box[3]];
}

async function waitFor(page, test, what, timeout = 30000) {
  try {
    await page.waitForFunction(test, { timeout, polling: 50 });
    return check(true, what);
  } catch {
    return check(false, what + " (timed out)");
  }
}

async function frameCount(page) { return page.evaluate(() => (window.dump() || {}).frame || 0); }
async function waitFrames(page, n) {
  const start = await frameCount(page);
  await page.waitForFunction((s, k) => window.dump() && window.dump().frame >= s + k, { timeout: 30000, polling: 20 }, start, n);
}

// How alike the screenshot is to the native build's picture of the same screen: pixel by pixel where
// nothing moves, and by colours for the whole (how much of the native picture's main colour, the sky,
// the screenshot has, and how much of the rest, wherever it is drawn).
async function compareImages(page, fileA, fileB) {
  const read = (f) => readFileSync(f).toString("base64");
  return page.evaluate(async (a, b) => {
    const histogram = async (data) => {
      const img = new Image();
      img.src = "data:image/png;base64," + data;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = img.width; c.height = img.height;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      const px = g.getImageData(0, 0, img.width, img.height).data;
      const bins = new Map();
      bins.px = px;
      for (let i = 0; i < px.length; i += 4) {
        const key = (px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4);
        bins.set(key, (bins.get(key) || 0) + 1);
      }
      return { size: [img.width, img.height], bins, total: img.width * img.height };
    };
    const shot = await histogram(a), native = await histogram(b);
    let main = -1, mainCount = 0;
    for (const [k, n] of native.bins) if (n > mainCount) { main = k; mainCount = n; }
    let rest = 0, shared = 0;
    for (const [k, n] of native.bins) {
      if (k === main) continue;
      rest += n;
      shared += Math.min(n, shot.bins.get(k) || 0);
    }
    // The still parts, pixel by pixel: the top band (stars, logo) and the bottom band (the buttons and
    // their labels); the character and the blinking prompt between them move.
    let still = 0, stillAlike = 0;
    const [w, h] = native.size;
    if (String(shot.size) === String(native.size)) {
      for (let y = 0; y < h; y += 2) {
        if (y > 0.26 * h && y < 0.78 * h) continue;
        for (let x = 0; x < w; x += 2, still++) {
          const i = (y * w + x) * 4, p = shot.bins.px, q = native.bins.px;
          const d = Math.max(Math.abs(p[i] - q[i]), Math.abs(p[i + 1] - q[i + 1]), Math.abs(p[i + 2] - q[i + 2]));
          if (d <= 24) stillAlike++;
        }
      }
    }
    return { size: shot.size, nativeSize: native.size, still: still ? stillAlike / still : 0, sky: Math.min(mainCount, shot.bins.get(main) || 0) / mainCount,
             rest: rest ? shared / rest : 0 };
  }, read(fileA), read(fileB));
}

const server = await startServer(dist);
const browser = await launchChromium(puppeteer);
try {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  // Errors, and the game's warnings about text it cannot draw.
  page.on("console", (m) => { if (m.type() === "error" || m.text().includes("warning: text:")) errors.push(m.text()); });
  await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
  // The test watches the page's Web Audio contexts (emscripten's OpenAL makes one).
  await page.evaluateOnNewDocument(() => {
    const Original = window.AudioContext;
    window.audioContexts = [];
    window.AudioContext = function (...args) {
      const context = new Original(...args);
      window.audioContexts.push(context);
      return context;
    };
    window.AudioContext.prototype = Original.prototype;
  });
  const audioStates = () => page.evaluate(() => window.audioContexts.map((c) => c.state).join(",") || "none");

  // 1. The first frame, then the title on the screen.
  const loadStart = Date.now();
  await page.goto(server.url, { waitUntil: "load" });
  if (await waitFor(page, () => window.firstFrameMs !== undefined, "the first frame", 60000)) {
    console.log(`     first frame ${Date.now() - loadStart} ms after the page was asked for`);
  }
  await waitFrames(page, 30);
  let dump = await page.evaluate(() => window.dump());
  check(dump && dump.scenes.includes("B_Title"), `the title scene runs (${dump && dump.scenes})`);
  const titleShot = path.join(shots, "title.png");
  await page.screenshot({ path: titleShot });
  // The native build draws the same title at the same pixel size (its character moves at random,
  // the rest is still).
  const nativeShot = path.join(shots, "title-native.png");
  const native = spawnSync(nativeGame, ["--headless", "--frames", "40", "--screen", `${phone.width * 2}x${phone.height * 2}`,
    "--data-dir", path.join(shots, "native-data"), "--screenshot", nativeShot], { stdio: "ignore" });
  const same = native.status === 0 ? await compareImages(page, titleShot, nativeShot) : { size: [], sky: 0, rest: 0 };
  check(String(same.size) === String(same.nativeSize) && same.still > 0.995 && same.sky > 0.9 && same.rest > 0.6,
        `the screenshot shows the title as the native build draws it (${same.size}: ${(100 * same.still).toFixed(1)}% of the ` +
        `still parts' pixels alike; ${(100 * same.sky).toFixed(1)}% of its main colour, ${(100 * same.rest).toFixed(1)}% of the others)`);
  const size = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  check(size[0] === phone.width * 2 && size[1] === phone.height * 2, `the canvas fills the viewport at the pixel ratio (${size})`);

  const soundBefore = await audioStates();

  // 2. A touch tap starts the game, and the sound with it.
  await page.touchscreen.tap(...(await toPage(page, 315, 500)));
  await waitFor(page, () => window.dump().scenes.includes("B_Game"), "a tap on the title starts the game");
  const soundAfter = await audioStates();
  // (Headless Chromium lets sound start before a gesture, so only the state after the touch is checked.)
  check(soundAfter === "running", `the sound plays after the first touch (Web Audio before: ${soundBefore}; after: ${soundAfter})`);
  await waitFrames(page, 40);
  await page.screenshot({ path: path.join(shots, "game.png") });

  // 3. A touch drag launches the character (stage 1's first drag of its recorded solution).
  await page.touchscreen.tap(...(await toPage(page, 315, 300)));
  await waitFrames(page, 20);
  const from = await toPage(page, 353.63, 678.88), to = await toPage(page, 276.37, 441.12);
  const touch = await page.touchscreen.touchStart(...from);
  for (let i = 1; i <= 4; i++) {
    await waitFrames(page, 2);
    await touch.move(from[0] + (to[0] - from[0]) * i / 4, from[1] + (to[1] - from[1]) * i / 4);
  }
  await waitFrames(page, 2);
  await touch.end();
  await waitFrames(page, 20);
  dump = await page.evaluate(() => window.dump());
  const jumps = (fieldsOf(dump, "/Player", "CPlayer") || {}).m_OperationCount;
  check(jumps === 1, `a touch drag launches the character (jumps ${jumps})`);
  await page.screenshot({ path: path.join(shots, "launch.png") });

  // 4. The save survives a reload: what was written before it (the stage's start in the analytics
  // lines, the save record) is read back from IndexedDB.
  await page.waitForFunction(() => Module.fdStorage.saves > 0 && !Module.fdStorage.busy, { timeout: 10000 });
  const before = await page.evaluate((dir) => ({
    save: Module.FS.readFile(dir + "/savedata.json", { encoding: "utf8" }),
    analytics: Module.FS.readFile(dir + "/analytics.jsonl", { encoding: "utf8" }),
  }), saveFolder);
  await page.reload({ waitUntil: "load" });
  await waitFor(page, () => window.firstFrameMs !== undefined, "the first frame after the reload", 60000);
  const after = await page.evaluate((dir) => ({
    save: Module.FS.analyzePath(dir + "/savedata.json").exists ? Module.FS.readFile(dir + "/savedata.json", { encoding: "utf8" }) : "",
    analytics: Module.FS.analyzePath(dir + "/analytics.jsonl").exists ? Module.FS.readFile(dir + "/analytics.jsonl", { encoding: "utf8" }) : "",
  }), saveFolder);
  check(after.save === before.save, "the save record is the same after the reload");
  check(before.analytics.includes('"level_start"') && after.analytics.startsWith(before.analytics),
        "the analytics lines written before the reload are still there");
  check(errors.length === 0, `no errors on the page${errors.length ? ": " + errors.join(" | ") : ""}`);

  // 5. A player whose browser asks for Japanese gets the title in Japanese, its font found.
  await page.close();  // (one tab plays at a time)
  const ja = await browser.newPage();
  const jaLog = [];
  ja.on("console", (m) => jaLog.push(m.text()));
  ja.on("pageerror", (e) => jaLog.push(String(e)));
  await ja.emulate({ viewport: phone, userAgent: await browser.userAgent() });
  await ja.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, "languages", { get: () => ["ja-JP", "ja"] });
    Object.defineProperty(navigator, "language", { get: () => "ja-JP" });
  });
  await ja.goto(server.url, { waitUntil: "load" });
  await waitFor(ja, () => window.firstFrameMs !== undefined, "the first frame in Japanese", 60000);
  await waitFrames(ja, 30);
  await ja.screenshot({ path: path.join(shots, "title-ja.png") });
  const fontThere = await ja.evaluate(() => Module.FS.analyzePath("/fonts/NotoSansCJKjp-Bold.otf").exists);
  const textTrouble = jaLog.filter((l) => /text:|font/i.test(l));
  check(fontThere && textTrouble.length === 0,
        `the Japanese font is there and the text draws with it${textTrouble.length ? ": " + textTrouble.join(" | ") : ""}`);
} finally {
  await browser.close();
  server.stop();
}
console.log(failures ? `browser test: ${failures} failed` : `browser test: passed (screenshots in ${shots})`);
process.exit(failures ? 1 : 0);
