// Assets by path below the assets folder: templates (object trees in JSON) and sprites (PNG).
#pragma once

#include <memory>
#include <string>

#include "platform/data/Codec.h"

namespace engine {

struct Assets {
    // The assets folder; every asset path is relative to it.
    static void SetRoot(const std::string& folder);
    static const std::string& Root();
    static std::string FullPath(const std::string& assetPath);
};

// An object tree kept as data; instanced by the scene loader. Path "resources/Stage/Stage1".
struct Template {
    std::string path;
    Json root;  // one object
    static std::shared_ptr<const Template> Load(const std::string& path);
};
using TemplatePtr = std::shared_ptr<const Template>;

// An image for images and sprite renderers. Path "sprites/digit_3.png".
struct Sprite {
    std::string path;
    static std::shared_ptr<const Sprite> Load(const std::string& path);
};
using SpritePtr = std::shared_ptr<const Sprite>;

// Templates loaded by their path below resources/ ("GameParameter", "Stage/Stage1"); none when absent.
struct Resources {
    static TemplatePtr Load(const std::string& path);
};

}  // namespace engine
