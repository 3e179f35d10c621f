// Recordings cross between the builds: one made by the WebAssembly build (under node) replays on the
// desktop build frame for frame, and one made on the desktop replays in the WebAssembly build. The
// replay hash rounds positions to 0.1 mm, so the state dumps of both builds in mid-flight are also
// compared number by number: the same to the bit.
// usage: node tests/web/cross_replay.mjs DIST_DIR NATIVE_FLINGDOLL
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { runGameUnderNode } from "./node_game.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const dist = path.resolve(process.argv[2] || "build/web/game");
const native = path.resolve(process.argv[3] || "build/release/src/flingdoll");
const playDir = path.resolve(here, "../play");
const plays = JSON.parse(readFileSync(path.join(playDir, "plays.json"), "utf8"));

// The desktop build's verdict line on a replay (the last it printed about it).
const verdict = (out) => out.split("\n").filter((l) => l.startsWith("flingdoll: the replay")).pop() || out.trim().slice(-300);

// Runs the desktop build; answers its exit code and what it printed.
function runNative(args) {
  try {
    return { code: 0, out: execFileSync(native, ["--headless", ...args], { encoding: "utf8" }) };
  } catch (e) {
    return { code: e.status, out: String(e.stdout) + String(e.stderr) };
  }
}

// The numbers of two dumps that differ (or the places where their shapes do), as "path: a / b".
function numbersThatDiffer(a, b, at = "", out = []) {
  if (typeof a === "number" || typeof b === "number") {
    if (!Object.is(a, b)) out.push(`${at}: ${a} / ${b}`);
  } else if (Array.isArray(a) && Array.isArray(b)) {
    if (a.length !== b.length) out.push(`${at}: ${a.length} / ${b.length} entries`);
    a.forEach((x, i) => numbersThatDiffer(x, b[i], `${at}[${i}]`, out));
  } else if (a && b && typeof a === "object" && typeof b === "object") {
    for (const k of Object.keys(a)) numbersThatDiffer(a[k], b[k], `${at}/${k}`, out);
  }
  return out;
}

// A proof with a seed of its own, and a long one with several catches.
const cases = [{ stage: "2", seed: "7" }, { stage: "29", seed: "12345" }];
let failed = 0;
const dir = mkdtempSync(path.join(tmpdir(), "fd-cross-replay-"));
try {
  for (const { stage, seed } of cases) {
    const common = ["--scene", "B_Game", "--stage", stage, "--seed", seed, "--frames", String(plays[stage].frames),
                    "--input", path.join(playDir, `Stage${stage}.json`)];
    // Browser to desktop.
    const webRecording = path.join(dir, `web${stage}.json`);
    const webDump = await runGameUnderNode(dist, path.join(dir, `w${stage}`), [...common, "--headless", "--record", webRecording]);
    const fromWeb = webDump ? runNative(["--replay", webRecording, "--data-dir", path.join(dir, `nd${stage}`)]) : null;
    const webOk = fromWeb && fromWeb.code === 0;
    console.log(`stage ${stage}: recorded in the browser build, replayed on the desktop: ` +
                (webOk ? "matches" : `FAILS (${fromWeb ? verdict(fromWeb.out) : "the browser run failed"})`));
    // Desktop to browser.
    const nativeRecording = path.join(dir, `native${stage}.json`);
    const made = runNative([...common, "--record", nativeRecording, "--data-dir", path.join(dir, `nr${stage}`)]);
    const recorded = made.code === 0 ? JSON.parse(readFileSync(nativeRecording, "utf8")) : null;
    const replay = recorded && await runGameUnderNode(dist, path.join(dir, `wr${stage}`), ["--headless", "--replay", nativeRecording]);
    const nativeOk = replay && replay.replayHash === recorded.replayHash;
    console.log(`stage ${stage}: recorded on the desktop, replayed in the browser build: ` +
                (nativeOk ? "matches" : `FAILS (hash ${replay ? replay.replayHash : "none"}, recorded ${recorded ? recorded.replayHash : "none"})`));
    if (!webOk) failed++;
    if (!nativeOk) failed++;
    // Mid-flight (a second and a half before the end), every number of the state as the desktop has it.
    const midway = ["--scene", "B_Game", "--stage", stage, "--seed", seed, "--frames", String(plays[stage].frames - 90),
                    "--input", path.join(playDir, `Stage${stage}.json`)];
    const webMid = await runGameUnderNode(dist, path.join(dir, `wm${stage}`), [...midway, "--headless"]);
    const nativeMid = runNative([...midway, "--data-dir", path.join(dir, `nm${stage}`), "--dump", path.join(dir, `nm${stage}.json`)]);
    const differ = webMid && nativeMid.code === 0
      ? numbersThatDiffer(webMid, JSON.parse(readFileSync(path.join(dir, `nm${stage}.json`), "utf8"))) : ["a run failed"];
    console.log(`stage ${stage}: the state in mid-flight, browser build against desktop: ` +
                (differ.length ? `FAILS (${differ.length} numbers differ: ${differ.slice(0, 3).join("; ")})` : "the same to the bit"));
    if (differ.length) failed++;
  }
} finally {
  rmSync(dir, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
