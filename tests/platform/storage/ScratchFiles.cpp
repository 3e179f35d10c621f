// Files in a scratch folder for the storage tests.
#include "ScratchFiles.h"

#include <limits>
#include <fstream>
#include <stdexcept>

#include "platform/storage/DataFile.h"

namespace engine::test {

// Sets up and reads back raw file contents, so a test can compare bytes without going through the
// store it is testing.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // A failed open also leaves the stream in a failed state, so this one check covers opening and
    // writing.
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::optional<std::string> ReadFile(const std::string& path) {
    DataFile file = DataFile::Read(path, std::numeric_limits<size_t>::max());
    // Any other status becomes an empty optional, which keeps an unreadable file distinct from an
    // empty one.
    if (file.status != DataFile::Status::Read) {
        return std::nullopt;
    }
    return std::move(file.bytes);
}

}  // namespace engine::test
