// The game's persistent folder in the browser. SDL keeps per-user data under /libsdl; that folder is
// an IndexedDB file system (IDBFS), read in before main starts and written back after every save
// (FolderSync_web.cpp). Writes that come while one is on its way are joined into one more write.
// Under node (the headless harness) there is no IndexedDB: the folder stays in memory.
Module["fdStorage"] = {
  mounted: false,
  busy: false,
  again: false,
  saves: 0,  // completed writes to IndexedDB
  save: function () {
    var s = Module["fdStorage"];
    if (!s.mounted) return;
    if (s.busy) { s.again = true; return; }
    s.busy = true;
    FS.syncfs(false, function (error) {
      if (error) console.error("storage: cannot write the saved data to IndexedDB: " + error);
      else s.saves++;
      s.busy = false;
      if (s.again) { s.again = false; s.save(); }
    });
  },
};
Module["preRun"] = [].concat(Module["preRun"] || []);
Module["preRun"].push(function () {
  if (typeof indexedDB === "undefined") return;
  FS.mkdir("/libsdl");
  FS.mount(IDBFS, {}, "/libsdl");
  Module["fdStorage"].mounted = true;
  addRunDependency("fd-storage");
  FS.syncfs(true, function (error) {
    if (error) console.error("storage: cannot read the saved data from IndexedDB: " + error);
    removeRunDependency("fd-storage");
  });
});
