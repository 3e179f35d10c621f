// Files in a scratch folder (support/TempDir.h) for the storage tests.
#pragma once

#include <optional>
#include <string>

#include "support/TempDir.h"

namespace engine::test {

using ::test::TempDir;

// Writes the bytes directly, for setting up a starting state.
void WriteFile(const std::string& path, const std::string& bytes);
// The file's bytes; none when it is missing or not a regular file.
std::optional<std::string> ReadFile(const std::string& path);

}  // namespace engine::test
