// Asset lookup and caching; a missing or broken file answers none with one log line.
#include "platform/data/Assets.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Log.h"

namespace engine {
namespace {
std::string& RootFolder() {
    static std::string root = "assets";
    return root;
}
template <class A>
std::map<std::string, std::shared_ptr<const A>>& Cache() {
    static std::map<std::string, std::shared_ptr<const A>> cache;
    return cache;
}
std::string StripExtension(const std::string& path, const std::string& ext) {
    return path.ends_with(ext) ? path.substr(0, path.size() - ext.size()) : path;
}
}  // namespace

void Assets::SetRoot(const std::string& folder) {
    RootFolder() = folder;
    Cache<Template>().clear();
    Cache<Sprite>().clear();
}
const std::string& Assets::Root() { return RootFolder(); }
std::string Assets::FullPath(const std::string& assetPath) { return RootFolder() + "/" + assetPath; }

std::shared_ptr<const Template> Template::Load(const std::string& path) {
    const std::string key = StripExtension(path, ".json");
    auto& cache = Cache<Template>();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::ifstream in(Assets::FullPath(key + ".json"));
    if (!in) return nullptr;  // absence is an answer, not an error
    std::stringstream text;
    text << in.rdbuf();
    Json j = Json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Debug::LogWarning(key + ".json: not a JSON object; the template is left out");
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    t->path = key;
    t->root = std::move(j);
    cache[key] = t;
    return t;
}

std::shared_ptr<const Sprite> Sprite::Load(const std::string& path) {
    auto& cache = Cache<Sprite>();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    if (!std::filesystem::exists(Assets::FullPath(path))) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->path = path;
    cache[path] = s;
    return s;
}

TemplatePtr Resources::Load(const std::string& path) { return Template::Load("resources/" + path); }

}  // namespace engine
