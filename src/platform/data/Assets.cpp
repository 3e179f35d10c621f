// Asset lookup and caching; a missing file answers none, a refused or broken one with one log line.
#include "platform/data/Assets.h"

#include <filesystem>
#include <algorithm>
#include <map>
#include <vector>

#include <sys/stat.h>

#include "platform/core/Log.h"

namespace engine {
namespace {
// Turns asset paths into files under one root folder and keeps what was loaded. Loads pass through
// Assets::Resolve, which refuses paths that leave the root and remembers each answer; JSON is then
// read by ReadJson, while a sprite only has its file checked. Templates, sprites and kept JSON
// each have their own cache, filled on success only, so a failed load is tried again at the next
// call. SetRoot changes the folder and drops everything derived from the old one.
std::string& RootFolder() {
    static std::string root = "assets";
    return root;
}
// Each asset type gets its own map. Clearing a map drops only its share: an asset still held
// elsewhere lives on.
template <class A>
std::map<std::string, std::shared_ptr<const A>>& Cache() {
    static std::map<std::string, std::shared_ptr<const A>> cache;
    return cache;
}
// What Resolve answered for an asset path: the file, or why it was refused.
struct Resolution {
    std::optional<std::string> file;
    std::string why;
};
std::map<std::string, Resolution>& Resolutions() {
    static std::map<std::string, Resolution> resolved;
    return resolved;
}
// Callbacks for caches kept outside these maps; they stay registered through every root change.
std::vector<std::function<void()>>& Forgetters() {
    static std::vector<std::function<void()>> forgetters;
    return forgetters;
}
std::optional<std::filesystem::path>& CanonicalRoot() {
    static std::optional<std::filesystem::path> root;
    return root;
}
// The checks on the text come first and need no disk access; the check on links then compares real
// locations. The file returned is the plain joined path, not the canonical one.
Resolution ResolveUncached(const std::string& assetPath) {
    namespace fs = std::filesystem;
    const auto refuse = [&](const std::string& reason) { return Resolution{std::nullopt, "asset path '" + assetPath + "' refused: " + reason}; };
    if (assetPath.empty()) return refuse("empty");
    if (assetPath.find('\0') != std::string::npos) return refuse("a NUL character");
    const fs::path relative(assetPath);
    if (relative.is_absolute()) return refuse("an absolute path");
    for (const fs::path& part : relative)
        if (part == "..") return refuse("a '..' part");
    const std::string full = RootFolder() + "/" + assetPath;
    // Symbolic links must not lead out of the assets folder either.
    std::error_code error;
    if (!CanonicalRoot()) {
        const fs::path root = fs::weakly_canonical(RootFolder(), error);
        if (error) return refuse(error.message());
        CanonicalRoot() = root;
    }
    const fs::path& root = *CanonicalRoot();
    // weakly_canonical accepts a tail that does not exist, so a missing file still resolves here
    // and is found absent by the caller.
    const fs::path target = fs::weakly_canonical(full, error);
    if (error) return refuse(error.message());
    // Compares whole path parts, not characters: with the root /g/assets, /g/assets/a.json passes,
    // while /g/assets2/a.json stops at the last root part and is refused.
    const auto [rootEnd, _] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    if (rootEnd != root.end()) return refuse("it leads outside the assets folder");
    return {full, ""};
}
std::string StripExtension(const std::string& path, const std::string& ext) {
    return path.ends_with(ext) ? path.substr(0, path.size() - ext.size()) : path;
}
}  // namespace

void Assets::SetRoot(const std::string& folder) {
    RootFolder() = folder;
    Cache<Template>().clear();
    Cache<Sprite>().clear();
    Cache<Json>().clear();
    Resolutions().clear();
    CanonicalRoot().reset();
    // Runs after the new root is set and the caches are empty, so a callback that loads again gets
    // assets from the new folder.
    for (auto& forget : Forgetters()) forget();
}

void Assets::OnRootChange(std::function<void()> forget) { Forgetters().push_back(std::move(forget)); }
const std::string& Assets::Root() { return RootFolder(); }

// The answers are kept until the root changes: the assets do not change while the game runs.
std::optional<std::string> Assets::Resolve(const std::string& assetPath, std::string* why) {
    auto& resolved = Resolutions();
    auto it = resolved.find(assetPath);
    // Refusals are kept as well, with their reason, so a repeated bad path is not checked on disk
    // again.
    if (it == resolved.end()) it = resolved.emplace(assetPath, ResolveUncached(assetPath)).first;
    if (why && !it->second.file) *why = it->second.why;
    return it->second.file;
}

bool AssetPathIsSafe(const std::string& assetPath, std::string& why) { return Assets::Resolve(assetPath, &why).has_value(); }

// Sets missing to true only when the file is absent. A refused path or unreadable content also
// gives no value, but leaves missing false and logs a warning.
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
    // Relies on the message starting with the file path. For a.json under the root "assets", the
    // 13 characters of "assets/a.json" are cut and "a.json" is put in front.
    if (!j) Debug::LogWarning(assetPath + error.substr(file->size()));  // the message, named by the asset path
    return j;
}

std::shared_ptr<const Json> Assets::ReadJsonKept(const std::string& assetPath, bool* missing) {
    auto& cache = Cache<Json>();
    if (auto it = cache.find(assetPath); it != cache.end()) {
        if (missing) *missing = false;
        return it->second;
    }
    std::optional<Json> j = ReadJson(assetPath, missing);
    if (!j) return nullptr;
    auto kept = std::make_shared<const Json>(std::move(*j));
    cache[assetPath] = kept;
    return kept;
}

std::shared_ptr<const Template> Template::Load(const std::string& path) {
    // The key has no extension, so "ui/menu" and "ui/menu.json" share one cached template.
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
    // Passing an error code keeps is_regular_file from throwing; a missing file or a folder gives
    // null without a log line.
    if (!file || !std::filesystem::is_regular_file(*file, missing)) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->path = path;
    cache[path] = s;
    return s;
}

TemplatePtr Resources::Load(const std::string& path) { return Template::Load("resources/" + path); }

// Asks only whether an entry exists, without reading or caching it. A refused path gives false and
// logs nothing, and lstat looks at a link itself rather than at its target.
bool Resources::Present(const std::string& path) {
    const std::optional<std::string> file = Assets::Resolve("resources/" + path + ".json");
    struct stat st {};
    return file && ::lstat(file->c_str(), &st) == 0;
}

}  // namespace engine
