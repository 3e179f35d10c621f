// POSIX: fsync on the folder makes the rename and new entries in it durable.
#include "platform/storage/FolderSync.h"

#include <fcntl.h>
#include <unistd.h>

namespace engine {

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace engine
