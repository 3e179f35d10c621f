// Makes the folder a web host serves from the linked game: the script, WebAssembly (shrunk once
// more with binaryen's wasm-opt -Oz), data and the bundles of assets fetched after the start
// (PAGE_DIR/lazy_assets.json; also written into GAME_DIR for the headless run under node) under
// names carrying their content hash, the page (told those names and sizes), the web app manifest
// with its icons, the service worker, and a gzip and a brotli copy of every file they make smaller.
// The folder is replaced whole.
// usage: node tools/web/package.mjs GAME_DIR PAGE_DIR ASSETS_DIR DIST_DIR
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { existsSync, mkdirSync, readFileSync, readdirSync, renameSync, rmSync, statSync, writeFileSync } from "node:fs";
import path from "node:path";
import { gzipSync } from "node:zlib";

const [gameDir, pageDir, assetsDir, distDir] = process.argv.slice(2).map((p) => p && path.resolve(p));
const iconDir = assetsDir && path.join(assetsDir, "sprites");
if (!distDir) {
  console.error("usage: package.mjs GAME_DIR PAGE_DIR ASSETS_DIR DIST_DIR");
  process.exit(2);
}
const staging = distDir + ".part";
rmSync(staging, { recursive: true, force: true });
mkdirSync(staging, { recursive: true });

const hashOf = (bytes) => createHash("sha256").update(bytes).digest("hex").slice(0, 12);
// Writes bytes under NAME.HASH.EXT; returns { name, size }.
function hashed(base, ext, bytes) {
  const name = `${base}.${hashOf(bytes)}${ext}`;
  writeFileSync(path.join(staging, name), bytes);
  return { name, size: bytes.length };
}

// The WebAssembly, shrunk for size when binaryen is there (the link already ran its passes).
let wasm = readFileSync(path.join(gameDir, "flingdoll.wasm"));
try {
  const shrunk = path.join(staging, "shrunk.wasm");
  execFileSync("wasm-opt", ["-Oz", "--enable-bulk-memory", "--enable-sign-ext", "--enable-mutable-globals",
    "--enable-nontrapping-float-to-int", path.join(gameDir, "flingdoll.wasm"), "-o", shrunk], { stdio: ["ignore", "ignore", "pipe"] });
  wasm = readFileSync(shrunk);
  rmSync(shrunk);
} catch (error) {
  console.warn(`package: wasm-opt did not run (${String(error.stderr || error.message).trim().split("\n")[0]}); the linked WebAssembly is used`);
}
const files = {
  js: hashed("flingdoll", ".js", readFileSync(path.join(gameDir, "flingdoll.js"))),
  wasm: hashed("flingdoll", ".wasm", wasm),
  data: hashed("flingdoll", ".data", readFileSync(path.join(gameDir, "flingdoll.data"))),
};

// The bundles: the files each pattern names below the assets folder, at the game's asset paths.
const globToRegExp = (glob) => new RegExp("^" + glob.replace(/[.+^${}()|\\]/g, "\\$&").replace(/\*/g, "[^/]*").replace(/\?/g, "[^/]") + "$");
const assetFiles = readdirSync(assetsDir, { recursive: true }).filter((f) => statSync(path.join(assetsDir, f)).isFile()).sort();
const lazy = JSON.parse(readFileSync(path.join(pageDir, "lazy_assets.json"), "utf8")).bundles;
for (const [bundle, patterns] of Object.entries(lazy)) {
  const matches = patterns.map(globToRegExp);
  const names = assetFiles.filter((f) => matches.some((m) => m.test(f)));
  const parts = names.map((f) => readFileSync(path.join(assetsDir, f)));
  const index = Buffer.from(JSON.stringify(names.map((f, i) => ({ path: "/assets/" + f, size: parts[i].length }))));
  const head = Buffer.alloc(4);
  head.writeUInt32LE(index.length);
  const bytes = Buffer.concat([head, index, ...parts]);
  files[bundle] = { ...hashed(bundle, ".bundle", bytes), bundle: true };
  writeFileSync(path.join(gameDir, bundle + ".bundle"), bytes);
}

// The icons (drawn by the sprite baker), hashed too.
const icons = readdirSync(iconDir).filter((f) => /^app_icon_\d+\.png$/.test(f)).sort().map((f) => {
  const size = /\d+/.exec(f)[0];
  return { src: hashed(`icon-${size}`, ".png", readFileSync(path.join(iconDir, f))).name, sizes: `${size}x${size}`, type: "image/png" };
});
const manifest = {
  name: "Fling Doll", short_name: "Fling Doll", start_url: "./", scope: "./", display: "standalone",
  orientation: "portrait", background_color: "#000000", theme_color: "#000000",
  icons,
};
const manifestFile = hashed("manifest", ".webmanifest", Buffer.from(JSON.stringify(manifest, null, 1)));

// The version: every file the game is made of. The service worker keeps this set for offline visits.
const offline = ["./", ...Object.values(files).map((f) => f.name), manifestFile.name, ...icons.map((i) => i.src)];
const version = hashOf(Buffer.from(JSON.stringify(offline)));
const fill = (text) => text.replace("/*FD_FILES*/null", JSON.stringify(files))
  .replace("/*FD_OFFLINE*/null", JSON.stringify(offline)).replace(/FD_VERSION/g, version)
  .replace(/FD_MANIFEST/g, manifestFile.name).replace(/FD_ICON/g, icons.length ? icons[0].src : "");
writeFileSync(path.join(staging, "index.html"), fill(readFileSync(path.join(pageDir, "index.html"), "utf8")));
writeFileSync(path.join(staging, "sw.js"), fill(readFileSync(path.join(pageDir, "sw.js"), "utf8")));

// Compressed copies beside each file that they shrink by at least 5 %.
const brotli = (file) => {
  execFileSync("brotli", ["-q", "11", "-f", "-o", file + ".br", file]);
  return readFileSync(file + ".br").length;
};
for (const name of readdirSync(staging)) {
  const file = path.join(staging, name);
  const size = statSync(file).size;
  if (/\.png$/.test(name) || size < 256) continue;
  writeFileSync(file + ".gz", gzipSync(readFileSync(file), { level: 9 }));
  if (statSync(file + ".gz").size > 0.95 * size) rmSync(file + ".gz");
  let br = Infinity;
  try {
    br = brotli(file);
  } catch (error) {
    console.warn(`package: no brotli copy of ${name} (${error.message.split("\n")[0]}); tools/deps.sh installs brotli`);
  }
  if (br > 0.95 * size && existsSync(file + ".br")) rmSync(file + ".br");
}

rmSync(distDir, { recursive: true, force: true });
renameSync(staging, distDir);
console.log(`package: ${distDir} (${Object.values(files).map((f) => `${f.name} ${(f.size / 1e6).toFixed(2)} MB`).join(", ")})`);
