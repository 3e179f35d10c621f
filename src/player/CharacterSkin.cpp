// Skins read as styles and built into the character's objects once per path.
#include "player/CharacterSkin.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/data/FieldList.h"
#include "platform/data/TemplateWriter.h"
#include "player/CharacterBuilder.h"

using namespace engine;

namespace {

using SkinPtr = std::shared_ptr<const CharacterSkin>;

// Turns skin files into ready object trees and keeps them by path. Load reads a style, BuildTree
// builds it in a scratch scene and writes it out as data, and later loads share the result. The
// kept skins are dropped when the asset root changes.
std::map<std::string, SkinPtr>& Kept() {
    static std::map<std::string, SkinPtr>* kept = [] {
        auto* skins = new std::map<std::string, SkinPtr>;
        Assets::OnRootChange([skins] { skins->clear(); });
        return skins;
    }();
    return *kept;
}

SkinPtr Refuse(const std::string& file, const std::string& why) {
    Debug::LogWarning(file + ": " + why + "; the skin is left out");
    return nullptr;
}

}  // namespace

Json CharacterSkin::BuildTree(const CharacterStyle& style, const std::string& rootName) {
    Scene scratch("skin");
    GameObject* root = scratch.CreateRoot(rootName);
    root->SetActive(false);  // nothing wakes while it is built: the tree is data until instanced
    BuildCharacter(*root, style);
    Json tree = TemplateWriter::Object(*root);
    // The root was inactive only for the build; with the entry left in, instances would carry that
    // state along.
    tree.erase("active");
    return tree;
}

SkinPtr CharacterSkin::Load(const std::string& path) {
    // A path with or without the ending gives the same key, so both share one kept skin.
    const std::string key = path.ends_with(".json") ? path.substr(0, path.size() - 5) : path;
    auto& kept = Kept();
    if (auto it = kept.find(key); it != kept.end()) return it->second;
    const std::string file = key + ".json";
    bool missing = false;
    const std::optional<Json> j = Assets::ReadJson(file, &missing);
    if (!j) return Refuse(file, missing ? "no such skin" : "the file does not read");
    if (!j->is_object()) return Refuse(file, "not a skin style (expected a JSON object)");
    auto skin = std::make_shared<CharacterSkin>();
    LoadContext ctx;
    ctx.file = file;
    std::string why;
    Codec<CharacterStyle>::Read(*j, skin->style, ctx, why);
    // One bad field refuses the whole skin. Refusals are not kept, so the next call reads the file
    // again.
    if (ctx.warnings > 0) return Refuse(file, "the style has " + std::to_string(ctx.warnings) + " bad field(s)");
    skin->path = key;
    skin->tree.path = key;
    // The root is named after the last path part: "a/b" gives "b", and a key without a slash is
    // used whole.
    skin->tree.root = BuildTree(skin->style, key.substr(key.find_last_of('/') + 1));
    kept[key] = skin;
    return skin;
}
