// Template output through the component registry's field lists.
#include "platform/data/TemplateWriter.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/data/JsonText.h"

namespace engine {

// Members are left out when they hold the value that the loader's new objects are expected to
// have, which keeps the files short.
Json TemplateWriter::Object(const GameObject& go) {
    Json o = Json::object();
    o["name"] = go.name;
    if (go.tag != "Untagged") o["tag"] = go.tag;
    if (go.layer != 0) o["layer"] = go.layer;
    if (!go.activeSelf()) o["active"] = false;
    const Transform& t = go.transform();
    if (t.localPosition() != Vec3(0.0f)) o["position"] = Codec<Vec3>::Write(t.localPosition(), WriteStyle::File);
    // A unit quaternion with w at 1 or -1 is no rotation, as q and -q turn alike. The tolerance
    // drops turns under about 0.16 degrees; one degree gives w = 0.99996 and is written.
    if (std::abs(std::abs(t.localRotation().w) - 1.0f) > 1e-6f)
        o["rotation"] = Codec<Quat>::Write(t.localRotation(), WriteStyle::File);
    if (t.localScale() != Vec3(1.0f)) o["scale"] = Codec<Vec3>::Write(t.localScale(), WriteStyle::File);
    Json comps = Json::array();
    for (auto& c : go.components()) {
        const ComponentType* type = ComponentRegistry::Find(*c);
        // Without a registered name there would be no type to write, and the loader could not
        // create the component again.
        if (!type) continue;
        Json cj = Json::object();
        cj["type"] = type->name;
        if (!c->IsEnabled()) cj["enabled"] = false;
        const Json fields = type->writeAuthored(*c);
        // Fields sit beside "type" and "enabled" in the same object, because the loader passes
        // that whole object to the component's reader.
        for (auto it = fields.begin(); it != fields.end(); ++it) cj[it.key()] = it.value();
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) o["components"] = std::move(comps);
    Json kids = Json::array();
    for (int i = 0; i < t.childCount(); ++i) kids.push_back(Object(t.GetChild(i)->gameObject()));
    if (!kids.empty()) o["children"] = std::move(kids);
    return o;
}

std::string TemplateWriter::Text(const GameObject& go) { return ReadableJson(Object(go)); }

}  // namespace engine
