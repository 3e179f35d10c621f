// The one loader for scene and template files.
#include "platform/data/SceneLoader.h"

#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"

namespace engine {
namespace {

const std::vector<std::string> kObjectMembers = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                                  "components", "children"};

template <class T>
void ReadMember(const Json& obj, const char* key, T& out, LoadContext& ctx) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    std::string why;
    if (!Codec<T>::Read(*it, out, ctx, why)) ctx.Warn(key, why + " for object member");
}

// Builds one object (already created by the caller) and its subtree from JSON.
void BuildObject(GameObject& go, const Json& j, const std::string& path, LoadContext& ctx) {
    ctx.objectPath = path;
    ctx.component.clear();
    ctx.objects.emplace(path, &go);
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(kObjectMembers.begin(), kObjectMembers.end(), it.key()) == kObjectMembers.end())
            ctx.Warn(it.key(), "unknown object member");

    ReadMember(j, "tag", go.tag, ctx);
    ReadMember(j, "layer", go.layer, ctx);
    bool active = true;
    ReadMember(j, "active", active, ctx);
    go.SetActive(active);
    Transform& t = go.transform();
    ReadMember(j, "position", t.localPosition, ctx);
    Vec3 euler(0.0f);
    ReadMember(j, "rotation", euler, ctx);
    t.localRotation = QuatFromEuler(euler);
    ReadMember(j, "scale", t.localScale, ctx);

    if (auto comps = j.find("components"); comps != j.end()) {
        if (!comps->is_array()) ctx.Warn("components", "wrong type (expected an array) for object member");
        else
            for (auto& cj : *comps) {
                ctx.objectPath = path;
                ctx.component.clear();
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                    ctx.Warn("type", "a component without a");
                    continue;
                }
                const std::string type = cj["type"].get<std::string>();
                const ComponentType* info = ComponentRegistry::Find(type);
                if (!info) {
                    ctx.Warn(type, "unknown component type");
                    continue;
                }
                ctx.component = type;
                Component* c = info->add(go);
                if (auto en = cj.find("enabled"); en != cj.end()) {
                    std::string why;
                    bool on = true;
                    if (!Codec<bool>::Read(*en, on, ctx, why)) ctx.Warn("enabled", why + " for field");
                    else if (auto* b = dynamic_cast<Behaviour*>(c)) b->SetEnabled(on);
                }
                info->read(*c, cj, ctx);
            }
    }
    if (auto kids = j.find("children"); kids != j.end()) {
        if (!kids->is_array()) {
            ctx.objectPath = path;
            ctx.Warn("children", "wrong type (expected an array) for object member");
            return;
        }
        for (auto& kj : *kids) {
            const std::string name = kj.is_object() && kj.contains("name") && kj["name"].is_string()
                                         ? kj["name"].get<std::string>() : "GameObject";
            GameObject* child = go.transform().CreateChild(name);
            BuildObject(*child, kj, path + "/" + name, ctx);
        }
    }
}

std::string RootName(const Json& j) {
    return j.is_object() && j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "GameObject";
}

void ResolveFixups(LoadContext& ctx) {
    for (auto& f : ctx.fixups) f();
    ctx.fixups.clear();
}

std::optional<Json> ReadJsonFile(const std::string& assetPath) {
    std::ifstream in(Assets::FullPath(assetPath));
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    Json j = Json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) {
        Debug::LogWarning(assetPath + ": not valid JSON; nothing loaded from it");
        return Json::object();
    }
    return j;
}

int BuildSceneFile(Scene& scene, const Json& j, const std::string& file) {
    LoadContext ctx;
    ctx.file = file;
    const Json* objects = j.is_object() && j.contains("objects") ? &j["objects"] : nullptr;
    if (!objects || !objects->is_array()) {
        ctx.Warn("objects", "a scene file needs an array");
        return ctx.warnings;
    }
    for (auto& oj : *objects) {
        GameObject* go = scene.CreateRoot(RootName(oj));
        BuildObject(*go, oj, "/" + go->name, ctx);
    }
    ResolveFixups(ctx);
    return ctx.warnings;
}

}  // namespace

bool SceneLoader::BuildScene(Scene& scene) {
    const std::string file = "scenes/" + scene.name + ".json";
    auto j = ReadJsonFile(file);
    if (!j) return false;
    BuildSceneFile(scene, *j, file);
    return true;
}

GameObject* SceneLoader::Instantiate(const Template& source, Transform* parent) {
    LoadContext ctx;
    ctx.file = source.path + ".json";
    const std::string name = RootName(source.root);
    GameObject* go = parent ? parent->CreateChild(name) : Engine::Current().ActiveScene().CreateRoot(name);
    BuildObject(*go, source.root, "/" + name, ctx);
    ResolveFixups(ctx);
    go->name = name + "(Clone)";
    Engine::Current().BringToLife(*go);
    return go;
}

int SceneLoader::Validate(const std::string& assetPath) {
    auto j = ReadJsonFile(assetPath);
    if (!j) {
        Debug::LogWarning(assetPath + ": no such file");
        return 1;
    }
    Scene scratch("validation");
    if (assetPath.starts_with("scenes/")) return BuildSceneFile(scratch, *j, assetPath);
    LoadContext ctx;
    ctx.file = assetPath;
    GameObject* go = scratch.CreateRoot(RootName(*j));
    BuildObject(*go, *j, "/" + go->name, ctx);
    ResolveFixups(ctx);
    return ctx.warnings;
}

}  // namespace engine
