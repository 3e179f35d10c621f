// Texture creation and updates; rows are flipped on upload so GL's bottom-up order matches UVs.
#include "platform/render/Texture.h"

#include <cstring>
#include <vector>

#include "platform/render/CoverageTexture.h"

namespace engine {
namespace {

// Turns top-row-first bitmaps into GL textures and patches regions of them later. Create and
// Update both flip the rows into a temporary buffer, bind the texture and then split by format:
// RGBA8 goes straight to GL, one-channel data goes through the coverage helpers, which work on the
// bound texture. Both leave the texture bound and the unpack alignment at 1.
int BytesPerTexel(TextureFormat format) { return format == TextureFormat::Rgba8 ? 4 : 1; }

std::vector<std::uint8_t> FlipRows(const std::uint8_t* pixels, int width, int height, int bytesPerTexel) {
    const size_t row = static_cast<size_t>(width) * bytesPerTexel;
    std::vector<std::uint8_t> flipped(row * height);
    // Source row y lands at height - 1 - y: with height 3, row 0 goes to row 2 and row 1 stays.
    for (int y = 0; y < height; ++y) std::memcpy(&flipped[row * (height - 1 - y)], pixels + row * y, row);
    return flipped;
}

void ApplySampling(TextureSampling sampling) {
    const GLint mag = sampling.linear ? GL_LINEAR : GL_NEAREST;
    // Mipmap modes are valid only for minification, so the magnification filter is chosen without
    // them.
    const GLint min = sampling.mipmaps ? (sampling.linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    const GLint wrap = sampling.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

std::unique_ptr<Texture> Texture::Create(TextureFormat format, int width, int height, const std::uint8_t* pixels,
                                         TextureSampling sampling) {
    const GLuint name = gl::NewTexture();
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are tightly packed; GL's default alignment of 4 would read a 3-byte row as if it were
    // padded to 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> flipped;
    if (pixels != nullptr) flipped = FlipRows(pixels, width, height, BytesPerTexel(format));
    const void* data = pixels != nullptr ? flipped.data() : nullptr;
    if (format == TextureFormat::Rgba8) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
    } else {
        AllocateCoverage(width, height, static_cast<const std::uint8_t*>(data));
    }
    ApplySampling(sampling);
    // The smaller levels are derived from the base image, so without pixels they wait for Update.
    if (sampling.mipmaps && pixels != nullptr) glGenerateMipmap(GL_TEXTURE_2D);
    return std::unique_ptr<Texture>(new Texture(name, format, width, height, sampling.mipmaps));
}

std::unique_ptr<Texture> Texture::FromImage(const PixelImage& image, TextureSampling sampling) {
    const TextureFormat format = image.channels == 1 ? TextureFormat::R8 : TextureFormat::Rgba8;
    return Create(format, image.width, image.height, image.pixels.data(), sampling);
}

void Texture::Update(int x, int y, int width, int height, const std::uint8_t* pixels) {
    const std::vector<std::uint8_t> flipped = FlipRows(pixels, width, height, BytesPerTexel(format_));
    glBindTexture(GL_TEXTURE_2D, texture_.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format_ == TextureFormat::Rgba8) {
        // GL counts rows from the bottom: in a texture 100 high, a region at y 10 and 20 high
        // starts at row 70.
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, height_ - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    } else {
        UpdateCoverage(x, height_ - y - height, width, height, flipped.data());
    }
    // Smaller levels do not follow a change to level 0, so the chain is rebuilt after a partial
    // update too.
    if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace engine
