// Writes the object tree through the component registry's field lists.
#include "platform/data/StateDump.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"

namespace engine {

// Calls itself for each child, so one call gives the whole subtree. Unlike TemplateWriter it
// writes every member, defaults included, and uses position() where the template has
// localPosition().
Json StateDump::Object(const GameObject& go) {
    Json o = Json::object();
    o["path"] = go.Path();
    o["scene"] = go.scene() ? go.scene()->name : "";
    o["active"] = go.activeSelf();
    o["position"] = Codec<Vec3>::Write(go.transform().position());
    Json comps = Json::array();
    for (auto& c : go.components()) {
        const ComponentType* type = ComponentRegistry::Find(*c);
        Json cj = Json::object();
        // A component the registry does not know is still listed, with a placeholder type and no
        // fields, so the dump shows that it is there.
        cj["type"] = type ? type->name : "(unregistered)";
        cj["enabled"] = c->IsEnabled();
        cj["fields"] = type ? type->write(*c) : Json::object();
        comps.push_back(std::move(cj));
    }
    o["components"] = std::move(comps);
    Json kids = Json::array();
    for (int i = 0; i < go.transform().childCount(); ++i) kids.push_back(Object(go.transform().GetChild(i)->gameObject()));
    o["children"] = std::move(kids);
    return o;
}

Json StateDump::Make(const Engine& engine) {
    Json d = Json::object();
    d["frame"] = Time::frameCount();
    Json scenes = Json::array();
    for (auto& s : engine.LoadedScenes()) scenes.push_back(s->name);
    d["scenes"] = std::move(scenes);
    d["log"] = Debug::Lines();
    Json objects = Json::array();
    auto add = [&](const Scene& s) {
        for (int i = 0; i < s.rootCount(); ++i) objects.push_back(Object(*s.GetRoot(i)));
    };
    for (auto& s : engine.LoadedScenes()) add(*s);
    // Objects of the persistent scene follow those of the loaded scenes, though its name is not
    // added to "scenes" here. The cast is needed because the engine arrives as const; the scene is
    // only read.
    add(const_cast<Engine&>(engine).PersistentScene());
    d["objects"] = std::move(objects);
    return d;
}

}  // namespace engine
