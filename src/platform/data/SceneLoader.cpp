// The one loader for scene and template files.
#include "platform/data/SceneLoader.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/TemplateInstance.h"

namespace engine {
namespace {

constexpr size_t kMaxObjectsPerFile = 20'000;

constexpr float kLargestCoordinate = 100000.0f;  // position and Euler degrees
constexpr float kLargestScale = 10000.0f, kSmallestScale = 0.0001f;
const std::vector<std::string> kObjectMembers = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                                  "components", "children"};

template <class T>
void ReadMember(const Json& obj, const char* key, T& out, LoadContext& ctx) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    std::string why;
    if (!Codec<T>::Read(*it, out, ctx, why)) ctx.Warn(key, why + " for object member");
}

// A vector member whose parts must lie within [-largest, largest] and, when `smallest` is set, be
// at least that far from zero (a scale of 0 makes every point under it one point): out of range,
// a warning naming the member and the value kept as it was.
void ReadVectorMember(const Json& j, const char* key, Vec3& out, LoadContext& ctx, float largest, float smallest = 0.0f) {
    // Read into a copy, so that one bad part leaves all three parts of `out` as they were.
    Vec3 read = out;
    ReadMember(j, key, read, ctx);
    // The test is negated as a whole so that a NaN part, for which both comparisons are false, is
    // refused too. A scale part of 0 fails the second comparison (0 is below 0.0001), while -1
    // passes both, so mirroring is allowed.
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(read[i]) <= largest && std::fabs(read[i]) >= smallest)) {
            ctx.Warn(key, "a part outside " + std::to_string(smallest) + ".." + std::to_string(largest) +
                              " (either sign); the default is kept for object member");
            return;
        }
    out = read;
}

std::string RootName(const Json& j) {
    return j.is_object() && j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "GameObject";
}

// Builds one object (already created by the caller under the object at parentPath) and its subtree
// from JSON. An object that names a template is built as the template with its members over it.
void BuildObject(GameObject& go, const Json& source, const std::string& parentPath, LoadContext& ctx) {
    // Set before the template is expanded, so that warnings from Expand name this object; set
    // again below once the name is final.
    ctx.objectPath = parentPath + "/" + go.name;
    ctx.component.clear();
    const std::string templatePath = TemplateInstance::NameOf(source);
    const Json expanded = templatePath.empty() ? Json() : TemplateInstance::Expand(source, ctx);
    const Json& j = templatePath.empty() ? source : expanded;
    if (!templatePath.empty()) {
        // The caller named the object from `source` alone; an instance without a name of its own
        // takes the one in the expanded JSON.
        go.name = RootName(j);
        ctx.templates[&go] = templatePath;
    }
    // The instance's children are built inside its template: none of them may name it again.
    struct Instancing {
        // The destructor removes the entry on every way out, including the early returns below.
        LoadContext& ctx;
        bool on;
        ~Instancing() {
            if (on) ctx.instancing.pop_back();
        }
    } instancing{ctx, !templatePath.empty()};
    // Pushed after Expand has run, so that during Expand the list holds only the templates around
    // this object.
    if (instancing.on) ctx.instancing.push_back(templatePath);
    const std::string path = parentPath + "/" + go.name;
    ctx.objectPath = path;
    // emplace keeps the first entry: when two siblings share a name, ObjectAt finds the one built
    // first.
    ctx.objects.emplace(path, &go);
    if (!j.is_object()) {
        ctx.Warn("", "wrong type (expected an object) for an object; it is left empty");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(kObjectMembers.begin(), kObjectMembers.end(), it.key()) == kObjectMembers.end())
            ctx.Warn(it.key(), "unknown object member");

    ReadMember(j, "tag", go.tag, ctx);
    ReadMember(j, "layer", go.layer, ctx);
    bool active = true;
    ReadMember(j, "active", active, ctx);
    go.SetActive(active);
    Transform& t = go.transform();
    // Missing members keep the transform's current position and scale, but the angles start from
    // zero, so an object without a rotation gets no turn.
    Vec3 position = t.localPosition(), euler(0.0f), scale = t.localScale();
    ReadVectorMember(j, "position", position, ctx, kLargestCoordinate);
    ReadVectorMember(j, "rotation", euler, ctx, kLargestCoordinate);
    ReadVectorMember(j, "scale", scale, ctx, kLargestScale, kSmallestScale);
    t.SetLocalPosition(position);
    t.SetLocalRotation(QuatFromEuler(euler));
    t.SetLocalScale(scale);

    if (auto comps = j.find("components"); comps != j.end()) {
        if (!comps->is_array()) ctx.Warn("components", "wrong type (expected an array) for object member");
        else
            for (auto& cj : *comps) {
                ctx.objectPath = path;
                // Otherwise a warning about an entry without a type would name the component read
                // before it.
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
                // Applied before the fields are read. On a component that is not a Behaviour the
                // value is checked for its type but has no effect.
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
            // Checked before each child is created. Once the limit is reached, every enclosing
            // level with children still to build warns and stops as well.
            if (ctx.objects.size() >= kMaxObjectsPerFile) {
                ctx.objectPath = path;
                ctx.Warn("children", "more than " + std::to_string(kMaxObjectsPerFile) + " objects in the file; the rest are left out of");
                return;
            }
            const std::string name = kj.is_object() && kj.contains("name") && kj["name"].is_string()
                                         ? kj["name"].get<std::string>() : "GameObject";
            GameObject* child = go.transform().CreateChild(name);
            BuildObject(*child, kj, path, ctx);
        }
    }
}

// Runs once all objects exist, so a reference may point to an object further down the file. A
// fixup must not add another, since that can invalidate the loop over the vector.
void ResolveFixups(LoadContext& ctx) {
    for (auto& f : ctx.fixups) f();
    ctx.fixups.clear();
}

// None when there is no file or its path is refused; an empty object (after the reader's warning)
// when it does not read.
std::shared_ptr<const Json> ReadSceneFile(const std::string& assetPath) {
    std::string refused;
    if (!Assets::Resolve(assetPath, &refused)) {
        Debug::LogWarning(refused);
        return nullptr;
    }
    bool missing = false;
    std::shared_ptr<const Json> j = Assets::ReadJsonKept(assetPath, &missing);
    // Not logged here: BuildScene reports it by returning false, Validate with a warning of its
    // own.
    if (missing) return nullptr;
    return j ? j : std::make_shared<const Json>(Json::object());
}

void BuildSceneObjects(Scene& scene, const Json& j, LoadContext& ctx, std::vector<GameObject*>& roots) {
    const Json* objects = j.is_object() && j.contains("objects") ? &j["objects"] : nullptr;
    if (!objects || !objects->is_array()) {
        ctx.Warn("objects", "a scene file needs an array");
        return;
    }
    for (auto& oj : *objects) {
        if (ctx.objects.size() >= kMaxObjectsPerFile) {
            // Warn shows an empty path as "/", the file as a whole, instead of the last object
            // built.
            ctx.objectPath.clear();
            ctx.Warn("objects", "more than " + std::to_string(kMaxObjectsPerFile) + " objects in the file; the rest are left out of");
            break;
        }
        GameObject* go = scene.CreateRoot(RootName(oj));
        roots.push_back(go);
        BuildObject(*go, oj, "", ctx);
    }
}

}  // namespace

// The path prefix in ctx.file, not the content, decides between a scene with a list of objects and
// a template with one root. Nothing is brought to life here; Instantiate does that itself.
std::vector<GameObject*> SceneLoader::BuildFile(Scene& scene, const Json& j, LoadContext& ctx) {
    std::vector<GameObject*> roots;
    if (ctx.file.starts_with("scenes/")) {
        BuildSceneObjects(scene, j, ctx, roots);
    } else {
        roots.push_back(scene.CreateRoot(RootName(j)));
        BuildObject(*roots.back(), j, "", ctx);
    }
    ResolveFixups(ctx);
    return roots;
}

bool SceneLoader::BuildScene(Scene& scene) {
    LoadContext ctx;
    ctx.file = "scenes/" + scene.name + ".json";
    auto j = ReadSceneFile(ctx.file);
    // False only when there is no file or its path is refused; a file that does not read, or
    // builds with warnings, still gives true.
    if (!j) return false;
    BuildFile(scene, *j, ctx);
    return true;
}

GameObject* SceneLoader::Instantiate(const Template& source, Transform* parent) {
    LoadContext ctx;
    ctx.file = source.path + ".json";
    const std::string name = RootName(source.root);
    GameObject* go = parent ? parent->CreateChild(name) : Engine::Current().ActiveScene().CreateRoot(name);
    BuildObject(*go, source.root, "", ctx);
    ResolveFixups(ctx);
    // The suffix comes after the build, so the paths that fixups may look up hold the plain name.
    go->name += "(Clone)";
    Engine::Current().BringToLife(*go);
    return go;
}

int SceneLoader::Validate(const std::string& assetPath) {
    auto j = ReadSceneFile(assetPath);
    if (!j) {
        Debug::LogWarning(assetPath + ": no such file");
        return 1;
    }
    // The objects go into a scene of their own that is destroyed on return; only the number of
    // warnings is kept.
    Scene scratch("validation");
    LoadContext ctx;
    ctx.file = assetPath;
    // Without it a path that does not load could go unnoticed until the asset's first use.
    ctx.loadAssetsNow = true;
    BuildFile(scratch, *j, ctx);
    return ctx.warnings;
}

}  // namespace engine
