// Serves the web build's dist folder over HTTP. Binds 127.0.0.1 unless told another address (for a
// phone on the same network: --host 0.0.0.0). Only files inside the folder are served.
// usage: node tools/web/serve.mjs [--host ADDRESS] [--port N] [--dir DIST]
import { createReadStream, statSync } from "node:fs";
import { createServer } from "node:http";
import { networkInterfaces } from "node:os";
import path from "node:path";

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
const root = path.resolve(options.dir);
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream",
};

function fileFor(urlPath) {
  let name;
  try {
    name = decodeURIComponent(urlPath.split("?")[0]);
  } catch {
    return null;
  }
  const file = path.resolve(root, "." + (name.endsWith("/") ? name + "index.html" : name));
  return file === root || file.startsWith(root + path.sep) ? file : null;
}

const server = createServer((request, response) => {
  const file = fileFor(request.url || "/");
  let size = -1;
  try {
    if (file && statSync(file).isFile()) size = statSync(file).size;
  } catch {}
  if (request.method !== "GET" && request.method !== "HEAD") {
    response.writeHead(405).end();
  } else if (size < 0) {
    response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
  } else {
    response.writeHead(200, {
      "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Content-Length": size,
      "Cache-Control": "no-cache",
    });
    if (request.method === "HEAD") response.end();
    else createReadStream(file).pipe(response);
  }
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
