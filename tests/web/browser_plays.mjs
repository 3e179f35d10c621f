// The WebAssembly build in headless Chromium, through the page as a player's browser runs it:
// every shipped stage proof plays as natively, to the desktop's golden hash; and a recording made in
// the page replays on the desktop build frame for frame. Each run is the page's own arguments plus
// the harness's headless run, its input written into the page's file system before the game starts.
// usage: node tests/web/browser_plays.mjs DIST_DIR NATIVE_FLINGDOLL [STAGE...]   (default: every proof)
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { createRequire } from "node:module";

import { launchChromium, phone, startServer } from "./chromium.mjs";
import { playAll, playDir, proofArguments } from "./proofs.mjs";

const require = createRequire(path.resolve("build/web-test/package.json"));
const puppeteer = require("puppeteer-core");

const dist = path.resolve(process.argv[2] || "build/web/dist");
const native = path.resolve(process.argv[3] || "build/release/src/flingdoll");
const stages = process.argv.length > 4 ? process.argv.slice(4) : undefined;

// Runs the game in a new page with `args` after the page's own, `input` at /run/input.json;
// resolves to the text of the file the run writes at /run/OUT (null when the run failed).
// Each run has a browser context of its own: its own storage, so runs side by side are separate
// players, not tabs of one that the game lets play one at a time.
async function runInPage(browser, url, args, input, out) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  try {
    await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
    await page.evaluateOnNewDocument((extra, text) => {
      let module;
      Object.defineProperty(window, "Module", {
        configurable: true,
        get: () => module,
        set: (m) => {
          if (m && !m.runAdded) {
            m.runAdded = true;
            m.arguments = (m.arguments || []).concat(extra);
            m.preRun = [].concat(m.preRun || [], () => {
              m.FS.mkdir("/run");
              m.FS.writeFile("/run/input.json", text);
            });
          }
          module = m;
        },
      });
    }, args, input);
    await page.goto(url, { waitUntil: "load" });
    await page.waitForFunction((file) => window.Module && Module.FS && Module.FS.analyzePath(file).exists,
                               { timeout: 240000, polling: 250 }, `/run/${out}`);
    return await page.evaluate((file) => Module.FS.readFile(file, { encoding: "utf8" }), `/run/${out}`);
  } catch (e) {
    console.error(`the page's run failed: ${e.message}`);
    return null;
  } finally {
    await context.close();
  }
}

// The proofs' touches are in the harness's default screen (630x1120), not the page's canvas.
const proofRun = (stage) => [...proofArguments(stage, "/run/input.json"), "--screen", "630x1120", "--data-dir", "/run/data"];
const proofInput = (stage) => readFileSync(path.join(playDir, `Stage${stage}.json`), "utf8");

const server = await startServer(dist);
const browser = await launchChromium(puppeteer);
let failed = 1;
try {
  failed = await playAll("browser plays", async (stage) => {
    const dump = await runInPage(browser, server.url, [...proofRun(stage), "--dump", "/run/dump.json"], proofInput(stage), "dump.json");
    return dump && JSON.parse(dump);
  }, stages, 4);

  // Recorded in the page (the stage with the most launches), replayed on the desktop.
  const stage = "29";
  const recording = await runInPage(browser, server.url, [...proofRun(stage), "--record", "/run/recording.json"],
                                    proofInput(stage), "recording.json");
  const dir = mkdtempSync(path.join(tmpdir(), "fd-browser-recording-"));
  try {
    let said = "the page's run failed";
    if (recording) {
      writeFileSync(path.join(dir, "recording.json"), recording);
      const r = spawnSync(native, ["--headless", "--replay", path.join(dir, "recording.json"), "--data-dir", path.join(dir, "data")],
                          { encoding: "utf8" });
      said = (r.stdout.split("\n").filter((l) => l.startsWith("flingdoll: the replay")).pop() || r.stderr).trim();
      if (r.status === 0) said = "matches: " + said;
    }
    const ok = said.startsWith("matches");
    console.log(`stage ${stage}: recorded in the page in Chromium, replayed on the desktop: ${ok ? said : "FAILS (" + said + ")"}`);
    if (!ok) failed++;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
} finally {
  await browser.close();
  server.stop();
}
process.exit(failed ? 1 : 0);
