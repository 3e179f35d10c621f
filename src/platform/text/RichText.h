// Rich-text colour tags: <color=red>..</color>, <color=#RRGGBB[AA]>, nested on a stack.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

struct RichChar {
    char32_t codePoint = 0;
    glm::vec4 colour{1.0f};  // rgba 0..1
};

struct RichText {
    // Code points with the colour in force at each. A tag colour replaces the base rgb and is
    // multiplied by the base alpha, so fading the base fades tagged text too. An unclosed tag
    // lasts to the end; unknown or broken tags, and a </color> with nothing open, stay as text.
    static std::vector<RichChar> Parse(std::u32string_view text, const glm::vec4& base);

    // "red", "Grey", "#RRGGBB" or "#RRGGBBAA"; none when it is no colour.
    static std::optional<glm::vec4> ParseColour(std::string_view value);
};

}  // namespace engine
