// Component types by name: how to add one to an object, read its fields and write them back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/data/FieldList.h"

namespace engine {

struct ComponentType {
    std::string name;
    std::function<Component*(GameObject&)> add;
    std::function<void(Component&, const Json&, LoadContext&)> read;  // every member but "type"/"enabled"
    std::function<Json(const Component&)> write;          // every field, for the state dump
    std::function<Json(const Component&)> writeAuthored;  // what a data file holds
    std::function<Json(const Component&, const Component&)> writeChanged;  // the fields that differ from another's
};

class ComponentRegistry {
public:
    // T must declare static void Fields(FieldList<T>&) (an empty one is fine).
    template <class T>
    static void Register(const std::string& name) {
        ComponentType t;
        t.name = name;
        t.add = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
        t.read = [](Component& c, const Json& j, LoadContext& ctx) {
            FieldList<T>::ReadObject(static_cast<T&>(c), j, ctx, {"type", "enabled"});
        };
        t.write = [](const Component& c) { return FieldList<T>::WriteObject(static_cast<const T&>(c)); };
        t.writeAuthored = [](const Component& c) { return FieldList<T>::WriteAuthored(static_cast<const T&>(c)); };
        t.writeChanged = [](const Component& c, const Component& base) {
            return FieldList<T>::WriteChanged(static_cast<const T&>(c), static_cast<const T&>(base));
        };
        Add(std::type_index(typeid(T)), std::move(t));
    }

    static const ComponentType* Find(const std::string& name);
    static const ComponentType* Find(const Component& component);
    static std::vector<std::string> Names();

private:
    static void Add(std::type_index type, ComponentType info);
};

}  // namespace engine
