// Runs the WebAssembly build headless under node, the host's files seen at /host, and reads the dump.
import { execFile } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import path from "node:path";

// An absolute host path as the game sees it.
const hostPath = (a) => (a.startsWith("/") && !a.startsWith("/host/") ? "/host" + a : a);

// Resolves to the state dump after the run (null when the run or its dump failed).
export function runGameUnderNode(dist, workDir, args) {
  const dump = path.join(workDir, "dump.json");
  const all = [...args, "--data-dir", path.join(workDir, "data"), "--dump", dump];
  return new Promise((resolve) => {
    // The old emscripten runtime would fetch() the .wasm under node 18+: the flag keeps it on fs.
    execFile("node", ["--no-experimental-fetch", "flingdoll.js", ...all.map(hostPath)],
      { cwd: dist, maxBuffer: 64 << 20 }, (error, stdout, stderr) => {
        if (error || !existsSync(dump)) {
          if (error) console.error(String(stderr).slice(-2000));
          resolve(null);
          return;
        }
        resolve(JSON.parse(readFileSync(dump, "utf8")));
      });
  });
}

function findObject(objects, wanted) {
  for (const o of objects || []) {
    if (o.path === wanted) return o;
    const hit = findObject(o.children, wanted);
    if (hit) return hit;
  }
  return null;
}

// The fields of the first component of `type` on the object at `objectPath`, or null.
export function fieldsOf(dump, objectPath, type) {
  const o = findObject(dump.objects, objectPath);
  const c = o && o.components.find((x) => x.type === type);
  return c ? c.fields : null;
}
