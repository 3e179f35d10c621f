// Every shipped stage solution played by the WebAssembly build, headless under node, checked as the
// native play test checks it: the result screen, a clear, the recorded jump count and three stars.
// usage: node tests/web/node_plays.mjs DIST_DIR
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { cpus, tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { fieldsOf, runGameUnderNode } from "./node_game.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const dist = path.resolve(process.argv[2] || "build/web/game");
const playDir = path.resolve(here, "../play");
const plays = JSON.parse(readFileSync(path.join(playDir, "plays.json"), "utf8"));
const diverging = JSON.parse(readFileSync(path.join(here, "diverging_stages.json"), "utf8")).stages.map(String);

async function check(stage) {
  const entry = plays[stage];
  const dir = mkdtempSync(path.join(tmpdir(), "fd-web-play-"));
  try {
    const dump = await runGameUnderNode(dist, dir, [
      "--headless", "--scene", "B_Game", "--stage", stage, "--frames", String(entry.frames),
      "--input", path.join(playDir, `Stage${stage}.json`)]);
    const problems = [];
    if (!dump) return ["the run failed"];
    if (!dump.scenes.includes("B_Result")) problems.push(`no result screen (scenes ${dump.scenes})`);
    const gm = fieldsOf(dump, "/GameManager", "CGameManager") || {};
    if (gm.m_Status !== 1 || gm.m_ResultStatus !== 0) problems.push(`status ${gm.m_Status}/${gm.m_ResultStatus}, not cleared`);
    const jumps = (fieldsOf(dump, "/Player", "CPlayer") || {}).m_OperationCount;
    if (jumps !== entry.jumps) problems.push(`${jumps} jumps, recorded ${entry.jumps}`);
    const mission = (fieldsOf(dump, `/StageObject/Stage${stage}(Clone)`, "CMission") || {}).m_Mission || [];
    if (!mission.length || mission[0].StarNum !== 3) problems.push(`stars ${mission.length ? mission[0].StarNum : "none"}`);
    return problems;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

const stages = Object.keys(plays).sort((a, b) => a - b);
const results = {};
let next = 0;
async function worker() {
  while (next < stages.length) {
    const stage = stages[next++];
    results[stage] = await check(stage);
  }
}
const started = Date.now();
await Promise.all(Array.from({ length: Math.max(1, cpus().length) }, worker));
let cleared = 0, failed = 0;
for (const stage of stages) {
  const problems = results[stage];
  const known = diverging.includes(stage);
  if (!problems.length) cleared++;
  else if (!known) failed++;
  const verdict = !problems.length ? "clears as natively" + (known ? " (listed as diverging: it clears now)" : "")
                : (known ? "diverges, as listed: " : "FAILS: ") + problems.join("; ");
  console.log(`stage ${stage.padStart(2)}: ${verdict}`);
}
console.log(`node plays: ${cleared} of ${stages.length} clear as natively, ${failed} unexpected failures ` +
            `(${((Date.now() - started) / 1000).toFixed(1)} s)`);
process.exit(failed ? 1 : 0);
