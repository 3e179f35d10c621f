// Asset lookup and caching; a missing file answers none, a refused or broken one with one log line.
#include "platform/data/Assets.h"

#include <filesystem>
#include <algorithm>
#include <map>

#include <sys/stat.h>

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
std::optional<std::string> Assets::Resolve(const std::string& assetPath, std::string* why) {
    namespace fs = std::filesystem;
    const auto refuse = [&](const std::string& reason) -> std::optional<std::string> {
        if (why) *why = "asset path '" + assetPath + "' refused: " + reason;
        return std::nullopt;
    };
    if (assetPath.empty()) return refuse("empty");
    if (assetPath.find('\0') != std::string::npos) return refuse("a NUL character");
    const fs::path relative(assetPath);
    if (relative.is_absolute()) return refuse("an absolute path");
    for (const fs::path& part : relative)
        if (part == "..") return refuse("a '..' part");
    const std::string full = RootFolder() + "/" + assetPath;
    // Symbolic links must not lead out of the assets folder either.
    std::error_code error;
    const fs::path root = fs::weakly_canonical(RootFolder(), error);
    const fs::path target = error ? fs::path() : fs::weakly_canonical(full, error);
    if (error) return refuse(error.message());
    const auto [rootEnd, _] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    if (rootEnd != root.end()) return refuse("it leads outside the assets folder");
    return full;
}

bool AssetPathIsSafe(const std::string& assetPath, std::string& why) { return Assets::Resolve(assetPath, &why).has_value(); }

std::optional<Json> Assets::ReadJson(const std::string& assetPath, bool* missing) {
    if (missing) *missing = false;
    std::string error;
    const std::optional<std::string> file = Resolve(assetPath, &error);
    if (!file) {
        Debug::LogWarning(error);
        return std::nullopt;
    }
    bool absent = false;
    std::optional<Json> j = ReadJsonFile(*file, error, {}, &absent);
    if (absent) {
        if (missing) *missing = true;
        return std::nullopt;
    }
    if (!j) Debug::LogWarning(assetPath + error.substr(file->size()));  // the message, named by the asset path
    return j;
}

std::shared_ptr<const Template> Template::Load(const std::string& path) {
    const std::string key = StripExtension(path, ".json");
    auto& cache = Cache<Template>();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::optional<Json> j = Assets::ReadJson(key + ".json");  // absence is an answer, not an error
    if (!j) return nullptr;
    if (!j->is_object()) {
        Debug::LogWarning(key + ".json: not a JSON object; the template is left out");
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    t->path = key;
    t->root = std::move(*j);
    cache[key] = t;
    return t;
}

std::shared_ptr<const Sprite> Sprite::Load(const std::string& path) {
    auto& cache = Cache<Sprite>();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string error;
    const std::optional<std::string> file = Assets::Resolve(path, &error);
    if (!file) Debug::LogWarning(error);
    std::error_code missing;
    if (!file || !std::filesystem::is_regular_file(*file, missing)) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->path = path;
    cache[path] = s;
    return s;
}

TemplatePtr Resources::Load(const std::string& path) { return Template::Load("resources/" + path); }

bool Resources::Present(const std::string& path) {
    const std::optional<std::string> file = Assets::Resolve("resources/" + path + ".json");
    struct stat st {};
    return file && ::lstat(file->c_str(), &st) == 0;
}

}  // namespace engine
