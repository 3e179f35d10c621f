// A scratch folder of the test's own under the system's temporary folder, made by mkdtemp (a new
// name no other process made or linked first), removed with everything in it at the end.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace test {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fd_test.XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder under " + pattern);
        path = pattern;
    }
    ~TempDir() {
        // A test may have taken its own permissions away to see a write fail.
        std::error_code error;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(path, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string str() const { return path.string(); }
    std::string File(const std::string& name) const { return (path / name).string(); }
    // Names of everything in the folder, sorted, separated by spaces.
    std::string Listing() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string listing;
        for (const std::string& name : names) listing += (listing.empty() ? "" : " ") + name;
        return listing;
    }

    std::filesystem::path path;
};

}  // namespace test
