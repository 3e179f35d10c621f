// Bundles of assets fetched after the start (tools/web/package.mjs writes them): a 4-byte
// little-endian length, that many bytes of JSON index [{ "path", "size" }], then the files' bytes
// in order. Unpacked into the file system at their paths. Under node the game's folder holds them
// (*.bundle beside the script) and they are unpacked before main, so headless runs have every file.
Module["fdUnpackBundle"] = function (buffer) {
  var bytes = new Uint8Array(buffer);
  var length = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24;
  var index = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + length)));
  var at = 4 + length;
  index.forEach(function (file) {
    var folder = file.path.substring(0, file.path.lastIndexOf("/"));
    FS.mkdirTree(folder);
    FS.writeFile(file.path, bytes.subarray(at, at + file.size));
    at += file.size;
  });
  return index.length;
};
Module["preRun"] = [].concat(Module["preRun"] || []);
Module["preRun"].push(function () {
  if (typeof process === "undefined" || !process.versions || !process.versions.node) return;
  var fs = require("fs"), path = require("path");
  var folder = path.dirname(process.argv[1] || ".");
  fs.readdirSync(folder).filter(function (f) { return /\.bundle$/.test(f); }).forEach(function (f) {
    Module["fdUnpackBundle"](fs.readFileSync(path.join(folder, f)));
  });
});
