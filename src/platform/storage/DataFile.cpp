// Non-regular files are refused before any open; the open itself never blocks.
#include "platform/storage/DataFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// Names what stat found once S_ISREG has failed. stat follows links, so a link is judged by its
// target and needs no case here.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

DataFile Refuse(std::string why) {
    DataFile f;
    f.status = DataFile::Status::Refused;
    f.error = std::move(why);
    return f;
}

}  // namespace

DataFile DataFile::Read(const std::string& path, size_t maxBytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // ENOENT has two causes: nothing at the path, or a link whose target is gone. lstat looks
        // at the link itself, so its success means the second; otherwise the default status,
        // Missing, is the answer.
        if (errno == ENOENT) {
            DataFile missing;
            if (::lstat(path.c_str(), &st) == 0) return Refuse("a symbolic link to nothing");
            return missing;
        }
        return Refuse(std::strerror(errno));  // ELOOP for a symbolic link loop, EACCES, ...
    }
    if (!S_ISREG(st.st_mode)) return Refuse(std::string("not a regular file (") + KindOf(st.st_mode) + ")");
    // A file of exactly maxBytes passes. Setting `regular` lets the caller tell an oversized file
    // from a folder or a device.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        DataFile f = Refuse("larger than " + std::to_string(maxBytes) + " bytes");
        f.regular = true;
        return f;
    }

    // O_NONBLOCK: should the path have been swapped for a FIFO since the stat, the open still returns.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return Refuse(std::strerror(errno));
    // The path may have changed since the stat, so the opened descriptor is checked again; from
    // here on only it is used.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Refuse("not a regular file");
    }
    DataFile f;
    f.status = Status::Read;
    f.regular = true;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // close may change errno, so the read's error is saved first.
            const int error = errno;
            ::close(fd);
            return Refuse(std::strerror(error));
        }
        if (got == 0) break;
        // Checked before the append, so `bytes` never exceeds the limit. With maxBytes 100000, two
        // full reads of 65536 would make 131072, and the second is refused.
        if (f.bytes.size() + static_cast<size_t>(got) > maxBytes) {  // it grew while being read
            ::close(fd);
            DataFile large = Refuse("larger than " + std::to_string(maxBytes) + " bytes");
            large.regular = true;
            return large;
        }
        f.bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return f;
}

}  // namespace engine
