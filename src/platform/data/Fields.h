// What a header needs to declare a type's field table and its enums' value names. The table itself
// (the body of T::Fields) is written in the type's source file, which includes FieldList.h.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <vector>

namespace engine {

template <class T>
class FieldList;

// Names of an enum's values, in value order from 0; specialise with ENGINE_ENUM_NAMES.
template <class E>
struct EnumNames;

// A type loaded by path from the assets folder (a field may hold one): Template, Sprite, AudioClip...
template <class T>
concept AssetType = requires(const std::string& path) {
    { T::Load(path) } -> std::same_as<std::shared_ptr<const T>>;
    { std::declval<const T&>().path } -> std::convertible_to<std::string>;
};

}  // namespace engine

#define ENGINE_ENUM_NAMES(E, ...)                                     \
    template <>                                                       \
    struct engine::EnumNames<E> {                                     \
        static const std::vector<std::string>& Get() {                \
            static const std::vector<std::string> names{__VA_ARGS__}; \
            return names;                                             \
        }                                                             \
    };
