// Textures loaded from image files, one per path, kept until the cache goes.
#pragma once

#include "platform/render/Texture.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class TextureCache {
public:
    // The texture for `path`, loading it on first use; null (and `error` filled) when the file cannot be read.
    const Texture* Load(const std::string& path, std::string& error, TextureSampling sampling = {});
    void Clear() { textures_.clear(); }

private:
    std::unordered_map<std::string, std::unique_ptr<Texture>> textures_;
};

}  // namespace engine
