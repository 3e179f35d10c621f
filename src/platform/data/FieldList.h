// The one list of a type's declared fields: it reads scene data, writes data files and the state
// dump, and serialises plain records, so a field is named in exactly one place.
//
//   f("m_MoveSpeed", &CBlockMove::m_MoveSpeed)                   // read from and written to files
//   f("grabbed", &CGrab::grabbed, FieldMode::Runtime)            // state: dumped, never written
//   f("mass", &RigidBody::mass_, &RigidBody::SetMass)            // a loaded value goes through the setter
//   f("fieldOfView", &Camera::fieldOfView, Within{1, 179})       // a number held to a range
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/Assets.h"  // the codecs of template and sprite fields
#include "platform/data/Codec.h"

namespace engine {

enum class FieldMode : uint8_t {
    Serialised,  // authored: read from and written to scene, template and skin files
    Runtime,     // state the code keeps: in the state dump, never written to a file
    EditorOnly,  // authoring aid: kept in files and by rewrites, skipped by the game's loads
};

// The range a number field must lie in; a value outside it (or not a number) is refused like a
// value of the wrong type: a warning naming the file, the object and the field, and the default.
struct Within {
    double lo, hi;
};

template <class T>
class FieldList {
public:
    struct Entry {
        std::string name;
        FieldMode mode = FieldMode::Serialised;
        std::function<bool(T&, const Json&, LoadContext&, std::string&)> read;
        std::function<Json(const T&, WriteStyle)> write;
        std::function<void(T&)> reset;                       // back to the type's default
        std::function<bool(const T&, const T&)> sameValue;  // as it would be written
    };

    // A field declared in a base class of T.
    template <class M, class B>
        requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>)
    FieldList& operator()(const char* name, M B::*member, FieldMode mode = FieldMode::Serialised) {
        return (*this)(name, static_cast<M T::*>(member), mode);
    }

    template <class M>
    FieldList& operator()(const char* name, M T::*member, FieldMode mode = FieldMode::Serialised) {
        entries_.push_back({name, mode,
                            [member](T& obj, const Json& j, LoadContext& ctx, std::string& why) {
                                return Codec<M>::Read(j, obj.*member, ctx, why);
                            },
                            [member](const T& obj, WriteStyle style) { return Codec<M>::Write(obj.*member, style); },
                            [member](T& obj) {
                                static const T defaults{};
                                obj.*member = defaults.*member;
                            },
                            SameValue(member)});
        return *this;
    }

    // A number, or a vector whose every part is, held to a range.
    template <class M>
        requires(std::is_arithmetic_v<M> || std::is_same_v<M, Vec2> || std::is_same_v<M, Vec3>)
    FieldList& operator()(const char* name, M T::*member, Within range, FieldMode mode = FieldMode::Serialised) {
        (*this)(name, member, mode);
        entries_.back().read = [member, range](T& obj, const Json& j, LoadContext& ctx, std::string& why) {
            M value{};
            if (!Codec<M>::Read(j, value, ctx, why)) return false;
            bool inside = true;
            const auto check = [&](double part) { inside = inside && part >= range.lo && part <= range.hi; };
            if constexpr (std::is_arithmetic_v<M>) check(static_cast<double>(value));
            else
                for (int i = 0; i < M::length(); ++i) check(static_cast<double>(value[i]));
            if (!inside) {
                why = "a value outside " + Shown(range.lo) + ".." + Shown(range.hi);
                return false;
            }
            obj.*member = value;
            return true;
        };
        return *this;
    }

    // A field set through a setter: a value read from a file (or reset after a bad one) is passed to
    // `setter`, so it takes effect as the setter makes it, with no refresh after the load. The value
    // is decoded on its own first, so the field's type must not resolve later (no references).
    template <class M, class V>
        requires(!IsRef<M>::value)
    FieldList& operator()(const char* name, M T::*member, void (T::*setter)(V), FieldMode mode = FieldMode::Serialised) {
        entries_.push_back({name, mode,
                            [member, setter](T& obj, const Json& j, LoadContext& ctx, std::string& why) {
                                M value = obj.*member;
                                if (!Codec<M>::Read(j, value, ctx, why)) return false;
                                (obj.*setter)(std::move(value));
                                return true;
                            },
                            [member](const T& obj, WriteStyle style) { return Codec<M>::Write(obj.*member, style); },
                            [member, setter](T& obj) {
                                static const T defaults{};
                                (obj.*setter)(defaults.*member);
                            },
                            SameValue(member)});
        return *this;
    }

    const std::vector<Entry>& entries() const { return entries_; }
    static std::string Shown(double v) {
        std::string text = std::to_string(v);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    }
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
    // Runtime fields that older files still carry are read like the others.
    static void ReadObject(T& obj, const Json& j, LoadContext& ctx, const std::vector<std::string>& skip = {}) {
        const FieldList& list = Of();
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (std::find(skip.begin(), skip.end(), it.key()) != skip.end()) continue;
            const Entry* e = list.Find(it.key());
            if (!e) {
                ctx.Warn(it.key(), "unknown field");
                continue;
            }
            if (e->mode == FieldMode::EditorOnly && !ctx.editor) continue;
            std::string why;
            if (!e->read(obj, it.value(), ctx, why)) {
                e->reset(obj);
                ctx.Warn(it.key(), why + " for field");
            }
        }
    }

    // Every field with enums as numbers: the state dump and plain records (the save file).
    static Json WriteObject(const T& obj) {
        Json j = Json::object();
        for (auto& e : Of().entries()) j[e.name] = e.write(obj, WriteStyle::State);
        return j;
    }

    // What a data file holds: the serialised and editor-only fields that differ from the type's
    // defaults, enums by name.
    static Json WriteAuthored(const T& obj) { return WriteChanged(obj, T{}); }

    // The same against another object instead of the defaults: what an instance of a template sets.
    static Json WriteChanged(const T& obj, const T& base) {
        Json j = Json::object();
        for (auto& e : Of().entries())
            if (e.mode != FieldMode::Runtime && !e.sameValue(obj, base)) j[e.name] = e.write(obj, WriteStyle::File);
        return j;
    }

private:
    template <class M>
    static std::function<bool(const T&, const T&)> SameValue(M T::*member) {
        return [member](const T& a, const T& b) {
            return Codec<M>::Write(a.*member, WriteStyle::State) == Codec<M>::Write(b.*member, WriteStyle::State);
        };
    }

    std::vector<Entry> entries_;
};

template <Record R>
bool Codec<R>::Read(const Json& j, R& v, LoadContext& ctx, std::string& why) {
    if (!j.is_object()) return why = "wrong type (expected an object)", false;
    FieldList<R>::ReadObject(v, j, ctx);
    return true;
}

template <Record R>
Json Codec<R>::Write(const R& v, WriteStyle style) {
    return style == WriteStyle::State ? FieldList<R>::WriteObject(v) : FieldList<R>::WriteAuthored(v);
}

}  // namespace engine
