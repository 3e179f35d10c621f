// A call bound in scene data: a named operation of a component on an object, with an optional argument
// (a number, a switch, or an asset by its path).
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"

namespace engine {

struct PersistentCall {
    Ref<GameObject> target;
    std::string component;      // registered type name, "CGameManager"
    std::string method;         // "ResetGameScene"
    int32_t argument = 0;       // for operations that take a number
    bool boolArgument = false;  // for operations that take a switch
    std::string asset;          // for operations that take an asset: "audio/click.ogg"

    static void Fields(FieldList<PersistentCall>& f);
    // Runs it; a missing target, component or operation gives one log line.
    void Invoke() const;
};

// The operations that scene data may bind to, by component type and name.
class BindableMethods {
public:
    using Call = std::function<void(Component&, const PersistentCall& call)>;
    static void Add(const std::string& component, const std::string& method, Call call);
    static const Call* Find(const std::string& component, const std::string& method);

    template <class T>
    static void Add(const std::string& component, const std::string& method, void (T::*fn)()) {
        Add(component, method, [fn](Component& c, const PersistentCall&) { (static_cast<T&>(c).*fn)(); });
    }
    template <class T>
    static void Add(const std::string& component, const std::string& method, void (T::*fn)(int)) {
        Add(component, method, [fn](Component& c, const PersistentCall& call) { (static_cast<T&>(c).*fn)(call.argument); });
    }
    template <class T>
    static void Add(const std::string& component, const std::string& method, void (T::*fn)(bool)) {
        Add(component, method, [fn](Component& c, const PersistentCall& call) { (static_cast<T&>(c).*fn)(call.boolArgument); });
    }
    // The asset is loaded (once, by its type's cache) when the call runs; a missing one passes null.
    template <class T, AssetType A>
    static void Add(const std::string& component, const std::string& method, void (T::*fn)(std::shared_ptr<const A>)) {
        Add(component, method, [fn](Component& c, const PersistentCall& call) {
            (static_cast<T&>(c).*fn)(call.asset.empty() ? nullptr : A::Load(call.asset));
        });
    }
};

}  // namespace engine
