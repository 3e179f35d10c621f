// Glyphs drawn on demand into single-channel pages (shelf packing), with metrics and UVs.
#include "platform/text/GlyphAtlas.h"

#include <algorithm>

namespace engine {

namespace {

// Draws each requested font, glyph and size once, copies its coverage into a page and hands out
// the stored record from then on. On a miss Glyph renders the bitmap, Place finds room on a shelf
// or opens a new page, and the pixels go inside the padding, with the page marked dirty for
// upload. Nothing is moved or evicted, so memory grows with the number of distinct glyphs and
// sizes.
constexpr int kPadding = 1;  // px of empty border round each glyph so filtering does not bleed

}  // namespace

size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<uint64_t>{}(k.font);
    // The size sits in the low 16 bits and the glyph index above it. Colliding hashes do no harm,
    // since the map compares whole keys.
    h ^= std::hash<uint64_t>{}((static_cast<uint64_t>(k.glyph) << 16) ^ static_cast<uint64_t>(k.pixelSize)) +
         0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize_(std::max(pageSize, 8)) {}

bool GlyphAtlas::PlaceOnPage(PageSpace& page, int w, int h, glm::ivec2& at) {
    if (w > page.bitmap.width) return false;
    // The lowest shelf that takes the block without wasting more than a third of its height.
    Shelf* best = nullptr;
    for (Shelf& shelf : page.shelves) {
        // For a block 20 px high the limit is 64, so a 32 px shelf is taken and a 33 px one is
        // not. The extra 4 lets very small blocks share shelves more freely.
        if (shelf.height < h || shelf.height * 2 > h * 3 + 4 || shelf.x + w > page.bitmap.width) continue;
        if (!best || shelf.height < best->height) best = &shelf;
    }
    if (!best) {
        if (page.bottom + h > page.bitmap.height) return false;
        // A new shelf is exactly as high as the block that opens it.
        page.shelves.push_back({page.bottom, h, 0});
        page.bottom += h;
        best = &page.shelves.back();
    }
    at = {best->x, best->y};
    best->x += w;
    return true;
}

glm::ivec3 GlyphAtlas::Place(int w, int h) {
    glm::ivec2 at{0};
    // Earlier pages are tried first, so a small glyph can still fill a gap there and make that
    // page dirty again.
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (PlaceOnPage(pages_[i], w, h, at)) return {static_cast<int>(i), at.x, at.y};
    }
    PageSpace page;
    page.bitmap.width = std::max(pageSize_, w);
    page.bitmap.height = std::max(pageSize_, h);
    page.bitmap.pixels.assign(static_cast<size_t>(page.bitmap.width) * static_cast<size_t>(page.bitmap.height), 0);
    pages_.push_back(std::move(page));
    // The new page is empty and at least w by h, so this cannot fail.
    PlaceOnPage(pages_.back(), w, h, at);
    return {static_cast<int>(pages_.size()) - 1, at.x, at.y};
}

const AtlasGlyph& GlyphAtlas::Glyph(const Font& font, uint32_t glyphIndex, int pixelSize) {
    const Key key{font.Id(), glyphIndex, pixelSize};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    const GlyphBitmap bitmap = font.Render(glyphIndex, pixelSize);
    AtlasGlyph glyph;
    glyph.advance = bitmap.advance;
    glyph.bearing = bitmap.bearing;
    if (bitmap.width > 0 && bitmap.height > 0) {
        // A 10 x 12 bitmap takes a 12 x 14 block; placed at 0, 0 its pixels start at 1, 1. The
        // border stays zero from the page's first fill.
        const glm::ivec3 at = Place(bitmap.width + 2 * kPadding, bitmap.height + 2 * kPadding);
        // Taken only after Place, which may grow pages_ and move its elements.
        AtlasPage& page = pages_[static_cast<size_t>(at.x)].bitmap;
        glyph.page = at.x;
        glyph.rect = {at.y + kPadding, at.z + kPadding, bitmap.width, bitmap.height};
        glyph.size = {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
        for (int row = 0; row < bitmap.height; ++row) {
            const auto src = bitmap.pixels.begin() + static_cast<ptrdiff_t>(row) * bitmap.width;
            const auto dst = page.pixels.begin() + static_cast<ptrdiff_t>(glyph.rect.y + row) * page.width + glyph.rect.x;
            std::copy(src, src + bitmap.width, dst);
        }
        page.dirty = true;
        const float pw = static_cast<float>(page.width);
        const float ph = static_cast<float>(page.height);
        glyph.uv = {static_cast<float>(glyph.rect.x) / pw, static_cast<float>(glyph.rect.y) / ph,
                    static_cast<float>(glyph.rect.x + glyph.rect.z) / pw,
                    static_cast<float>(glyph.rect.y + glyph.rect.w) / ph};
    }
    // Blanks are stored too. An unordered_map keeps its elements in place when it rehashes, which
    // keeps earlier references valid.
    return glyphs_.emplace(key, glyph).first->second;
}

}  // namespace engine
