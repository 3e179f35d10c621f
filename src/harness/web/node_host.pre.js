// Under node (the headless harness and its tests) the host's files are at /host: an input file
// /tmp/a.json is /host/tmp/a.json inside the game. Node has no navigator, where SDL reads the
// preferred languages: they come from the host's locale variables, as on the desktop.
Module["preRun"] = [].concat(Module["preRun"] || []);
Module["preRun"].push(function () {
  if (typeof process === "undefined" || !process.versions || !process.versions.node) return;
  FS.mkdir("/host");
  FS.mount(NODEFS, { root: "/" }, "/host");
  if (typeof navigator === "undefined") {
    var locale = (process.env.LC_ALL || process.env.LC_MESSAGES || process.env.LANG || "").split(/[.@]/)[0];
    var languages = locale && locale !== "C" && locale !== "POSIX" ? [locale.replace("_", "-")] : [];
    globalThis.navigator = { language: languages[0] || "", languages: languages };
  }
});
