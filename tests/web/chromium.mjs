// Starts the system's Chromium headless (WebGL 2 through SwiftShader) with a fresh profile, and the
// dist folder's server on a free port of 127.0.0.1; never downloads a browser.
import { spawn } from "node:child_process";
import { accessSync, constants, mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, "../..");

export function findOnPath(name) {
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    const file = path.join(dir, name);
    try {
      accessSync(file, constants.X_OK);
      return file;
    } catch {}
  }
  return null;
}

// Resolves to { url, stop() } once the server listens (on `port`, or a free one).
export function startServer(dist, port = 0) {
  return new Promise((resolve, reject) => {
    const server = spawn("node", [path.join(repo, "tools/web/serve.mjs"), "--port", String(port), "--dir", dist],
      { stdio: ["ignore", "pipe", "inherit"] });
    server.stdout.on("data", (chunk) => {
      const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(String(chunk));
      if (m) resolve({ url: m[1], stop: () => server.kill() });
    });
    server.on("exit", (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

export async function launchChromium(puppeteer) {
  const executablePath = findOnPath("chromium") || findOnPath("chromium-browser");
  if (!executablePath) throw new Error("no chromium on PATH (tools/deps.sh installs it)");
  const profile = mkdtempSync(path.join(tmpdir(), "fd-chromium-"));
  const args = [
    "--headless", "--disable-gpu", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--autoplay-policy=user-gesture-required", `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath, ignoreDefaultArgs: true, args, pipe: true });
  // A browser that has already gone (its pipe closed) ends the test with its results, not an EPIPE.
  for (const stream of browser.process()?.stdio || []) stream?.on?.("error", () => {});
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close().catch((error) => console.warn(`chromium: ${error.message}`));
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A phone's viewport: portrait, twice the pixels, touch.
export const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// puppeteer-core, as tools/web/test.sh installs it into build/web-test.
export function puppeteerCore() {
  return createRequire(path.join(repo, "build/web-test/package.json"))("puppeteer-core");
}

// A test's checks: check(ok, what) prints a line and counts a failure; finish(name) prints the
// outcome and ends the process with it.
export function checks() {
  let failures = 0;
  return {
    check(ok, what) {
      console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
      if (!ok) failures++;
      return ok;
    },
    finish(name) {
      console.log(failures ? `${name}: ${failures} failed` : `${name}: passed`);
      process.exit(failures ? 1 : 0);
    },
  };
}
