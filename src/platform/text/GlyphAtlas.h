// Glyphs drawn on demand into single-channel pages (shelf packing), with metrics and UVs.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/text/Font.h"

namespace engine {

struct AtlasGlyph {
    glm::vec2 size{0.0f};     // px of the bitmap; zero for blanks such as the space
    glm::vec2 bearing{0.0f};  // px: left edge right of the pen, top edge above the baseline
    float advance = 0.0f;     // px the pen moves on
    glm::ivec4 rect{0};       // px in the page: x, y (row from the top), width, height
    glm::vec4 uv{0.0f};       // u0, v0 at the bitmap's top-left, u1, v1 at its bottom-right (v = row / height)
    int page = 0;
};

// One bitmap to upload as a single-channel texture; row 0 is v = 0.
struct AtlasPage {
    int width = 0;                // px
    int height = 0;               // px
    std::vector<uint8_t> pixels;  // width * height coverage
    bool dirty = true;            // changed since the renderer last uploaded it
};

class GlyphAtlas {
public:
    // Pages are pageSize square (bigger only for a glyph that would not fit). A full page is kept
    // as it is and a new page starts, so UVs handed out earlier never change.
    explicit GlyphAtlas(int pageSize = 1024);

    // Rendered and packed the first time it is asked for; the reference stays valid.
    const AtlasGlyph& Glyph(const Font& font, uint32_t glyphIndex, int pixelSize);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    const AtlasPage& Page(int page) const { return pages_.at(static_cast<size_t>(page)).bitmap; }
    // The renderer calls this after uploading the page.
    void MarkClean(int page) { pages_.at(static_cast<size_t>(page)).bitmap.dirty = false; }

private:
    struct Shelf {
        int y = 0;       // px, top row
        int height = 0;  // px
        int x = 0;       // px, first free column
    };
    struct PageSpace {
        AtlasPage bitmap;
        std::vector<Shelf> shelves;
        int bottom = 0;  // px, first row below the last shelf
    };
    struct Key {
        uint64_t font;
        uint32_t glyph;
        int pixelSize;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };

    // Finds room for a w x h block (padding included); returns the page and its top-left.
    glm::ivec3 Place(int w, int h);
    static bool PlaceOnPage(PageSpace& page, int w, int h, glm::ivec2& at);

    int pageSize_;
    std::vector<PageSpace> pages_;
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
};

}  // namespace engine
