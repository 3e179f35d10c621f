// A scratch folder under the system temp folder, removed with everything in it at the end.
#pragma once

#include <optional>
#include <string>

namespace engine::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // Names of everything in the folder, sorted.
    std::string Listing() const;

private:
    std::string path_;
};

// Writes the bytes directly, for setting up a starting state.
void WriteFile(const std::string& path, const std::string& bytes);
// The file's bytes; none when it is missing or not a regular file.
std::optional<std::string> ReadFile(const std::string& path);

}  // namespace engine::test
