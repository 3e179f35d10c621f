// Every shipped stage solution played by the WebAssembly build, headless under node, checked as the
// native play test checks it, against the desktop's golden hashes (tests/web/proofs.mjs).
// usage: node tests/web/node_plays.mjs DIST_DIR
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

import { runGameUnderNode } from "./node_game.mjs";
import { playAll, playDir, proofArguments } from "./proofs.mjs";

const dist = path.resolve(process.argv[2] || "build/web/game");

const failed = await playAll("node plays", async (stage) => {
  const dir = mkdtempSync(path.join(tmpdir(), "fd-web-play-"));
  try {
    return await runGameUnderNode(dist, dir, proofArguments(stage, path.join(playDir, `Stage${stage}.json`)));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
process.exit(failed ? 1 : 0);
