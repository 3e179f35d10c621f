// Assets by path below the assets folder: templates (object trees in JSON) and sprites (PNG).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/data/AssetPtrs.h"
#include "platform/storage/JsonReader.h"

namespace engine {

struct Assets {
    // The assets folder; every asset path is relative to it. Setting it (again) forgets every
    // asset read and every path resolved.
    static void SetRoot(const std::string& folder);
    static const std::string& Root();
    // The file of an asset path, or none (with *why set) when the path would leave the assets folder:
    // empty, absolute, with a ".." part, or through a symbolic link that points outside.
    static std::optional<std::string> Resolve(const std::string& assetPath, std::string* why = nullptr);
    // Reads an asset's JSON through the one reader; none with a warning naming the file when it is
    // refused or broken, none quietly when it is absent (and *missing set).
    static std::optional<Json> ReadJson(const std::string& assetPath, bool* missing = nullptr);
    // The same, read once and kept until the root changes; null where ReadJson gives none (a
    // broken file is read and reported again at the next call).
    static std::shared_ptr<const Json> ReadJsonKept(const std::string& assetPath, bool* missing = nullptr);
    // Runs `forget` whenever the root is set: for caches of assets that are kept outside this module.
    static void OnRootChange(std::function<void()> forget);
};

// An object tree kept as data; instanced by the scene loader. Path "resources/Stage/Stage1".
struct Template {
    std::string path;
    Json root;  // one object
    static std::shared_ptr<const Template> Load(const std::string& path);
};

// An image for images and sprite renderers. Path "sprites/digit_3.png".
struct Sprite {
    std::string path;
    static std::shared_ptr<const Sprite> Load(const std::string& path);
};

// Templates loaded by their path below resources/ ("GameParameter", "Stage/Stage1"); none when absent.
struct Resources {
    static TemplatePtr Load(const std::string& path);
    // Whether anything at all is at the template's place (a file that is there but does not load).
    static bool Present(const std::string& path);
};

}  // namespace engine
