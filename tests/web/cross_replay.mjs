// Recordings cross between the builds: one made by the WebAssembly build (under node) replays on the
// desktop build frame for frame, and one made on the desktop replays in the WebAssembly build.
// usage: node tests/web/cross_replay.mjs DIST_DIR NATIVE_FLINGDOLL
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { runGameUnderNode } from "./node_game.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const dist = path.resolve(process.argv[2] || "build/web/dist");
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
  }
} finally {
  rmSync(dir, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
