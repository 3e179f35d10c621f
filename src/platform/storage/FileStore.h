// Crash-safe whole-file writes, appends and keeping copies of damaged files (POSIX). Reads: DataFile.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces the file so that a crash at any point leaves either the old or the new bytes:
// a uniquely named temporary in the same folder, fsync, rename over the target, sync the folder
// (SyncFolder: in the browser, the folder goes to IndexedDB once the rename is done).
// On failure the temporary is removed, the old file is left as it was, and `reason` says why.
// Temporaries left behind by a crashed earlier write of the same file are swept after a success.
bool WriteWholeFileAtomic(const std::string& path, std::string_view text, std::string* reason = nullptr);

// Appends the bytes (O_APPEND; the file is created when missing), closes it and syncs its folder
// (no fsync of the file itself).
bool AppendToFile(const std::string& path, std::string_view text, std::string* reason = nullptr);

// Keeps `bytes` (a damaged file's content) under the first free name of path.bad, path.bad-1, ...
// (never replacing anything there), durably. Answers the name, or none with `reason` set.
std::optional<std::string> KeepCopy(const std::string& path, std::string_view bytes, std::string* reason = nullptr);
// The same for the file's own bytes, copied as they are on disk (for a file too large to read whole).
std::optional<std::string> KeepCopyOfFile(const std::string& path, std::string* reason = nullptr);

// Removes the temporaries that an interrupted write of this file left behind.
void SweepTemporaries(const std::string& path);

}  // namespace engine
