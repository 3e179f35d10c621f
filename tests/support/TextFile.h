// A file's whole text, for tests that read what the game or a tool wrote.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace test {

// Empty when the file is missing.
inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace test
