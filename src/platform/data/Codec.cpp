// Float output in its shortest exact form.
#include "platform/data/Codec.h"

#include <charconv>
#include <cstdlib>

namespace engine::detail {

Json ShortestFloat(float v) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text - 1, v).ptr;
    *end = '\0';
    // The JSON value is a double; the float's shortest decimal almost always reads back through the
    // double as the same float. Where it would not, the float's exact value is kept.
    const double shortest = std::strtod(text, nullptr);
    return static_cast<float>(shortest) == v || v != v ? Json(shortest) : Json(static_cast<double>(v));
}

}  // namespace engine::detail
