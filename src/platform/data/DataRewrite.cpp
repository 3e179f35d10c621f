// Build, write back, build the new text again and compare.
#include "platform/data/DataRewrite.h"

#include "platform/core/Scene.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/JsonText.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TemplateWriter.h"

namespace engine {
namespace {

// KeepRotations rebuilds each object from these keys in this order, and a key that is not listed
// is dropped from the output. A new object member therefore has to be added here as well as to the
// loader's kObjectMembers.
const char* const kObjectOrder[] = {"name", "template", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};

// The writer gives rotations as Euler angles made from the quaternion, which need not read back to
// the same quaternion: the rewrite keeps the angles the file had, as floats.
void KeepRotations(Json& out, const Json& source) {
    if (!out.is_object() || !source.is_object()) return;
    // Written means it differs from what the object would have without it (no turn, or its template's).
    if (auto written = out.find("rotation"); written != out.end())
        if (auto r = source.find("rotation"); r != source.end()) {
            Vec3 euler(0.0f);
            LoadContext quiet;
            std::string why;
            if (Codec<Vec3>::Read(*r, euler, quiet, why)) *written = Codec<Vec3>::Write(euler, WriteStyle::File);
        }
    Json ordered = Json::object();
    for (const char* key : kObjectOrder)
        if (auto it = out.find(key); it != out.end()) ordered[key] = std::move(*it);
    out = std::move(ordered);
    // Looked up only now, since `out` was just replaced and iterators into the old object are no
    // longer valid.
    auto kids = out.find("children");
    auto sourceKids = source.find("children");
    if (kids == out.end() || sourceKids == source.end() || !sourceKids->is_array()) return;
    // An instance writes only the children that differ from its template's: paired by name.
    std::vector<bool> taken(sourceKids->size(), false);
    for (size_t i = 0; i < kids->size(); ++i) {
        // Children with equal names pair in order: for source names A, B, B and written names B,
        // B, the first B takes index 1 and the second, finding it taken, index 2.
        size_t s = 0;
        while (s < sourceKids->size() && (taken[s] || (*sourceKids)[s].value("name", Json()) != (*kids)[i]["name"])) ++s;
        // No free source child has this name, so the one at the same position is used; past the
        // end of the source there is none, and the child keeps the writer's angles.
        if (s == sourceKids->size()) s = i;
        if (s >= sourceKids->size()) continue;
        taken[s] = true;
        KeepRotations((*kids)[i], (*sourceKids)[s]);
    }
}

// `roots` and the keys of `templates` point to objects in `scene`, so they are of use only while
// this Built exists.
struct Built {
    Scene scene{"rewrite"};
    std::vector<GameObject*> roots;
    std::map<const GameObject*, std::string> templates;  // the instances among them
    int warnings = 0;
};

void Build(Built& b, const Json& j, const std::string& file) {
    LoadContext ctx;
    ctx.file = file;
    ctx.editor = true;  // editor-only fields are part of the file
    b.roots = SceneLoader::BuildFile(b.scene, j, ctx);
    b.templates = std::move(ctx.templates);
    b.warnings = ctx.warnings;
}

// Every template the instances of `b` name, built alone, so that each is written as what it changes.
struct TemplateBuilds {
    // One build per path, however many instances name it. Map nodes stay in place as others are
    // added, so the root pointers put into `bases` stay valid.
    std::map<std::string, Built> byPath;
    TemplateWriter::Bases bases;

    explicit TemplateBuilds(const Built& b) {
        for (const auto& [object, path] : b.templates) {
            auto [it, fresh] = byPath.try_emplace(path);
            // A template that does not load leaves an empty Built under its path, so it is not
            // tried again and its instances get no entry in `bases`.
            if (fresh)
                if (const TemplatePtr t = Template::Load(path)) Build(it->second, t->root, t->path + ".json");
            if (!it->second.roots.empty()) bases[object] = {path, it->second.roots.front()};
        }
    }
};

Json Fingerprints(const Built& b) {
    Json all = Json::array();
    for (GameObject* root : b.roots) all.push_back(DataRewrite::Fingerprint(*root));
    return all;
}

}  // namespace

// Which template an object came from is not recorded, so an instance and the same object written
// out in full match. Children and components are compared in order.
Json DataRewrite::Fingerprint(const GameObject& go) {
    const Transform& t = go.transform();
    const Quat rotation = t.localRotation();
    Json o = {{"name", go.name}, {"tag", go.tag}, {"layer", go.layer}, {"active", go.activeSelf()},
              {"position", Codec<Vec3>::Write(t.localPosition())},
              {"rotation", Json::array({rotation.w, rotation.x, rotation.y, rotation.z})},
              {"scale", Codec<Vec3>::Write(t.localScale())}};
    Json comps = Json::array();
    for (auto& c : go.components()) {
        const ComponentType* type = ComponentRegistry::Find(*c);
        comps.push_back({{"type", type ? type->name : "(unregistered)"}, {"enabled", c->IsEnabled()},
                         {"fields", type ? type->write(*c) : Json::object()}});
    }
    o["components"] = std::move(comps);
    Json kids = Json::array();
    for (int i = 0; i < t.childCount(); ++i) kids.push_back(Fingerprint(t.GetChild(i)->gameObject()));
    o["children"] = std::move(kids);
    return o;
}

// A warning in either build gives false, even when both end up with equal objects, since a refused
// value and the default kept in its place would fingerprint alike.
bool DataRewrite::SameBuild(const Json& a, const Json& b, const std::string& assetPath) {
    Built first, second;
    Build(first, a, assetPath);
    Build(second, b, assetPath);
    return !first.warnings && !second.warnings && Fingerprints(first) == Fingerprints(second);
}

std::optional<std::string> DataRewrite::Rewrite(const std::string& assetPath, std::string& why) {
    bool missing = false;
    const std::optional<Json> source = Assets::ReadJson(assetPath, &missing);
    if (!source) return why = assetPath + (missing ? ": no such file" : ": does not read"), std::nullopt;
    return RewriteJson(*source, assetPath, why);
}

std::optional<std::string> DataRewrite::RewriteJson(const Json& source, const std::string& assetPath, std::string& why) {
    Built before;
    Build(before, source, assetPath);
    // A warning can mean that a value or an object was left out of the build, and text written
    // from the build would then lose it.
    if (before.warnings) return why = assetPath + ": builds with warnings; mend those first", std::nullopt;
    if (before.roots.empty()) return why = assetPath + ": holds no objects", std::nullopt;

    const TemplateBuilds templates(before);
    Json out;
    if (assetPath.starts_with("scenes/")) {
        out = source;  // members other than the objects stay as they are
        Json objects = Json::array();
        // With no warnings, each entry of `objects` gave one root in file order, so root i was
        // built from entry i.
        for (size_t i = 0; i < before.roots.size(); ++i) {
            objects.push_back(TemplateWriter::Object(*before.roots[i], templates.bases));
            KeepRotations(objects.back(), source["objects"][i]);
        }
        out["objects"] = std::move(objects);
    } else {
        out = TemplateWriter::Object(*before.roots.front(), templates.bases);
        KeepRotations(out, source);
    }
    const std::string text = ReadableJson(out);

    std::string error;
    // The text itself is parsed and built again, rather than `out`, so a number that changes when
    // printed is caught as well.
    const std::optional<Json> reread = ParseJson(text, error);
    Built after;
    if (reread) Build(after, *reread, assetPath);
    if (!reread || after.warnings || Fingerprints(after) != Fingerprints(before))
        return why = assetPath + ": the rewrite would not build to the same objects; the file is left as it is", std::nullopt;
    return text;
}

}  // namespace engine
