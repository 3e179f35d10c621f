// Crash-safe whole-file writes, appends and keeping copies of damaged files (POSIX).
#include "platform/storage/FileStore.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/storage/FolderSync.h"

namespace engine {
namespace {

constexpr const char* kTempInfix = ".tmp.";
constexpr const char* kTempPattern = "XXXXXX";  // mkstemp fills in these six letters

// Returns false so that a caller can fail in one statement. The message comes from errno, so
// callers that clean up first must save errno and restore it.
bool Fail(std::string* reason, const std::string& what) {
    if (reason) {
        *reason = what + ": " + std::strerror(errno);
    }
    return false;
}

// write may take fewer bytes than asked, so the part written is dropped and the rest tried again:
// of 10 bytes with 4 written, the next call gets 6. An interrupted call is repeated; after another
// error, part of the text may already be in the file.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// A bare file name has an empty parent path, which cannot be opened as a folder; "." stands for
// it.
std::filesystem::path FolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Bounds the search in ClaimCopyName: the names run from .bad and .bad-1 up to .bad-999.
constexpr int kMaxKeptCopies = 1000;

// Removes temporaries of this file that a crashed earlier write left behind.
void SweepTemporaries(const std::filesystem::path& folder, const std::string& fileName) {
    const std::string prefix = fileName + kTempInfix;
    const size_t nameLength = prefix.size() + std::strlen(kTempPattern);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // The exact length keeps longer names that share the prefix. For settings.json the prefix
        // has 18 characters, so only names of 24 match. If the folder cannot be listed, the loop
        // has no entries and nothing is removed.
        if (name.size() == nameLength && name.starts_with(prefix) && entry.is_regular_file(error)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

}  // namespace

bool WriteWholeFileAtomic(const std::string& path, std::string_view text, std::string* reason) {
    const std::filesystem::path folder = FolderOf(path);
    const std::string fileName = std::filesystem::path(path).filename().string();
    // The temporary sits beside its target because rename cannot cross file systems.
    std::string tempPath = (folder / (fileName + kTempInfix + kTempPattern)).string();
    const int fd = ::mkstemp(tempPath.data());  // fills in the pattern in place
    if (fd < 0) {
        return Fail(reason, "cannot create a temporary file in " + folder.string());
    }
    // Shared way out once the descriptor is closed: removes the temporary, keeping errno across
    // unlink so that Fail reports the original error.
    const auto abandon = [&](const std::string& what) {
        const int error = errno;
        ::unlink(tempPath.c_str());
        errno = error;
        return Fail(reason, what);
    };

    // mkstemp creates the file readable by its owner only, hence the fchmod. The fsync must come
    // before the rename; otherwise a crash could leave the target's name on bytes that never
    // reached the disk.
    if (::fchmod(fd, 0644) != 0 || !WriteAll(fd, text) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return abandon("cannot write " + tempPath);
    }
    if (::close(fd) != 0) {
        return abandon("cannot close " + tempPath);
    }
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        return abandon("cannot rename " + tempPath + " to " + path);
    }
    // From here the new bytes are in place, so nothing below can turn the result into a failure.
    // The rename has also used up this call's own temporary name, and the sweep finds only others.
    SyncFolder(folder);
    SweepTemporaries(folder, fileName);
    return true;
}

bool AppendToFile(const std::string& path, std::string_view text, std::string* reason) {
    // O_NONBLOCK: a FIFO in the file's place fails the open instead of waiting for a reader.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        return Fail(reason, "cannot open " + path);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (reason) {
            *reason = path + ": not a regular file";
        }
        return false;
    }
    if (!WriteAll(fd, text)) {
        // A short write (a full disk) is cut back off: the file stays as it was, no torn line.
        const int error = errno;
        const int ignored = ::ftruncate(fd, st.st_size);
        (void)ignored;
        ::close(fd);
        errno = error;
        return Fail(reason, "cannot append to " + path);
    }
    if (::close(fd) != 0) {
        return Fail(reason, "cannot close " + path);
    }
    SyncFolder(FolderOf(path));
    return true;
}

namespace {

// Opens the first free name of path.bad, path.bad-1, ... for writing (O_EXCL claims it, so an earlier
// copy, a folder or a link there is never touched); -1 with `reason` set when none can be had.
int ClaimCopyName(const std::string& path, std::string& name, std::string* reason) {
    // n = 0 tries path.bad and n = 1 tries path.bad-1. Only EEXIST moves on to the next name;
    // another error, such as a missing permission, would most likely repeat for each name, so it
    // ends the search at once.
    for (int n = 0; n < kMaxKeptCopies; ++n) {
        name = path + ".bad" + (n == 0 ? std::string() : "-" + std::to_string(n));
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0) {
            return fd;
        }
        if (errno != EEXIST) {
            Fail(reason, "cannot create " + name);
            return -1;
        }
    }
    if (reason) {
        *reason = "every name from " + path + ".bad to .bad-" + std::to_string(kMaxKeptCopies - 1) + " is taken";
    }
    return -1;
}

// Writes the copy with `write(fd)`, makes it durable, and answers its name (removed on failure).
template <class Writer>
std::optional<std::string> WriteCopy(const std::string& path, std::string* reason, Writer write) {
    std::string name;
    const int fd = ClaimCopyName(path, name, reason);
    if (fd < 0) {
        return std::nullopt;
    }
    if (!write(fd) || ::fsync(fd) != 0 || ::close(fd) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(name.c_str());
        errno = error;
        Fail(reason, "cannot write " + name);
        return std::nullopt;
    }
    // The copy's own bytes are synced by now; this makes its new name in the folder last as well.
    SyncFolder(FolderOf(path));
    return name;
}

}  // namespace

std::optional<std::string> KeepCopy(const std::string& path, std::string_view bytes, std::string* reason) {
    return WriteCopy(path, reason, [&](int fd) { return WriteAll(fd, bytes); });
}

// Streams the file in 64 KiB pieces, so its size does not matter for memory. The source is opened
// before WriteCopy claims a name, so an unreadable source leaves no empty copy behind.
std::optional<std::string> KeepCopyOfFile(const std::string& path, std::string* reason) {
    const int in = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) {
        Fail(reason, "cannot open " + path);
        return std::nullopt;
    }
    const std::optional<std::string> kept = WriteCopy(path, reason, [&](int fd) {
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(in, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                // Zero is the end of the file and means success; a negative count makes WriteCopy
                // remove the partial copy and report the read's errno.
                return got == 0;
            }
            if (!WriteAll(fd, std::string_view(buffer, static_cast<size_t>(got)))) {
                return false;
            }
        }
    });
    ::close(in);
    return kept;
}

// Splits the path the same way as WriteWholeFileAtomic, so both look for the same temporary names.
void SweepTemporaries(const std::string& path) {
    SweepTemporaries(FolderOf(path), std::filesystem::path(path).filename().string());
}

}  // namespace engine
