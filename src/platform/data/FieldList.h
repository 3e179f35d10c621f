// The one list of a type's declared fields: it reads scene data, writes data files and the state
// dump, and serialises plain records, so a field is named in exactly one place.
//
//   f("m_MoveSpeed", &CBlockMove::m_MoveSpeed)                   // read from and written to files
//   f("grabbed", &CGrab::grabbed, FieldMode::Runtime)            // state: dumped, never written
//   f("mass", &RigidBody::mass_, &RigidBody::SetMass)            // a loaded value goes through the setter
//   f("fieldOfView", &Camera::fieldOfView, Within{1, 179})       // a number held to a range
//
// One entry a line, as one statement each. A plain record's own reader may read through the
// entries with repairs of its own (the save file's).
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/data/Assets.h"  // the codecs of template and sprite fields
#include "platform/data/Codec.h"

namespace engine {

enum class FieldMode : uint8_t {
    Serialised,  // authored: read from and written to scene, template and skin files
    Runtime,     // state the code keeps: in the state dump, never written to a file
    EditorOnly,  // authoring aid: kept in files and by rewrites, skipped by the game's loads
};

// The range a number field must lie in, kept on its entry. Scene data refuses a value outside it
// like a value of the wrong type (a warning naming the file, the object and the field, and the
// default); ReadSettings clamps it into the range.
struct Within {
    double lo, hi;
};

// A type whose value a range can hold: a number, a vector of them or a list of numbers.
template <class M>
concept RangedField = std::is_arithmetic_v<M> || std::is_same_v<M, Vec2> || std::is_same_v<M, Vec3> ||
                      (std::is_same_v<M, std::vector<typename M::value_type>> && std::is_arithmetic_v<typename M::value_type>);

template <class T>
class FieldList {
public:
    struct Entry {
        std::string name;
        FieldMode mode = FieldMode::Serialised;
        std::optional<Within> range;  // a number's valid range (of each part of a vector, each entry of a list)
        std::function<bool(T&, const Json&, LoadContext&, std::string&)> read;
        std::function<Json(const T&, WriteStyle)> write;
        std::function<void(T&)> reset;                       // back to the type's default
        std::function<bool(const T&, const T&)> sameValue;  // as it would be written
        std::function<void(T&, const Json&, const std::string&)> readSettings;  // a nested record: ReadSettings
    };

    // A field declared in a base class of T.
    template <class M, class B>
        requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>)
    FieldList& operator()(const char* name, M B::*member, FieldMode mode = FieldMode::Serialised) {
        return (*this)(name, static_cast<M T::*>(member), mode);
    }

    template <class M>
    FieldList& operator()(const char* name, M T::*member, FieldMode mode = FieldMode::Serialised) {
        Entry& e = entries_.emplace_back();
        e.name = name;
        e.mode = mode;
        e.read = [member](T& obj, const Json& j, LoadContext& ctx, std::string& why) {
            return Codec<M>::Read(j, obj.*member, ctx, why);
        };
        e.write = [member](const T& obj, WriteStyle style) { return Codec<M>::Write(obj.*member, style); };
        e.reset = [member](T& obj) {
            static const T defaults{};
            obj.*member = defaults.*member;
        };
        e.sameValue = SameValue(member);
        if constexpr (Record<M>)
            e.readSettings = [member](T& obj, const Json& j, const std::string& where) {
                FieldList<M>::ReadSettings(obj.*member, j, where);
            };
        return *this;
    }

    // A number, a vector or a list of numbers whose every part is held to a range.
    template <class M>
        requires(RangedField<M>)
    FieldList& operator()(const char* name, M T::*member, Within range, FieldMode mode = FieldMode::Serialised) {
        (*this)(name, member, mode);
        entries_.back().range = range;
        entries_.back().read = [member, range](T& obj, const Json& j, LoadContext& ctx, std::string& why) {
            M value{};
            if (!Codec<M>::Read(j, value, ctx, why)) return false;
            if (!Inside(value, range)) {
                why = "a value outside " + Shown(range.lo) + ".." + Shown(range.hi);
                return false;
            }
            obj.*member = std::move(value);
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
        Entry& e = entries_.emplace_back();
        e.name = name;
        e.mode = mode;
        e.read = [member, setter](T& obj, const Json& j, LoadContext& ctx, std::string& why) {
            M value = obj.*member;
            if (!Codec<M>::Read(j, value, ctx, why)) return false;
            (obj.*setter)(std::move(value));
            return true;
        };
        e.write = [member](const T& obj, WriteStyle style) { return Codec<M>::Write(obj.*member, style); };
        e.reset = [member, setter](T& obj) {
            static const T defaults{};
            (obj.*setter)(defaults.*member);
        };
        e.sameValue = SameValue(member);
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

    // Reads a settings file's members into obj: a number outside its field's range is clamped into
    // it and a value of the wrong type keeps the default, each with a log line naming `where` and
    // the member; a nested record's members are read the same way; unknown members are ignored.
    static void ReadSettings(T& obj, const Json& j, const std::string& where) {
        for (const Entry& e : Of().entries()) {
            const auto it = j.find(e.name);
            if (it == j.end()) continue;
            if (e.readSettings && it->is_object()) {
                e.readSettings(obj, *it, where + ": " + e.name);
                continue;
            }
            Json value = *it;
            std::string clamping;
            if (e.range && value.is_number()) {
                const double v = value.get<double>(), clamped = std::clamp(v, e.range->lo, e.range->hi);
                if (clamped != v) {
                    clamping = "is out of its range " + Shown(e.range->lo) + ".." + Shown(e.range->hi) + "; clamped to " + Shown(clamped);
                    value = value.is_number_integer() ? Json(static_cast<int64_t>(clamped)) : Json(clamped);
                }
            }
            LoadContext ctx;
            ctx.file = where;
            ctx.strict = false;
            std::string why;
            if (!e.read(obj, value, ctx, why)) LogSetting(where, e.name, "has the wrong type; kept the default");
            else if (!clamping.empty()) LogSetting(where, e.name, clamping);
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
    static bool Inside(const M& value, Within range) {
        const auto in = [range](double part) { return part >= range.lo && part <= range.hi; };
        if constexpr (std::is_arithmetic_v<M>) return in(static_cast<double>(value));
        else if constexpr (!std::is_same_v<M, Vec2> && !std::is_same_v<M, Vec3>) return std::all_of(value.begin(), value.end(), [&](auto v) { return in(static_cast<double>(v)); });
        else {
            for (int i = 0; i < M::length(); ++i)
                if (!in(static_cast<double>(value[i]))) return false;
            return true;
        }
    }

    static void LogSetting(const std::string& where, const std::string& name, const std::string& what) {
        Debug::Log("warning: " + where + ": '" + name + "' " + what);
    }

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
