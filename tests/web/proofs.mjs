// The shipped stage proofs (tests/play) and how a run of one is judged, as the native play test
// judges it: the result screen, a clear, the recorded jump count, three stars, and the replay hash
// the desktop build is held to (tests/play/golden_hashes.json): one simulation.
import { readFileSync } from "node:fs";
import { cpus } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { fieldsOf } from "./node_game.mjs";

export const playDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../play");
export const plays = JSON.parse(readFileSync(path.join(playDir, "plays.json"), "utf8"));
const golden = JSON.parse(readFileSync(path.join(playDir, "golden_hashes.json"), "utf8"));

// The game's arguments for playing stage's proof (its input file given by the caller).
export const proofArguments = (stage, input) =>
  ["--headless", "--scene", "B_Game", "--stage", stage, "--frames", String(plays[stage].frames), "--input", input];

// What is wrong with a run's dump (an empty list when the proof played as on the desktop).
export function proofProblems(stage, dump) {
  if (!dump) return ["the run failed"];
  const entry = plays[stage];
  const problems = [];
  if (!dump.scenes.includes("B_Result")) problems.push(`no result screen (scenes ${dump.scenes})`);
  const gm = fieldsOf(dump, "/GameManager", "CGameManager") || {};
  if (gm.m_Status !== 1 || gm.m_ResultStatus !== 0) problems.push(`status ${gm.m_Status}/${gm.m_ResultStatus}, not cleared`);
  const jumps = (fieldsOf(dump, "/Player", "CPlayer") || {}).m_OperationCount;
  if (jumps !== entry.jumps) problems.push(`${jumps} jumps, recorded ${entry.jumps}`);
  const mission = (fieldsOf(dump, `/StageObject/Stage${stage}(Clone)`, "CMission") || {}).m_Mission || [];
  if (!mission.length || mission[0].StarNum !== 3) problems.push(`stars ${mission.length ? mission[0].StarNum : "none"}`);
  if (dump.replayHash !== golden[stage]) problems.push(`replay hash ${dump.replayHash}, the golden is ${golden[stage]}`);
  return problems;
}

// Plays the given stages (default: every proof) with `play(stage)` resolving to its dump, `workers`
// at a time; prints a line per stage and answers the count that failed.
export async function playAll(where, play, stages = Object.keys(plays), workers = cpus().length) {
  stages = [...stages].sort((a, b) => a - b);
  const results = {};
  let next = 0;
  const worker = async () => {
    while (next < stages.length) {
      const stage = stages[next++];
      results[stage] = proofProblems(stage, await play(stage));
    }
  };
  const started = Date.now();
  await Promise.all(Array.from({ length: Math.max(1, Math.min(workers, stages.length)) }, worker));
  let failed = 0;
  for (const stage of stages) {
    const problems = results[stage];
    if (problems.length) failed++;
    console.log(`stage ${stage.padStart(2)}: ${problems.length ? "FAILS: " + problems.join("; ") : "clears as natively, the same hash"}`);
  }
  console.log(`${where}: ${stages.length - failed} of ${stages.length} clear as natively with the golden hash ` +
              `(${((Date.now() - started) / 1000).toFixed(1)} s)`);
  return failed;
}
