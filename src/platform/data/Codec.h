// How each kind of field value is read from and written to JSON. Records (types with a static
// Fields(FieldList<T>&)), enums (with EnumNames), lists, references and assets are covered here.
#pragma once

#include <cfloat>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/data/Fields.h"
#include "platform/data/LazyAsset.h"
#include "platform/data/LoadContext.h"
#include "platform/storage/JsonReader.h"

namespace engine {

template <class T>
concept Record = requires(FieldList<T>& f) { T::Fields(f); };


// Who a value is written for: a data file (enums by name) or the state (enums as numbers: the
// state dump and plain records).
enum class WriteStyle : uint8_t { File, State };

// Codec<T>::Read answers false (with *why set) on a value of the wrong type;
// Codec<T>::Write(value, style) answers its JSON.
template <class T, class = void>
struct Codec;

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

namespace detail {
inline bool FitsInt32(const Json& j) {
    if (j.is_number_unsigned()) return j.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
    return j.is_number_integer() && j.get<int64_t>() >= INT32_MIN && j.get<int64_t>() <= INT32_MAX;
}
// A number that a float holds: finite and within float's range.
inline bool IsFloat(const Json& j) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    return d >= -FLT_MAX && d <= FLT_MAX;
}
// The shortest decimal that reads back as the same float ("0.87", not 0.8700000047683716).
Json ShortestFloat(float v, WriteStyle style);
}  // namespace detail

template <>
struct Codec<bool> {
    static bool Read(const Json& j, bool& v, LoadContext&, std::string& why) {
        if (!j.is_boolean()) return why = "wrong type (expected true or false)", false;
        v = j.get<bool>();
        return true;
    }
    static Json Write(const bool& v, WriteStyle = WriteStyle::State) { return v; }
};

template <>
struct Codec<int32_t> {
    static bool Read(const Json& j, int32_t& v, LoadContext&, std::string& why) {
        if (!j.is_number_integer()) return why = "wrong type (expected a whole number)", false;
        if (!detail::FitsInt32(j)) return why = "out of range (expected a 32-bit whole number)", false;
        v = j.get<int32_t>();
        return true;
    }
    static Json Write(const int32_t& v, WriteStyle = WriteStyle::State) { return v; }
};

template <>
struct Codec<uint32_t> {
    static bool Read(const Json& j, uint32_t& v, LoadContext&, std::string& why) {
        if (!j.is_number_integer()) return why = "wrong type (expected a whole number)", false;
        const bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= UINT32_MAX : j.get<int64_t>() >= 0 && j.get<int64_t>() <= UINT32_MAX;
        if (!fits) return why = "out of range (expected 0 to 4294967295)", false;
        v = j.get<uint32_t>();
        return true;
    }
    static Json Write(const uint32_t& v, WriteStyle = WriteStyle::State) { return v; }
};

template <>
struct Codec<float> {
    static bool Read(const Json& j, float& v, LoadContext&, std::string& why) {
        if (!j.is_number()) return why = "wrong type (expected a number)", false;
        if (!detail::IsFloat(j)) return why = "out of range (expected a number within a float's range)", false;
        v = j.get<float>();
        return true;
    }
    static Json Write(const float& v, WriteStyle style = WriteStyle::State) { return detail::ShortestFloat(v, style); }
};

template <>
struct Codec<std::string> {
    static bool Read(const Json& j, std::string& v, LoadContext&, std::string& why) {
        if (!j.is_string()) return why = "wrong type (expected a text)", false;
        v = j.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v, WriteStyle = WriteStyle::State) { return v; }
};

namespace detail {
inline Json FloatArray(std::initializer_list<float> values, WriteStyle style) {
    Json a = Json::array();
    for (float f : values) a.push_back(ShortestFloat(f, style));
    return a;
}
template <int N>
bool ReadFloats(const Json& j, float* out, std::string& why) {
    if (!j.is_array() || j.size() != N) return why = "wrong type (expected an array of " + std::to_string(N) + " numbers)", false;
    for (int i = 0; i < N; ++i) {
        if (!IsFloat(j[i])) return why = "wrong type (expected an array of " + std::to_string(N) + " finite numbers)", false;
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace detail

template <>
struct Codec<Vec2> {
    static bool Read(const Json& j, Vec2& v, LoadContext&, std::string& why) { return detail::ReadFloats<2>(j, &v.x, why); }
    static Json Write(const Vec2& v, WriteStyle style = WriteStyle::State) { return detail::FloatArray({v.x, v.y}, style); }
};

template <>
struct Codec<Vec3> {
    static bool Read(const Json& j, Vec3& v, LoadContext&, std::string& why) { return detail::ReadFloats<3>(j, &v.x, why); }
    static Json Write(const Vec3& v, WriteStyle style = WriteStyle::State) {
        return detail::FloatArray({v.x, v.y, v.z}, style);
    }
};

// Rotations as Euler degrees [x, y, z] (applied z, x, y).
template <>
struct Codec<Quat> {
    static bool Read(const Json& j, Quat& q, LoadContext&, std::string& why) {
        Vec3 e;
        if (!detail::ReadFloats<3>(j, &e.x, why)) return false;
        q = QuatFromEuler(e);
        return true;
    }
    static Json Write(const Quat& q, WriteStyle style = WriteStyle::State) {
        const Vec3 e = EulerFromQuat(q);
        return detail::FloatArray({e.x, e.y, e.z}, style);
    }
};

// Colours as [r, g, b, a] (or [r, g, b] with alpha 1).
template <>
struct Codec<Color> {
    static bool Read(const Json& j, Color& c, LoadContext&, std::string& why) {
        float f[4] = {1, 1, 1, 1};
        if (j.is_array() && j.size() == 3 ? detail::ReadFloats<3>(j, f, why) : detail::ReadFloats<4>(j, f, why)) {
            c = {f[0], f[1], f[2], f[3]};
            return true;
        }
        return false;
    }
    static Json Write(const Color& c, WriteStyle style = WriteStyle::State) {
        return detail::FloatArray({c.r, c.g, c.b, c.a}, style);
    }
};

// Enums: read by name or by value (older files), written by name to files and as their value to the state.
template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const Json& j, E& v, LoadContext&, std::string& why) {
        const auto& names = EnumNames<E>::Get();
        if (j.is_number_integer()) {
            if (!detail::FitsInt32(j)) return why = "no value " + DumpJson(j), false;
            const int i = j.get<int>();
            if (i < 0 || i >= static_cast<int>(names.size())) return why = "no value " + std::to_string(i), false;
            v = static_cast<E>(i);
            return true;
        }
        if (j.is_string())
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == j.get<std::string>()) {
                    v = static_cast<E>(i);
                    return true;
                }
        why = "wrong type (expected one of";
        for (auto& n : names) why += " " + n;
        why += ")";
        return false;
    }
    static Json Write(const E& v, WriteStyle style = WriteStyle::State) {
        const auto& names = EnumNames<E>::Get();
        const int i = static_cast<int>(v);
        if (style == WriteStyle::File && i >= 0 && i < static_cast<int>(names.size())) return names[i];
        return static_cast<int32_t>(v);
    }
};

// A reference to an object of the same file, by its path; written as the target's path or null.
template <class T>
struct Codec<Ref<T>> {
    static bool Read(const Json& j, Ref<T>& v, LoadContext& ctx, std::string& why) {
        if (j.is_null()) {
            v = nullptr;
            return true;
        }
        if (!j.is_string()) return why = "wrong type (expected an object path or null)", false;
        const std::string path = j.get<std::string>();
        ctx.fixups.push_back([&v, path, &ctx, component = ctx.component, where = ctx.objectPath] {
            GameObject* go = ctx.ObjectAt(path);
            T* target = nullptr;
            if constexpr (std::is_same_v<T, GameObject>)
                target = go;
            else if constexpr (std::is_same_v<T, Transform>)
                target = go ? &go->transform() : nullptr;
            else if (go)
                target = go->GetComponent<T>();
            if (!target) {
                ctx.objectPath = where;
                ctx.component = component;
                ctx.Warn("", std::string(go ? "the object has no matching component" : "no object") + " at '" + path + "' for a reference");
            }
            v = target;
        });
        return true;
    }
    static Json Write(const Ref<T>& v, WriteStyle = WriteStyle::State) {
        T* t = v.Get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>)
            return t->Path();
        else
            return t->gameObject().Path();
    }
};

// Whether the path stays inside the assets folder (Assets::Resolve); `why` says why not.
bool AssetPathIsSafe(const std::string& assetPath, std::string& why);

// Assets by path below the assets folder.
template <AssetType A>
struct Codec<std::shared_ptr<const A>> {
    static bool Read(const Json& j, std::shared_ptr<const A>& v, LoadContext& ctx, std::string& why) {
        if (j.is_null()) {
            v = nullptr;
            return true;
        }
        if (!j.is_string()) return why = "wrong type (expected an asset path or null)", false;
        if (!AssetPathIsSafe(j.get<std::string>(), why)) return false;
        v = A::Load(j.get<std::string>());
        if (!v) return why = "no asset at '" + j.get<std::string>() + "'", false;
        return true;
    }
    static Json Write(const std::shared_ptr<const A>& v, WriteStyle = WriteStyle::State) { return v ? Json(v->path) : Json(nullptr); }
};

// An asset by path, loaded at its first use. Loads that check every asset (SceneLoader::Validate)
// load it at once, so that a missing or broken one is reported with its place.
template <AssetType A>
struct Codec<LazyAsset<A>> {
    static bool Read(const Json& j, LazyAsset<A>& v, LoadContext& ctx, std::string& why) {
        if (j.is_null()) {
            v = {};
            return true;
        }
        if (!j.is_string()) return why = "wrong type (expected an asset path or null)", false;
        if (!AssetPathIsSafe(j.get<std::string>(), why)) return false;
        v = LazyAsset<A>(j.get<std::string>());
        if (ctx.loadAssetsNow && !v.Get()) return why = "no asset at '" + j.get<std::string>() + "'", false;
        return true;
    }
    static Json Write(const LazyAsset<A>& v, WriteStyle = WriteStyle::State) {
        return v.path().empty() ? Json(nullptr) : Json(v.path());
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static bool Read(const Json& j, std::vector<T>& v, LoadContext& ctx, std::string& why) {
        if (!j.is_array()) return why = "wrong type (expected an array)", false;
        v.clear();
        v.reserve(j.size());  // references resolve into the elements later: no reallocation after this
        for (auto& e : j) {
            v.emplace_back();
            if (!Codec<T>::Read(e, v.back(), ctx, why)) return false;
        }
        return true;
    }
    static Json Write(const std::vector<T>& v, WriteStyle style = WriteStyle::State) {
        Json a = Json::array();
        for (auto& e : v) a.push_back(Codec<T>::Write(e, style));
        return a;
    }
};

// An optional value: null when absent.
template <class T>
struct Codec<std::optional<T>> {
    static bool Read(const Json& j, std::optional<T>& v, LoadContext& ctx, std::string& why) {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        v.emplace();
        return Codec<T>::Read(j, *v, ctx, why);
    }
    static Json Write(const std::optional<T>& v, WriteStyle style = WriteStyle::State) {
        return v ? Codec<T>::Write(*v, style) : Json(nullptr);
    }
};

template <Record R>
struct Codec<R> {
    static bool Read(const Json& j, R& v, LoadContext& ctx, std::string& why);
    static Json Write(const R& v, WriteStyle style = WriteStyle::State);
};

}  // namespace engine
