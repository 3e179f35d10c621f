// Under node (the headless harness and its tests) the host's files are at /host: an input file
// /tmp/a.json is /host/tmp/a.json inside the game.
Module["preRun"] = [].concat(Module["preRun"] || []);
Module["preRun"].push(function () {
  if (typeof process === "undefined" || !process.versions || !process.versions.node) return;
  FS.mkdir("/host");
  FS.mount(NODEFS, { root: "/" }, "/host");
});
