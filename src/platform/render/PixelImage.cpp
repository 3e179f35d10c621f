// PNG decoding and encoding through stb_image and stb_image_write.
#include "platform/render/PixelImage.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <string>

namespace engine {

// Reads image files into RGBA8 bitmaps and writes bitmaps out as PNG; a failure leaves a message
// in `error` and returns nullopt or false.
std::optional<PixelImage> PixelImage::Load(const std::string& path, std::string& error) {
    int width = 0, height = 0, fileChannels = 0;
    // Only the header is read here, so an oversized image costs no pixel memory. If the header
    // can't be read, stbi_load below fails and supplies the reason.
    if (stbi_info(path.c_str(), &width, &height, &fileChannels) == 1 && (width > kMaxSide || height > kMaxSide)) {
        error = "image " + path + " is " + std::to_string(width) + "x" + std::to_string(height) +
                ": larger than " + std::to_string(kMaxSide) + " pixels a side";
        return std::nullopt;
    }
    // The final 4 forces four channels whatever the file holds, which the copy below relies on for
    // its length.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &fileChannels, 4);
    if (data == nullptr) {
        error = "cannot load image " + path + ": " + stbi_failure_reason();
        return std::nullopt;
    }
    // The pixels are copied so that stb's own buffer can be freed.
    PixelImage image{width, height, 4, std::vector<std::uint8_t>(data, data + static_cast<size_t>(width) * height * 4)};
    stbi_image_free(data);
    return image;
}

bool PixelImage::SavePng(const std::string& path, std::string& error) const {
    if (stbi_write_png(path.c_str(), width, height, channels, pixels.data(), width * channels) == 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace engine
