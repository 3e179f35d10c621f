// Template output through the component registry's field lists.
#include "platform/data/TemplateWriter.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/data/JsonText.h"

namespace engine {
namespace {

// The placement members of `go` that differ from `base`'s (a fresh object's for a plain one).
void Placement(const GameObject& go, const GameObject* base, Json& o) {
    const Transform& t = go.transform();
    const std::string tag = base ? base->tag : "Untagged";
    const int layer = base ? base->layer : 0;
    const bool active = base ? base->activeSelf() : true;
    const Vec3 position = base ? base->transform().localPosition() : Vec3(0.0f);
    const Vec3 scale = base ? base->transform().localScale() : Vec3(1.0f);
    if (go.tag != tag) o["tag"] = go.tag;
    if (go.layer != layer) o["layer"] = go.layer;
    if (go.activeSelf() != active) o["active"] = go.activeSelf();
    if (t.localPosition() != position) o["position"] = Codec<Vec3>::Write(t.localPosition(), WriteStyle::File);
    if (base ? t.localRotation() != base->transform().localRotation()
             : std::abs(std::abs(t.localRotation().w) - 1.0f) > 1e-6f)
        o["rotation"] = Codec<Quat>::Write(t.localRotation(), WriteStyle::File);
    if (t.localScale() != scale) o["scale"] = Codec<Vec3>::Write(t.localScale(), WriteStyle::File);
}

// A component as a file holds it: whole (against the defaults) or against the template's.
Json ComponentData(const ComponentType& type, const Component& c, const Component* base) {
    Json cj = Json::object();
    cj["type"] = type.name;
    if (c.IsEnabled() != (base ? base->IsEnabled() : true)) cj["enabled"] = c.IsEnabled();
    const Json fields = base ? type.writeChanged(c, *base) : type.writeAuthored(c);
    for (auto it = fields.begin(); it != fields.end(); ++it) cj[it.key()] = it.value();
    return cj;
}

// The next component of `base` of the type that no earlier one took.
const Component* Counterpart(const GameObject& base, const ComponentType& type, std::vector<bool>& taken) {
    const auto& comps = base.components();
    for (size_t i = 0; i < comps.size(); ++i)
        if (!taken[i] && ComponentRegistry::Find(*comps[i]) == &type) {
            taken[i] = true;
            return comps[i].get();
        }
    return nullptr;
}

const GameObject* ChildNamed(const GameObject& base, const std::string& name, std::vector<bool>& taken) {
    const Transform& t = base.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (!taken[static_cast<size_t>(i)] && t.GetChild(i)->gameObject().name == name) {
            taken[static_cast<size_t>(i)] = true;
            return &t.GetChild(i)->gameObject();
        }
    return nullptr;
}

Json Written(const GameObject& go, const GameObject* base, const TemplateWriter::Bases& bases);

// What `go` sets over `base` (none: over a fresh object): the members the loader lays on it.
Json Members(const GameObject& go, const GameObject* base, const TemplateWriter::Bases& bases, Json o) {
    Placement(go, base, o);
    Json comps = Json::array();
    std::vector<bool> takenComps(base ? base->components().size() : 0, false);
    for (auto& c : go.components()) {
        const ComponentType* type = ComponentRegistry::Find(*c);
        if (!type) continue;
        const Component* counterpart = base ? Counterpart(*base, *type, takenComps) : nullptr;
        Json cj = ComponentData(*type, *c, counterpart);
        if (!counterpart || cj.size() > 1) comps.push_back(std::move(cj));
    }
    if (!comps.empty()) o["components"] = std::move(comps);
    Json kids = Json::array();
    const Transform& t = go.transform();
    std::vector<bool> takenKids(base ? static_cast<size_t>(base->transform().childCount()) : 0, false);
    for (int i = 0; i < t.childCount(); ++i) {
        const GameObject& kid = t.GetChild(i)->gameObject();
        const GameObject* counterpart = base ? ChildNamed(*base, kid.name, takenKids) : nullptr;
        Json kj = Written(kid, counterpart, bases);
        if (!counterpart || kj.size() > 1) kids.push_back(std::move(kj));
    }
    if (!kids.empty()) o["children"] = std::move(kids);
    return o;
}

// An object with a counterpart in the template above it is written over that; an instance over its
// own template; any other object whole.
Json Written(const GameObject& go, const GameObject* base, const TemplateWriter::Bases& bases) {
    Json o = Json::object();
    o["name"] = go.name;
    if (auto it = bases.find(&go); !base && it != bases.end() && it->second.built) {
        o["template"] = it->second.path;
        return Members(go, it->second.built, bases, std::move(o));
    }
    return Members(go, base, bases, std::move(o));
}

}  // namespace

Json TemplateWriter::Object(const GameObject& go, const Bases& bases) { return Written(go, nullptr, bases); }

std::string TemplateWriter::Text(const GameObject& go) { return ReadableJson(Object(go)); }

}  // namespace engine
