// Float output in its shortest exact form.
#include "platform/data/Codec.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine::detail {

Json ShortestFloat(float v, WriteStyle style) {
    // Files get whole numbers as integers ("40", not 40.0): a float holds every one up to 2^24
    // exactly. Negative zero keeps its sign.
    const bool negativeZero = v == 0.0f && std::signbit(v);
    if (style == WriteStyle::File && v == std::trunc(v) && std::abs(v) <= 16777216.0f && !negativeZero)
        return static_cast<int64_t>(v);
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text - 1, v).ptr;
    *end = '\0';
    // The JSON value is a double; the float's shortest decimal almost always reads back through the
    // double as the same float. Where it would not, or where the double lies past the float's range
    // (3.4028235e+38 does), the float's exact value is kept.
    const double shortest = std::strtod(text, nullptr);
    const bool exact = static_cast<float>(shortest) == v && std::abs(shortest) <= FLT_MAX;
    return exact || v != v ? Json(shortest) : Json(static_cast<double>(v));
}

}  // namespace engine::detail
