// A scratch folder under the system temp folder, removed with everything in it at the end.
#include "TempDir.h"

#include <algorithm>
#include <limits>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <stdlib.h>

#include "platform/storage/DataFile.h"

namespace engine::test {

// Gives a test its own uniquely named folder that lives as long as the object. The constructor
// creates it, Listing reads back the names in it, and the destructor deletes it. WriteFile and
// ReadFile work on full paths, such as those File builds; reading goes through DataFile with no
// practical size limit.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fd_services.XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so afterwards the string holds the real
    // folder name.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a scratch folder");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code error;
    // A folder without owner write permission cannot be emptied, so it is restored first. The
    // error_code overloads keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
}

std::string TempDir::Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::string listing;
    for (const std::string& name : names) {
        listing += (listing.empty() ? "" : " ") + name;
    }
    return listing;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Writing to a stream that failed to open fails too, so a bad path also ends here.
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::optional<std::string> ReadFile(const std::string& path) {
    DataFile file = DataFile::Read(path, std::numeric_limits<size_t>::max());
    if (file.status != DataFile::Status::Read) {
        return std::nullopt;
    }
    return std::move(file.bytes);
}

}  // namespace engine::test
