// Whole-file reads, crash-safe whole-file writes, appends and moving a bad file aside (POSIX).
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

bool Fail(std::string* reason, const std::string& what) {
    if (reason) {
        *reason = what + ": " + std::strerror(errno);
    }
    return false;
}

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

std::filesystem::path FolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Removes temporaries of this file that a crashed earlier write left behind.
void SweepTemporaries(const std::filesystem::path& folder, const std::string& fileName) {
    const std::string prefix = fileName + kTempInfix;
    const size_t nameLength = prefix.size() + std::strlen(kTempPattern);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == nameLength && name.starts_with(prefix) && entry.is_regular_file(error)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {  // e.g. a folder: it opens but does not read
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return bytes;
}

bool WriteWholeFileAtomic(const std::string& path, std::string_view text, std::string* reason) {
    const std::filesystem::path folder = FolderOf(path);
    const std::string fileName = std::filesystem::path(path).filename().string();
    std::string tempPath = (folder / (fileName + kTempInfix + kTempPattern)).string();
    const int fd = ::mkstemp(tempPath.data());  // fills in the pattern in place
    if (fd < 0) {
        return Fail(reason, "cannot create a temporary file in " + folder.string());
    }
    const auto abandon = [&](const std::string& what) {
        const int error = errno;
        ::unlink(tempPath.c_str());
        errno = error;
        return Fail(reason, what);
    };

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
    SyncFolder(folder);
    SweepTemporaries(folder, fileName);
    return true;
}

bool AppendToFile(const std::string& path, std::string_view text, std::string* reason) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Fail(reason, "cannot open " + path);
    }
    if (!WriteAll(fd, text)) {
        const int error = errno;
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

bool MoveAside(const std::string& path, const std::string& suffix, std::string* reason) {
    const std::string aside = path + suffix;
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        return Fail(reason, "cannot move " + path + " to " + aside);
    }
    return true;
}

}  // namespace engine
