// A 2D GL texture made from a CPU bitmap; v = 0 is the bottom row of the image.
#pragma once

#include "platform/render/GlHandle.h"
#include "platform/render/PixelImage.h"

#include <cstdint>
#include <memory>

namespace engine {

enum class TextureFormat {
    Rgba8,
    R8,  // one channel, sampled as white with that channel as alpha (font atlases)
};

struct TextureSampling {
    bool linear = true;    // bilinear, else nearest
    bool mipmaps = false;  // trilinear when linear
    bool repeat = false;   // else clamp to edge
};

class Texture {
public:
    // `pixels` (may be null: contents undefined) holds width * height texels, top row first.
    static std::unique_ptr<Texture> Create(TextureFormat format, int width, int height, const std::uint8_t* pixels,
                                           TextureSampling sampling = {});
    // PixelImage must have 1 or 4 channels.
    static std::unique_ptr<Texture> FromImage(const PixelImage& image, TextureSampling sampling = {});

    // Replaces a region; x, y from the top-left corner, pixels top row first, tightly packed.
    void Update(int x, int y, int width, int height, const std::uint8_t* pixels);

    int Width() const { return width_; }    // pixels
    int Height() const { return height_; }  // pixels
    TextureFormat Format() const { return format_; }
    GLuint Name() const { return texture_.Get(); }

private:
    Texture(GLuint name, TextureFormat format, int width, int height, bool mipmaps)
        : texture_(name), format_(format), width_(width), height_(height), mipmaps_(mipmaps) {}

    GlTexture texture_;
    TextureFormat format_;
    int width_;
    int height_;
    bool mipmaps_;
};

}  // namespace engine
