// Lays out UTF-8 rich text in a box: lines, word wrap, kerning, alignment, colour tags -> atlas quads.
#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/text/Font.h"
#include "platform/text/GlyphAtlas.h"

namespace engine {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// px, screen space: origin bottom-left, y up.
struct TextBox {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct TextStyle {
    int fontSize = 32;  // px
    TextAlignment alignment = TextAlignment::UpperLeft;
    glm::vec4 colour{1.0f};    // rgba 0..1, the colour outside tags
    bool wrap = true;          // break lines that would pass the box width
    bool richText = true;      // read <color> tags; off draws them as text
    float lineSpacing = 1.0f;  // times the font's line height
};

struct TextQuad {
    glm::vec4 rect{0.0f};    // px, screen: x0, y0 (bottom-left), x1, y1 (top-right)
    glm::vec4 uv{0.0f};      // atlas: u0, v0 belong to the top-left corner (x0, y1); u1, v1 to (x1, y0)
    glm::vec4 colour{1.0f};  // rgba 0..1
    int page = 0;            // atlas page
};

struct LaidOutText {
    std::vector<TextQuad> quads;
    glm::vec2 size{0.0f};  // px: widest line, and ascender to the last line's descender
    int lineCount = 0;
};

class TextLayout {
public:
    // Both must outlive the layout; the atlas takes the glyphs the text needs.
    TextLayout(const Font& font, GlyphAtlas& atlas);

    LaidOutText Layout(std::string_view utf8, const TextBox& box, const TextStyle& style) const;

private:
    const Font& font_;
    GlyphAtlas& atlas_;
};

}  // namespace engine
