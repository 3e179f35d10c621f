// The web server against what a phone and a hostile client do: thousands of downloads cut off under a
// low open-file limit (then a whole download still works), links and paths leading out of the folder,
// a FIFO, broken requests, and the caching answers (compressed copies, ETag, 304, lifetimes).
// usage: node tests/web/server_test.mjs
import { spawn, spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import { connect } from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, gunzipSync, gzipSync } from "node:zlib";

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
}

// A small dist folder: a large file (with its compressed copies), a hashed name, a secret outside.
const work = mkdtempSync(path.join(tmpdir(), "fd-serve-"));
const dist = path.join(work, "dist");
mkdirSync(path.join(dist, "sub"), { recursive: true });
const big = Buffer.alloc(4 << 20);
for (let i = 0; i < big.length; i++) big[i] = (i * 2654435761) >>> 24;
writeFileSync(path.join(dist, "big.data"), big);
writeFileSync(path.join(dist, "index.html"), "<!doctype html><title>t</title>\n".repeat(40));
writeFileSync(path.join(dist, "index.html.gz"), gzipSync(Buffer.from("<!doctype html><title>t</title>\n".repeat(40))));
writeFileSync(path.join(dist, "index.html.br"), brotliCompressSync(Buffer.from("<!doctype html><title>t</title>\n".repeat(40))));
writeFileSync(path.join(dist, "game.0123abcd.wasm"), "wasm");
writeFileSync(path.join(dist, "sub", "inner.txt"), "inner");
writeFileSync(path.join(work, "secret.txt"), "secret");
symlinkSync(path.join(work, "secret.txt"), path.join(dist, "out.txt"));
symlinkSync(work, path.join(dist, "outdir"));
symlinkSync(path.join(dist, "sub", "inner.txt"), path.join(dist, "in.txt"));
spawnSync("mkfifo", [path.join(dist, "pipe.data")]);

// The server with at most 64 open files.
const server = spawn("prlimit", ["--nofile=64", "node", path.join(repo, "tools/web/serve.mjs"), "--port", "0", "--dir", dist],
  { stdio: ["ignore", "pipe", "pipe"] });
let serverExited = null;
server.on("exit", (code, signal) => { serverExited = signal || code; });
let serverErrors = "";
server.stderr.on("data", (d) => { serverErrors += d; });
const base = await new Promise((resolve, reject) => {
  server.stdout.on("data", (chunk) => {
    const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(chunk));
    if (m) resolve({ port: Number(m[1]), url: m[0] });
  });
  server.on("exit", () => reject(new Error("the server did not start")));
});

// One raw request; resolves to { status, headers, body } (body as a Buffer).
function request(target, headers = {}, raw = null) {
  return new Promise((resolve) => {
    const socket = connect(base.port, "127.0.0.1");
    const chunks = [];
    socket.on("data", (d) => chunks.push(d));
    socket.on("error", () => {});
    socket.on("close", () => {
      const all = Buffer.concat(chunks);
      const split = all.indexOf("\r\n\r\n");
      const head = all.subarray(0, split < 0 ? all.length : split).toString().split("\r\n");
      const fields = {};
      for (const line of head.slice(1)) {
        const i = line.indexOf(":");
        fields[line.slice(0, i).toLowerCase()] = line.slice(i + 1).trim();
      }
      resolve({ status: Number((head[0] || "").split(" ")[1]), headers: fields, body: split < 0 ? Buffer.alloc(0) : all.subarray(split + 4) });
    });
    const lines = Object.entries({ Host: "127.0.0.1", Connection: "close", ...headers }).map(([k, v]) => `${k}: ${v}\r\n`).join("");
    // Written, not ended: the server answers a connection the client keeps open for the answer.
    socket.write(raw ?? `GET ${target} HTTP/1.1\r\n${lines}\r\n`);
  });
}

// A download cut off after its first bytes.
function abortedDownload() {
  return new Promise((resolve) => {
    const socket = connect(base.port, "127.0.0.1", () => socket.write("GET /big.data HTTP/1.1\r\nHost: x\r\n\r\n"));
    socket.once("data", () => { socket.destroy(); resolve(); });
    socket.on("error", resolve);
    socket.on("close", resolve);
  });
}

try {
  // 1. Aborted downloads, 16 at a time, far more than the open-file limit allows left open.
  for (let done = 0; done < 3000; done += 16) await Promise.all(Array.from({ length: 16 }, abortedDownload));
  await new Promise((r) => setTimeout(r, 200));
  const whole = await request("/big.data");
  check(serverExited === null, `the server is still running after 3000 aborted downloads under 64 open files${serverExited === null ? "" : ` (exited: ${serverExited}; ${serverErrors.trim()})`}`);
  check(whole.status === 200 && whole.body.equals(big), `then a whole download arrives intact (${whole.status}, ${whole.body.length} bytes)`);

  // 2. Only regular files whose real path is inside the folder.
  const refused = [
    ["/out.txt", "a symbolic link to a file outside"], ["/outdir/secret.txt", "a path through a link to a folder outside"],
    ["/../secret.txt", "a path with .."], ["/%2e%2e/secret.txt", "an encoded .."], ["/pipe.data", "a FIFO"],
    ["/sub", "a folder"], ["/%00", "a NUL byte"], ["/%zz", "a bad escape"], ["/missing.js", "a missing file"],
  ];
  for (const [target, what] of refused) {
    const r = await Promise.race([request(target), new Promise((res) => setTimeout(() => res({ status: "no answer" }), 3000))]);
    check(r.status === 404 && !String(r.body).includes("secret"), `${what} is not served (${target}: ${r.status})`);
  }
  const inner = await request("/in.txt");
  check(inner.status === 200 && String(inner.body) === "inner", `a link to a file inside is served (${inner.status})`);
  const post = await request("/index.html", {}, "POST /index.html HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  check(post.status === 405, `a POST is refused (${post.status})`);
  const garbage = await request("", {}, "\x16\x03\x01garbage\r\n\r\n");
  check(garbage.status === 400 || Number.isNaN(garbage.status), `a request that is not HTTP gets 400 or a closed connection (${garbage.status})`);

  // 3. Compressed copies, validators and lifetimes.
  const encodings = [["br, gzip", "br"], ["gzip, deflate", "gzip"], ["br;q=0, gzip", "gzip"], ["", undefined], ["identity", undefined]];
  for (const [accept, expected] of encodings) {
    const r = await request("/", accept ? { "Accept-Encoding": accept } : {});
    check(r.status === 200 && r.headers["content-encoding"] === expected && r.headers.vary === "Accept-Encoding" &&
          Number(r.headers["content-length"]) === r.body.length,
          `Accept-Encoding "${accept}" gets ${expected || "the plain file"} (${r.headers["content-encoding"]}, ${r.body.length} bytes)`);
  }
  const gz = await request("/index.html", { "Accept-Encoding": "gzip" });
  check(gunzipSync(gz.body).toString().startsWith("<!doctype html>"), "the gzip copy unpacks to the page");
  const page = await request("/index.html");
  check(page.headers["cache-control"] === "no-cache" && page.headers.etag && page.headers["last-modified"],
        `the page is revalidated (${page.headers["cache-control"]}; ETag ${page.headers.etag})`);
  const again = await request("/index.html", { "If-None-Match": page.headers.etag });
  check(again.status === 304 && again.body.length === 0, `a matching ETag gets 304 (${again.status})`);
  const since = await request("/index.html", { "If-Modified-Since": page.headers["last-modified"] });
  check(since.status === 304, `If-Modified-Since gets 304 (${since.status})`);
  const stale = await request("/index.html", { "If-None-Match": '"other"', "If-Modified-Since": page.headers["last-modified"] });
  check(stale.status === 200, `a different ETag gets the file, whatever the date (${stale.status})`);
  const otherCopy = await request("/index.html", { "Accept-Encoding": "gzip", "If-None-Match": page.headers.etag });
  check(otherCopy.status === 200, `the plain file's ETag does not match its gzip copy (${otherCopy.status})`);
  const hashed = await request("/game.0123abcd.wasm");
  check(/max-age=31536000/.test(hashed.headers["cache-control"] || "") && hashed.headers["content-type"] === "application/wasm",
        `a content-hashed name is cached for a year (${hashed.headers["cache-control"]}; ${hashed.headers["content-type"]})`);
} finally {
  server.kill();
  rmSync(work, { recursive: true, force: true });
}
console.log(failures ? `server test: ${failures} failed` : "server test: passed");
process.exit(failures ? 1 : 0);
