// The registry's two indexes: by name and by C++ type.
#include "platform/data/ComponentRegistry.h"

#include <map>

namespace engine {
namespace {
// Keeps the registered component types in two maps: one holds each type's functions under its
// name, the other leads from a C++ type to that name. A lookup by component goes through both, and
// both are created at first use.
struct Tables {
    std::map<std::string, ComponentType> byName;
    std::map<std::type_index, std::string> nameOf;
};
Tables& T() {
    static Tables t;
    return t;
}
}  // namespace

void ComponentRegistry::Add(std::type_index type, ComponentType info) {
    // Must come first: the next line moves `info` away.
    T().nameOf.insert_or_assign(type, info.name);
    T().byName.insert_or_assign(info.name, std::move(info));
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    auto it = T().byName.find(name);
    // Points into the map, so adding other types leaves it valid.
    return it == T().byName.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Find(const Component& component) {
    auto it = T().nameOf.find(std::type_index(typeid(component)));
    return it == T().nameOf.end() ? nullptr : Find(it->second);
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [name, t] : T().byName) out.push_back(name);
    return out;
}

}  // namespace engine
