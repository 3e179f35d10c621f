// The browser: the persistent folder is emscripten's IDBFS, kept in memory while the page runs;
// persistent_storage.pre.js writes it back to IndexedDB.
#include "platform/storage/FolderSync.h"

#include <emscripten.h>

namespace engine {

void SyncFolder(const std::filesystem::path&) {
    EM_ASM(if (Module["fdStorage"]) Module["fdStorage"].save());
}

}  // namespace engine
