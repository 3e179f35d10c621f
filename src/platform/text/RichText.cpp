// Rich-text colour tags: <color=red>..</color>, <color=#RRGGBB[AA]>, nested on a stack.
#include "platform/text/RichText.h"

#include <array>
#include <string>

namespace engine {

namespace {

// Turns text into characters that each carry a colour, taking the colour tags out. Parse walks the
// code points once; at a '<' TagAt tries to read a short tag, ParseColour reads its value, and a
// stack holds the colours in force with the base at the bottom. What is not a usable colour tag
// goes through as ordinary characters.
struct NamedColour {
    const char* name;
    uint32_t rgba;
};

constexpr std::array<NamedColour, 9> kNamed{{
    {"white", 0xFFFFFFFF},
    {"black", 0x000000FF},
    {"red", 0xFF0000FF},
    {"green", 0x008000FF},
    {"blue", 0x0000FFFF},
    {"yellow", 0xFFFF00FF},
    {"orange", 0xFFA500FF},
    {"grey", 0x808080FF},
    {"gray", 0x808080FF},
}};

constexpr size_t kLongestTag = 32;  // code points; longer is not a tag

glm::vec4 FromRgba(uint32_t rgba) {
    // Red is the top byte and alpha the lowest: 0xFFA500FF is red 255, green 165, blue 0, alpha
    // 255.
    return glm::vec4((rgba >> 24) & 0xFF, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF) / 255.0f;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The tag's inside ("color=red", "/color") when text[at] opens a short ASCII tag; sets its length.
std::optional<std::string> TagAt(std::u32string_view text, size_t at, size_t& length) {
    if (text[at] != U'<') return std::nullopt;
    std::string inside;
    // The '>' must come within 32 code points of the '<', which leaves at most 31 characters
    // inside.
    for (size_t i = at + 1; i < text.size() && i - at <= kLongestTag; ++i) {
        const char32_t c = text[i];
        if (c == U'>') {
            // Counts both brackets, so Parse can skip the whole tag: "<color=red>" gives 11.
            length = i - at + 1;
            return inside;
        }
        // A second '<' ends the attempt; Parse then keeps the first as text and may still find a
        // tag at the second. Allowing ASCII alone makes the narrowing below lossless.
        if (c == U'<' || c >= 0x80 || c < 0x20) return std::nullopt;
        inside.push_back(static_cast<char>(c));
    }
    return std::nullopt;
}

// Only s is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(s[i]) != prefix[i]) return false;
    return true;
}

}  // namespace

std::optional<glm::vec4> RichText::ParseColour(std::string_view value) {
    // The size check keeps a lone quote from counting as both opening and closing.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') {
        if (value.size() != 7 && value.size() != 9) return std::nullopt;
        uint32_t rgba = 0;
        for (char c : value.substr(1)) {
            const int d = HexDigit(c);
            if (d < 0) return std::nullopt;
            rgba = (rgba << 4) | static_cast<uint32_t>(d);
        }
        // Six digits get full alpha: #FF8000 becomes 0xFF8000FF.
        if (value.size() == 7) rgba = (rgba << 8) | 0xFF;
        return FromRgba(rgba);
    }
    for (const auto& named : kNamed) {
        const std::string_view name = named.name;
        // Equal lengths turn the prefix test into a whole match, so "redder" is not red.
        if (value.size() == name.size() && StartsWithNoCase(value, name)) return FromRgba(named.rgba);
    }
    return std::nullopt;
}

std::vector<RichChar> RichText::Parse(std::u32string_view text, const glm::vec4& base) {
    std::vector<RichChar> out;
    out.reserve(text.size());
    std::vector<glm::vec4> stack{base};
    for (size_t i = 0; i < text.size();) {
        size_t length = 0;
        if (const auto tag = TagAt(text, i, length)) {
            if (StartsWithNoCase(*tag, "color=")) {
                if (const auto colour = ParseColour(std::string_view(*tag).substr(6))) {
                    // The alpha is scaled by the base, not by the enclosing tag: with base alpha
                    // 0.5, #FF000080 comes out near 0.25 at any depth.
                    stack.push_back({colour->r, colour->g, colour->b, colour->a * base.a});
                    i += length;
                    continue;
                }
            } else if (stack.size() > 1 && tag->size() == 6 && StartsWithNoCase(*tag, "/color")) {
                // The size check in the condition keeps the base on the stack, so back() always
                // has a colour.
                stack.pop_back();
                i += length;
                continue;
            }
        }
        // Only the '<' of a rejected tag is added here; the rest is read again as plain text.
        out.push_back({text[i], stack.back()});
        ++i;
    }
    return out;
}

}  // namespace engine
