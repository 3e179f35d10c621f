// Path-keyed texture loading.
#include "platform/render/TextureCache.h"

namespace engine {

// Serves textures by path, decoding and uploading on a miss; a failure stores nothing, so it is
// retried, and sampling matters only on a miss.
const Texture* TextureCache::Load(const std::string& path, std::string& error, TextureSampling sampling) {
    if (auto found = textures_.find(path); found != textures_.end()) return found->second.get();
    std::optional<PixelImage> image = PixelImage::Load(path, error);
    if (!image) return nullptr;
    return (textures_[path] = Texture::FromImage(*image, sampling)).get();
}

}  // namespace engine
