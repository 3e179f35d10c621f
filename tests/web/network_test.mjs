// The web build as a phone on a real network sees it, in headless Chromium: what the first visit
// costs on the wire (compressed copies, within budget), downloads that fail (a WebAssembly
// connection reset, a data 404) showing Retry and the game starting after it, a second visit with
// the network off starting from the service worker's cache, and the page installable.
// usage: node tests/web/network_test.mjs DIST_DIR [SCREENSHOT_DIR]
import path from "node:path";

import { checks, launchChromium, phone, startServer, puppeteerCore } from "./chromium.mjs";

const puppeteer = puppeteerCore();
const dist = path.resolve(process.argv[2] || "build/web/dist");
const shots = path.resolve(process.argv[3] || "build/web-test/screenshots");

const { check, finish } = checks();
const firstFrame = (page, timeout = 60000) =>
  page.waitForFunction(() => window.firstFrameMs !== undefined, { timeout, polling: 50 }).then(() => true, () => false);
const retryShown = (page) =>
  page.waitForFunction(() => getComputedStyle(document.getElementById("retry")).display !== "none" &&
                             getComputedStyle(document.getElementById("message")).display !== "none",
  { timeout: 30000, polling: 50 }).then(() => true, () => false);

// Bytes on the wire (headers and bodies, as the network sends them) for each URL a page loads.
async function countWire(page) {
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  const urls = new Map(), bytes = new Map();
  cdp.on("Network.requestWillBeSent", (e) => urls.set(e.requestId, e.request.url));
  cdp.on("Network.loadingFinished", (e) => bytes.set(urls.get(e.requestId), e.encodedDataLength));
  return bytes;
}

async function phonePage(context) {
  const page = await context.newPage();
  await page.emulate({ viewport: phone, userAgent: await context.browser().userAgent() });
  return page;
}

const server = await startServer(dist);
const browser = await launchChromium(puppeteer);
try {
  // 1. The first visit: every file compressed on the wire, within the budget.
  {
    const context = await browser.createBrowserContext();
    const page = await phonePage(context);
    const wire = await countWire(page);
    await page.goto(server.url);
    check(await firstFrame(page), "the first visit shows the first frame");
    const before = await page.evaluate(() => Module.FS.analyzePath("/assets/video/promo_1.ogv").exists);
    const arrived = await page.waitForFunction(() => Module.FS.analyzePath("/assets/video/promo_1.ogv").exists &&
      Module.FS.analyzePath("/assets/sprites/ad_still_1.png").exists, { timeout: 30000, polling: 50 }).then(() => true, () => false);
    check(!before && arrived, `the assets the title does not need arrive after the first frame (before: ${before}; then: ${arrived})`);
    const total = [...wire.values()].reduce((a, b) => a + b, 0);
    const wasm = [...wire].find(([url]) => url.endsWith(".wasm"));
    const decoded = await page.evaluate(() => performance.getEntriesByType("resource").filter((r) => r.name.endsWith(".wasm"))
      .map((r) => [r.encodedBodySize, r.decodedBodySize])[0]);
    check(wasm && decoded && decoded[0] < 0.5 * decoded[1],
          `the WebAssembly comes compressed (${decoded && decoded[0]} bytes on the wire for ${decoded && decoded[1]})`);
    check(total > 0 && total <= 4e6, `the first visit is at most 4 MB on the wire (${(total / 1e6).toFixed(2)} MB)`);
    await context.close();
  }

  // 2. Failed downloads: a reset WebAssembly download, a data file answered 404. Each shows the
  // message with Retry; after Retry (the network back) the game starts.
  const faults = [
    ["a WebAssembly connection reset", /\.wasm$/, (request) => request.abort("connectionreset")],
    ["a data file's 404", /\.data$/, (request) => request.respond({ status: 404, contentType: "text/plain", body: "not found" })],
  ];
  for (const [what, pattern, fail] of faults) {
    const context = await browser.createBrowserContext();
    const page = await phonePage(context);
    let broken = true;
    await page.setRequestInterception(true);
    page.on("request", (request) => {
      if (broken && pattern.test(new URL(request.url()).pathname)) fail(request);
      else request.continue();
    });
    await page.goto(server.url);
    check(await retryShown(page), `${what} shows a message with Retry`);
    await page.screenshot({ path: path.join(shots, `retry-${pattern.source.replace(/\W/g, "")}.png`) });
    broken = false;
    await page.click("#retry");
    check(await firstFrame(page), `after ${what}, Retry starts the game`);
    await context.close();
  }

  // 3. A second visit with the network off starts from the service worker's cache.
  {
    const context = await browser.createBrowserContext();
    const page = await phonePage(context);
    await page.goto(server.url);
    await firstFrame(page);
    // The worker installs after the first frame and takes the page over.
    const controlled = await page.waitForFunction(() => navigator.serviceWorker.controller !== null,
      { timeout: 30000, polling: 100 }).then(() => true, () => false);
    check(controlled, "the service worker takes over after the first visit");
    await page.setOfflineMode(true);
    await page.reload();
    check(await firstFrame(page), "a second visit with the network off shows the first frame");
    const scenes = await page.evaluate(() => (window.dump() || {}).scenes || []);
    check(scenes.includes("B_Title"), `offline, the title runs (${scenes})`);
    await context.close();
  }

  // 4. Installable (the browser's own check; in the default profile, as a fresh one is incognito).
  {
    const page = await phonePage(browser.defaultBrowserContext());
    await page.goto(server.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000, polling: 100 }).catch(() => {});
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    const manifest = await cdp.send("Page.getAppManifest");
    check(installabilityErrors.length === 0 && manifest.errors.length === 0 && /"standalone"/.test(manifest.data),
          `the page can be added to a home screen (${JSON.stringify(installabilityErrors.map((e) => e.errorId))}, manifest errors ${manifest.errors.length})`);
    await page.close();
  }
} finally {
  await browser.close();
  server.stop();
}
finish("network test");
