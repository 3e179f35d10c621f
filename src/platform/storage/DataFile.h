// Reading a data file without trusting what sits at its path: only a regular file is read, never a
// FIFO, a device or a folder, and never more than a size limit.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

struct DataFile {
    enum class Status { Read, Missing, Refused };
    Status status = Status::Missing;
    std::string bytes;  // when Read
    std::string error;  // when Refused: "not a regular file", "larger than 16777216 bytes", ...
    bool regular = false;  // the path holds a regular file (also when it was refused for its size)

    // Looks at the path first (a FIFO or device is never opened), then opens without blocking.
    static DataFile Read(const std::string& path, size_t maxBytes);
};

}  // namespace engine
