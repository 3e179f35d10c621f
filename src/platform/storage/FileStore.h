// Whole-file reads, crash-safe whole-file writes, appends and moving a bad file aside (POSIX).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The file's bytes; none when it is missing or cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Replaces the file so that a crash at any point leaves either the old or the new bytes:
// a uniquely named temporary in the same folder, fsync, rename over the target, sync the folder
// (SyncFolder: in the browser, the folder goes to IndexedDB once the rename is done).
// On failure the temporary is removed, the old file is left as it was, and `reason` says why.
// Temporaries left behind by a crashed earlier write of the same file are swept after a success.
bool WriteWholeFileAtomic(const std::string& path, std::string_view text, std::string* reason = nullptr);

// Appends the bytes (O_APPEND; the file is created when missing), closes it and syncs its folder
// (no fsync of the file itself).
bool AppendToFile(const std::string& path, std::string_view text, std::string* reason = nullptr);

// Renames the file to path + suffix, replacing an older copy there, so one copy is kept.
bool MoveAside(const std::string& path, const std::string& suffix = ".bad", std::string* reason = nullptr);

}  // namespace engine
