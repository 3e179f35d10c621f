// Two tabs of the game on one phone, in headless Chromium: one plays at a time (the other offers to
// take over), and no star stored by either is lost, whichever takes over from which; storage that
// is refused shows a notice once. A tab's stage
// clear is its save record gaining the stage's stars, written through the game's own storage path.
// usage: node tests/web/tabs_test.mjs DIST_DIR
import path from "node:path";

import { checks, launchChromium, phone, startServer, puppeteerCore } from "./chromium.mjs";

const puppeteer = puppeteerCore();
const dist = path.resolve(process.argv[2] || "build/web/dist");
const saveFile = "/libsdl/FlingDoll/FlingDoll/savedata.json";

const { check, finish } = checks();
const wait = (page, test, timeout = 60000, ...args) =>
  page.waitForFunction(test, { timeout, polling: 50 }, ...args).then(() => true, () => false);
const firstFrame = (page) => wait(page, () => window.firstFrameMs !== undefined);
const asked = (page, label) => wait(page, (l) => document.getElementById("message").style.display === "block" &&
  document.getElementById("retry").textContent === l, 30000, label);
const idle = (page) => wait(page, () => Module.fdStorage.saves > 0 && !Module.fdStorage.busy, 30000);

async function open(context) {
  const page = await context.newPage();
  await page.emulate({ viewport: phone, userAgent: await context.browser().userAgent() });
  await page.goto(context.url);
  return page;
}

// The tab clears `stage` with `stars`: its save record gains them through the game's storage, and
// the tab is reloaded so that its game holds them too (it writes its whole record back when hidden).
async function clear(page, stage, stars) {
  await page.bringToFront();
  const before = await page.evaluate(() => Module.fdStorage.saves);
  await page.evaluate((file, i, n) => {
    const save = JSON.parse(Module.FS.readFile(file, { encoding: "utf8" }));
    save.m_StageStarNum[i] = n;
    save.m_HaveStar += n;
    Module.FS.writeFile(file, JSON.stringify(save));
    Module.fdStorage.save();
  }, saveFile, stage - 1, stars);
  await wait(page, (n) => Module.fdStorage.saves > n && !Module.fdStorage.busy, 30000, before);
  await page.reload();
  await firstFrame(page);
  await idle(page);
}

// A tap on the message's button (Play here), the tab in front as a player's would be.
async function press(page) {
  await page.bringToFront();
  await page.click("#retry");
}

// A tap on the title: resolves to whether the game has started.
async function tapTitle(page) {
  const box = await page.$eval("#canvas", (c) => { const r = c.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height * 0.55]; });
  await page.touchscreen.tap(box[0], box[1]);
  return wait(page, () => window.dump().scenes.includes("B_Game"));
}

// Taps the title to start a stage: the game writes its save record (and an analytics line).
async function startStage(page) {
  await page.bringToFront();
  await wait(page, () => window.dump() && window.dump().scenes.includes("B_Title"));
  const before = await page.evaluate(() => Module.fdStorage.saves);
  const started = await tapTitle(page);
  await wait(page, (n) => Module.fdStorage.saves > n && !Module.fdStorage.busy, 10000, before);
  return started;
}

// The stars stored, as a fresh load of the page reads them back.
async function storedStars(page) {
  await page.bringToFront();
  await page.reload();
  await firstFrame(page);
  return page.evaluate((file) => JSON.parse(Module.FS.readFile(file, { encoding: "utf8" })).m_StageStarNum.slice(0, 3).join(","), saveFile);
}

const server = await startServer(dist);
const browser = await launchChromium(puppeteer);
try {
  // 1. A clears stages 1 and 2 while B (opened between) waits; B takes over and starts a stage.
  {
    const context = await browser.createBrowserContext();
    context.url = server.url;
    const a = await open(context);
    check(await firstFrame(a), "tab A starts");
    await idle(a);
    await clear(a, 1, 3);
    const b = await open(context);
    check(await asked(b, "Play here"), "tab B, opened while A plays, offers to play there");
    await clear(a, 2, 2);
    await press(b);
    check(await firstFrame(b), "tab B takes over and starts");
    check(await asked(a, "Play here"), "tab A says the game is played in the other tab");
    check(await startStage(b), "tab B starts a stage");
    const stars = await storedStars(b);
    check(stars === "3,2,0", `A's stars are all kept after B played (stages 1-3: ${stars})`);
    await context.close();
  }

  // 2. The other order: B takes over between A's clears, clears a stage of its own, and A takes back.
  {
    const context = await browser.createBrowserContext();
    context.url = server.url;
    const a = await open(context);
    await firstFrame(a);
    await idle(a);
    await clear(a, 1, 3);
    const b = await open(context);
    await asked(b, "Play here");
    await press(b);
    check(await firstFrame(b), "tab B takes over from A");
    await idle(b);
    await clear(b, 2, 1);
    check(await asked(a, "Play here"), "tab A offers to play there again");
    await press(a);  // reloads A, which takes the game back
    check(await firstFrame(a), "tab A takes the game back and starts");
    check(await asked(b, "Play here"), "then tab B says the game is played in the other tab");
    check(await startStage(a), "tab A starts a stage");
    const stars = await storedStars(a);
    check(stars === "3,1,0", `A's and B's stars are both kept (stages 1-3: ${stars})`);
    await context.close();
  }

  // 3. Storage refused (as in a private window): the game plays, and says once that it cannot save.
  {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
    await page.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = function () { throw new DOMException("refused", "InvalidStateError"); };
    });
    await page.goto(server.url);
    check(await firstFrame(page), "with storage refused, the game starts");
    const notice = await page.evaluate(() => getComputedStyle(document.getElementById("notice")).display !== "none" &&
      document.getElementById("notice").textContent);
    check(Boolean(notice) && /save/.test(notice), `and shows a notice that it cannot save (${notice})`);
    await page.click("#notice");
    // Starting a stage writes (and fails to) again.
    const started = await tapTitle(page);
    await new Promise((r) => setTimeout(r, 500));
    check(started && await page.evaluate(() => getComputedStyle(document.getElementById("notice")).display === "none"),
          "the notice, once hidden, stays hidden while the game plays and saves");
    await context.close();
  }
} finally {
  await browser.close();
  server.stop();
}
finish("tabs test");
