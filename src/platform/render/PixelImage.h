// A CPU bitmap, rows from the top, with PNG loading and saving.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct PixelImage {
    int width = 0;                     // pixels
    int height = 0;                    // pixels
    int channels = 4;                  // 1 (R8) or 4 (RGBA8)
    std::vector<std::uint8_t> pixels;  // width * height * channels bytes, top row first

    // The largest side the game draws; a larger image is refused before it is decoded.
    static constexpr int kMaxSide = 4096;

    // Decodes a PNG (or any format stb_image reads) into RGBA8.
    static std::optional<PixelImage> Load(const std::string& path, std::string& error);
    bool SavePng(const std::string& path, std::string& error) const;

    const std::uint8_t* Pixel(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * channels]; }
};

}  // namespace engine
