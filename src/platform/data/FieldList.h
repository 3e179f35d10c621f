// The one list of a type's declared fields: it reads scene data, writes the state dump and
// serialises plain records, so a field is named in exactly one place.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/Codec.h"

namespace engine {

template <class T>
class FieldList {
public:
    struct Entry {
        std::string name;
        std::function<bool(T&, const Json&, LoadContext&, std::string&)> read;
        std::function<Json(const T&)> write;
        std::function<void(T&)> reset;  // back to the type's default
    };

    // A field declared in a base class of T.
    template <class M, class B>
        requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>)
    FieldList& operator()(const char* name, M B::*member) {
        return (*this)(name, static_cast<M T::*>(member));
    }

    template <class M>
    FieldList& operator()(const char* name, M T::*member) {
        entries_.push_back({name,
                            [member](T& obj, const Json& j, LoadContext& ctx, std::string& why) {
                                return Codec<M>::Read(j, obj.*member, ctx, why);
                            },
                            [member](const T& obj) { return Codec<M>::Write(obj.*member); },
                            [member](T& obj) {
                                static const T defaults{};
                                obj.*member = defaults.*member;
                            }});
        return *this;
    }

    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* Find(const std::string& name) const {
        for (auto& e : entries_)
            if (e.name == name) return &e;
        return nullptr;
    }

    // Built once per type from T::Fields.
    static const FieldList& Of() {
        static const FieldList list = [] {
            FieldList f;
            T::Fields(f);
            return f;
        }();
        return list;
    }

    // Reads the members of a JSON object into obj; members named in `skip` belong to the caller.
    static void ReadObject(T& obj, const Json& j, LoadContext& ctx, const std::vector<std::string>& skip = {}) {
        const FieldList& list = Of();
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (std::find(skip.begin(), skip.end(), it.key()) != skip.end()) continue;
            const Entry* e = list.Find(it.key());
            if (!e) {
                ctx.Warn(it.key(), "unknown field");
                continue;
            }
            std::string why;
            if (!e->read(obj, it.value(), ctx, why)) {
                e->reset(obj);
                ctx.Warn(it.key(), why + " for field");
            }
        }
    }

    static Json WriteObject(const T& obj) {
        Json j = Json::object();
        for (auto& e : Of().entries()) j[e.name] = e.write(obj);
        return j;
    }

private:
    std::vector<Entry> entries_;
};

template <Record R>
bool Codec<R>::Read(const Json& j, R& v, LoadContext& ctx, std::string& why) {
    if (!j.is_object()) return why = "wrong type (expected an object)", false;
    FieldList<R>::ReadObject(v, j, ctx);
    return true;
}

template <Record R>
Json Codec<R>::Write(const R& v) {
    return FieldList<R>::WriteObject(v);
}

}  // namespace engine
