// Serves the web build's dist folder over HTTP. Binds 127.0.0.1 unless told another address (for a
// phone on the same network: --host 0.0.0.0). Only regular files whose real path is inside the folder
// are served; a file's pre-compressed copy (NAME.br, NAME.gz) goes to a browser that accepts it.
// Names carrying a content hash (name.0123abcd.ext) are cached for a year, everything else is
// revalidated (ETag, Last-Modified, 304).
// usage: node tools/web/serve.mjs [--host ADDRESS] [--port N] [--dir DIST]
import { constants, createReadStream, realpathSync } from "node:fs";
import { open, realpath } from "node:fs/promises";
import { createServer } from "node:http";
import { networkInterfaces } from "node:os";
import path from "node:path";
import { pipeline } from "node:stream";

const options = { host: "127.0.0.1", port: 8080, dir: "build/web/dist" };
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; i += 2) {
  const key = argv[i].replace(/^--/, "");
  if (!(key in options) || argv[i + 1] === undefined) {
    console.error("usage: serve.mjs [--host ADDRESS] [--port N] [--dir DIST]");
    process.exit(2);
  }
  options[key] = key === "port" ? Number(argv[i + 1]) : argv[i + 1];
}
let root;
try {
  root = realpathSync(path.resolve(options.dir));
} catch (error) {
  console.error(`serve: no folder ${options.dir}: ${error.message}`);
  process.exit(1);
}
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json",
  ".webmanifest": "application/manifest+json", ".png": "image/png", ".css": "text/css; charset=utf-8",
  ".ogg": "audio/ogg", ".ogv": "video/ogg", ".ttf": "font/ttf", ".otf": "font/otf",
};
const encodings = [["br", ".br"], ["gzip", ".gz"]];
const hashedName = /\.[0-9a-f]{8,}\.[a-z0-9]+$/;

function inside(file) { return file === root || file.startsWith(root + path.sep); }

// The file a URL names, or null when it is outside the folder or cannot be decoded.
function fileFor(url) {
  let name;
  try {
    name = decodeURIComponent(url.split("?")[0].split("#")[0]);
  } catch {
    return null;
  }
  if (name.includes("\0")) return null;
  const file = path.resolve(root, "." + (name.endsWith("/") ? name + "index.html" : name));
  return inside(file) ? file : null;
}

// An open regular file inside the folder with its stat, or null. The caller closes it.
async function openInside(file) {
  let real;
  try {
    real = await realpath(file);
  } catch {
    return null;
  }
  if (!inside(real)) return null;
  // O_NONBLOCK: a FIFO put in the file's place between the check and the open does not hang the open.
  const handle = await open(real, constants.O_RDONLY | constants.O_NONBLOCK).catch((error) => {
    if (error.code === "ENOENT" || error.code === "EISDIR" || error.code === "EACCES") return null;
    throw error;
  });
  if (!handle) return null;
  try {
    const stat = await handle.stat();
    if (stat.isFile()) return { handle, stat };
  } catch {}
  await handle.close().catch(() => {});
  return null;
}

function accepted(header) {
  const out = new Set();
  for (const part of String(header || "").split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) out.add(name);
  }
  return out;
}

// The stored copy to send: the compressed one the browser accepts, else the file itself.
async function chooseCopy(file, acceptEncoding) {
  const accepts = accepted(acceptEncoding);
  for (const [encoding, suffix] of encodings) {
    if (!accepts.has(encoding)) continue;
    const copy = await openInside(file + suffix);
    if (copy) return { ...copy, encoding };
  }
  const plain = await openInside(file);
  return plain && { ...plain, encoding: null };
}

function notModified(request, etag, modified) {
  const match = request.headers["if-none-match"];
  if (match) return match.split(",").some((tag) => tag.trim() === etag || tag.trim() === "*");
  const since = Date.parse(request.headers["if-modified-since"] || "");
  return !Number.isNaN(since) && Math.floor(modified / 1000) * 1000 <= since;
}

async function answer(request, response) {
  if (request.method !== "GET" && request.method !== "HEAD") {
    response.writeHead(405, { Allow: "GET, HEAD" }).end();
    return;
  }
  const file = fileFor(request.url || "/");
  const copy = file && await chooseCopy(file, request.headers["accept-encoding"]);
  if (!copy) {
    response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
    return;
  }
  const { handle, stat, encoding } = copy;
  let handed = false;
  try {
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${encoding ? "-" + encoding : ""}"`;
    const headers = {
      "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Cache-Control": hashedName.test(path.basename(file)) ? "public, max-age=31536000, immutable" : "no-cache",
      ETag: etag,
      "Last-Modified": stat.mtime.toUTCString(),
      Vary: "Accept-Encoding",
      "X-Content-Type-Options": "nosniff",
    };
    if (encoding) headers["Content-Encoding"] = encoding;
    if (notModified(request, etag, stat.mtimeMs)) {
      response.writeHead(304, headers).end();
      return;
    }
    response.writeHead(200, { ...headers, "Content-Length": stat.size });
    if (request.method === "HEAD") {
      response.end();
      return;
    }
    // pipeline closes the file when the response ends, is cut off by the client or fails.
    const stream = createReadStream(null, { fd: handle, start: 0, end: Math.max(0, stat.size - 1), autoClose: true });
    handed = true;
    if (stat.size === 0) {
      stream.destroy();
      response.end();
      return;
    }
    pipeline(stream, response, () => {});
  } finally {
    if (!handed) await handle.close().catch(() => {});
  }
}

const server = createServer((request, response) => {
  request.on("error", () => response.destroy());
  response.on("error", () => {});
  answer(request, response).catch((error) => {
    // Out of file handles, a read error: this request fails, the server goes on.
    console.error(`serve: ${request.url}: ${error.message}`);
    if (!response.headersSent) response.writeHead(503, { "Content-Type": "text/plain", "Retry-After": "1" }).end("busy\n");
    else response.destroy();
  });
});
server.on("clientError", (error, socket) => {
  if (socket.writable && !socket.writableEnded) socket.end("HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n");
  socket.destroy();
});
server.on("error", (error) => {
  console.error(`serve: cannot listen on ${options.host}:${options.port}: ${error.message}`);
  process.exit(1);
});
server.listen(options.port, options.host, () => {
  const { port } = server.address();
  // Bound to every address: the ones a phone on the same network can open.
  const any = options.host === "0.0.0.0" || options.host === "::";
  const hosts = any ? Object.values(networkInterfaces()).flat().filter((a) => a.family === "IPv4").map((a) => a.address)
                    : [options.host.includes(":") ? `[${options.host}]` : options.host];
  for (const host of hosts) console.log(`Fling Doll: http://${host}:${port}/`);
  console.log(`(serving ${root}; Ctrl+C stops)`);
});
