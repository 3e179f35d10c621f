// Float output in its shortest exact form.
#include "platform/data/Codec.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine::detail {

Json ShortestFloat(float v, WriteStyle style) {
    // Files get whole numbers as integers ("40", not 40.0): a float holds every one up to 2^24
    // exactly. Negative zero keeps its sign.
    const bool negativeZero = v == 0.0f && std::signbit(v);
    if (style == WriteStyle::File && v == std::trunc(v) && std::abs(v) <= 16777216.0f && !negativeZero)
        return static_cast<int64_t>(v);
    // The fewest significant digits that read back as the same float (nine always do). Not
    // std::to_chars: the web build's C++ library has no float form of it.
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(text, nullptr) == v) break;
    }
    // The JSON value is a double; the float's shortest decimal almost always reads back through the
    // double as the same float. Where it would not, or where the double lies past the float's range
    // (3.4028235e+38 does), the float's exact value is kept.
    const double shortest = std::strtod(text, nullptr);
    const bool exact = static_cast<float>(shortest) == v && std::abs(shortest) <= FLT_MAX;
    return exact || v != v ? Json(shortest) : Json(static_cast<double>(v));
}

}  // namespace engine::detail
