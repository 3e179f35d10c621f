// Bound calls, looked up by the component type's registered name.
#include "platform/ui/PersistentCall.h"

#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/FieldList.h"

namespace engine {
namespace {
// Holds one table of operations, keyed by component and method name, and runs bound calls through
// it. Add fills the table, and Invoke looks up the operation, then searches the target for a
// component whose registered type name matches. An operation must therefore be added before a call
// to it is invoked.
std::map<std::string, BindableMethods::Call>& Table() {
    static std::map<std::string, BindableMethods::Call> t;
    return t;
}
}  // namespace

void BindableMethods::Add(const std::string& component, const std::string& method, Call call) {
    // Adding the same pair again replaces the earlier operation.
    Table()[component + "." + method] = std::move(call);
}

const BindableMethods::Call* BindableMethods::Find(const std::string& component, const std::string& method) {
    auto it = Table().find(component + "." + method);
    return it == Table().end() ? nullptr : &it->second;
}

void PersistentCall::Invoke() const {
    GameObject* go = target.Get();
    const BindableMethods::Call* call = BindableMethods::Find(component, method);
    if (!go || !call) {
        Debug::LogWarning("bound call " + component + "." + method + " has no " + (go ? "such operation" : "target"));
        return;
    }
    for (auto& c : go->components()) {
        const ComponentType* type = ComponentRegistry::Find(*c);
        if (type && type->name == component) {
            (*call)(*c, *this);
            // Only the first matching component gets the call, and returning here avoids walking
            // on through a list the call may have changed.
            return;
        }
    }
    Debug::LogWarning("bound call " + component + "." + method + ": " + go->Path() + " has no " + component);
}

void PersistentCall::Fields(FieldList<PersistentCall>& f) {
    f("target", &PersistentCall::target);
    f("component", &PersistentCall::component);
    f("method", &PersistentCall::method);
    f("argument", &PersistentCall::argument);
    f("boolArgument", &PersistentCall::boolArgument);
    f("asset", &PersistentCall::asset);
}

}  // namespace engine
