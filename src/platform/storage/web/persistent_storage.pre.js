// The game's persistent folder in the browser. SDL keeps per-user data under /libsdl; that folder is
// an IndexedDB file system (IDBFS), read in before main starts and written back after every save
// (FolderSync_web.cpp). Writes that come while one is on its way are joined into one more write.
// Under node (the headless harness) there is no IndexedDB: the folder stays in memory.
//
// Two tabs: IDBFS writes back the whole folder, so a tab holding an older record would overwrite a
// newer one. One tab plays at a time (Web Locks): a tab that finds the game open elsewhere asks the
// page (Module.onOtherTab(takeOver)) and reads the folder only once it holds the lock; a tab whose
// lock is taken writes nothing more (Module.onTakenOver()). Reads and writes also queue on a second
// lock, so a write on its way when a tab takes over lands before that tab reads.
// Storage that is refused (a private window) is reported once through Module.onStorageRefused().
Module["fdStorage"] = {
  mounted: false,
  owner: true,   // this tab may write (false once another tab has taken over)
  busy: false,
  again: false,
  saves: 0,  // completed writes to IndexedDB
  refused: false,
  refuse: function (what, error) {
    var s = Module["fdStorage"];
    console.error("storage: cannot " + what + " the saved data in IndexedDB: " + error);
    if (!s.refused && Module["onStorageRefused"]) Module["onStorageRefused"]();
    s.refused = true;
  },
  // Runs fn(done) alone among this origin's tabs' reads and writes.
  serial: function (fn) {
    if (typeof navigator === "undefined" || !navigator.locks) { fn(function () {}); return; }
    navigator.locks.request("fd-storage-io", function () {
      return new Promise(function (resolve) { fn(resolve); });
    }).catch(function (error) { console.error("storage: " + error); });
  },
  save: function () {
    var s = Module["fdStorage"];
    if (s.mounted && s.owner) s.write();
  },
  write: function () {
    var s = Module["fdStorage"];
    if (s.busy) { s.again = true; return; }
    s.busy = true;
    s.serial(function (done) {
      FS.syncfs(false, function (error) {
        if (error) s.refuse("write", error);
        else s.saves++;
        s.busy = false;
        done();
        // (A write asked for before another tab took over still goes.)
        if (s.again) { s.again = false; s.write(); }
      });
    });
  },
};
Module["preRun"] = [].concat(Module["preRun"] || []);
Module["preRun"].push(function () {
  if (typeof indexedDB === "undefined") return;
  var s = Module["fdStorage"];
  try {
    FS.mkdir("/libsdl");
    FS.mount(IDBFS, {}, "/libsdl");
  } catch (error) {
    s.refuse("open", error);
    return;
  }
  s.mounted = true;
  addRunDependency("fd-storage");
  var read = function () {
    s.serial(function (done) {
      FS.syncfs(true, function (error) {
        if (error) s.refuse("read", error);
        done();
        removeRunDependency("fd-storage");
      });
    });
  };
  if (typeof navigator === "undefined" || !navigator.locks) { read(); return; }
  // Held for as long as the page plays; taken over (steal) by a tab whose player asks to play there.
  var hold = function (options) {
    return navigator.locks.request("fd-game", options, function (lock) {
      if (!lock) return "busy";
      read();
      return new Promise(function () {});
    });
  };
  var lost = function (error) {
    if (error && error.name !== "AbortError") { console.error("storage: " + error); return; }
    s.owner = false;
    if (Module["onTakenOver"]) Module["onTakenOver"]();
  };
  // (A page reloaded to take over from another tab takes the lock at once.)
  if (Module["takeOverAtStart"]) { hold({ steal: true }).catch(lost); return; }
  hold({ ifAvailable: true }).then(function (result) {
    if (result !== "busy") return;
    var takeOver = function () { hold({ steal: true }).catch(lost); };
    if (Module["onOtherTab"]) Module["onOtherTab"](takeOver);
    else takeOver();
  }, lost);
});
