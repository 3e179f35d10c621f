// The browser: white RGBA8 texels whose alpha is the byte.
#include "platform/render/CoverageTexture.h"

#include <vector>

#include "platform/render/GlHandle.h"

namespace engine {
namespace {

// Expands one-byte coverage into white RGBA8 texels and hands them to GL, for a whole texture or a
// region of it. Both entry points act on the texture already bound to GL_TEXTURE_2D and upload
// rows in the order given.
std::vector<std::uint8_t> WhiteWithAlpha(const std::uint8_t* pixels, int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * height * 4, 255);
    // Coverage 128 becomes 255, 255, 255, 128, so multiplying by a vertex colour keeps its RGB and
    // scales its alpha.
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) rgba[i * 4 + 3] = pixels[i];
    return rgba;
}

}  // namespace

void AllocateCoverage(int width, int height, const std::uint8_t* pixels) {
    const std::vector<std::uint8_t> rgba = pixels != nullptr ? WhiteWithAlpha(pixels, width, height) : std::vector<std::uint8_t>();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels != nullptr ? rgba.data() : nullptr);
}

void UpdateCoverage(int x, int y, int width, int height, const std::uint8_t* pixels) {
    const std::vector<std::uint8_t> rgba = WhiteWithAlpha(pixels, width, height);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

}  // namespace engine
