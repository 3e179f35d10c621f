// Making a folder's new entries last: after a rename or a new file, before a crash or a closed page.
#pragma once

#include <filesystem>

namespace engine {

// The desktop fsyncs the folder; the browser writes the folder's changes to IndexedDB, after the
// caller's file operations, in one transaction. A failure is logged, not reported: the file is
// already in place.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace engine
