// Glyph atlas: packed glyphs never overlap, hold their bitmaps, new pages start when full.
#include <gtest/gtest.h>

#include "TestFonts.h"
#include "platform/text/GlyphAtlas.h"

namespace engine {
namespace {

// Fills an atlas from a real font and checks placement, copied pixels, dirty flags and page
// growth. Rectangles are x, y, width, height in page pixels. The tests lean on the atlas caching
// by font, glyph index and size: asking again for the same glyph returns the same entry, and
// entries stay where they are while more are added.
bool Overlap(const glm::ivec4& a, const glm::ivec4& b) {
    // The comparisons are strict, so rectangles that share an edge do not overlap: x 0 with width
    // 5 ends at 5, and a neighbour may start there.
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

// Every printable ASCII glyph at a few sizes: enough to fill several small pages.
std::vector<const AtlasGlyph*> FillAtlas(GlyphAtlas& atlas, const Font& font) {
    std::vector<const AtlasGlyph*> glyphs;
    for (int size : {11, 18, 30}) {
        // Codes 33 to 126 are 94 characters, so three sizes make 282 entries. The space, 32, is
        // left out because it has no bitmap and would fail the width check. Keeping addresses
        // requires that later calls do not move earlier entries.
        for (char32_t c = 33; c < 127; ++c) glyphs.push_back(&atlas.Glyph(font, font.Resolve(c).index, size));
    }
    return glyphs;
}

TEST(GlyphAtlas, PacksWithoutOverlapAndStartsNewPagesWhenFull) {
    const auto font = TestFonts().Get(FontFace::Regular);
    GlyphAtlas atlas(128);
    const auto glyphs = FillAtlas(atlas, *font);
    ASSERT_GT(atlas.PageCount(), 2);

    for (size_t i = 0; i < glyphs.size(); ++i) {
        const AtlasGlyph& g = *glyphs[i];
        ASSERT_GT(g.rect.z, 0);
        ASSERT_LT(g.page, atlas.PageCount());
        const AtlasPage& page = atlas.Page(g.page);
        // One pixel stays free along each page edge too, for the same filtering reason as between
        // glyphs.
        EXPECT_GE(g.rect.x, 1);
        EXPECT_GE(g.rect.y, 1);
        EXPECT_LE(g.rect.x + g.rect.z, page.width - 1);
        EXPECT_LE(g.rect.y + g.rect.w, page.height - 1);
        // The uv holds edges, not a size: x is the left edge and w is y plus height, each divided
        // by the page size.
        EXPECT_FLOAT_EQ(g.uv.x, static_cast<float>(g.rect.x) / static_cast<float>(page.width));
        EXPECT_FLOAT_EQ(g.uv.w, static_cast<float>(g.rect.y + g.rect.w) / static_cast<float>(page.height));
        for (size_t j = i + 1; j < glyphs.size(); ++j) {
            const AtlasGlyph& other = *glyphs[j];
            if (other.page != g.page) continue;
            // Padding included: neighbours do not even touch, so filtering cannot bleed.
            const glm::ivec4 grown{g.rect.x - 1, g.rect.y - 1, g.rect.z + 2, g.rect.w + 2};
            // A 5 x 5 glyph at 10,10 grows to cover 9 up to 16, so a neighbour at x 15 fails and
            // one at 16 passes.
            EXPECT_FALSE(Overlap(grown, other.rect)) << "glyphs " << i << " and " << j;
        }
    }
}

TEST(GlyphAtlas, PagesHoldTheGlyphBitmaps) {
    const auto font = TestFonts().Get(FontFace::Regular);
    GlyphAtlas atlas(128);
    FillAtlas(atlas, *font);
    for (char32_t c : std::u32string(U"Ag@W")) {
        const uint32_t index = font->Resolve(c).index;
        const AtlasGlyph& g = atlas.Glyph(*font, index, 30);
        const GlyphBitmap bitmap = font->Render(index, 30);
        // These stop the test on a mismatch, because the loops below index both pixel arrays by
        // the bitmap's size.
        ASSERT_EQ(g.rect.z, bitmap.width);
        ASSERT_EQ(g.rect.w, bitmap.height);
        EXPECT_EQ(g.advance, bitmap.advance);
        EXPECT_EQ(g.bearing, bitmap.bearing);
        const AtlasPage& page = atlas.Page(g.page);
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                ASSERT_EQ(page.pixels[static_cast<size_t>((g.rect.y + y) * page.width + g.rect.x + x)],
                          bitmap.pixels[static_cast<size_t>(y * bitmap.width + x)])
                    << "glyph " << static_cast<int>(c) << " at " << x << "," << y;
            }
        }
    }
}

TEST(GlyphAtlas, DirtyOnlyWhenAGlyphIsAdded) {
    const auto font = TestFonts().Get(FontFace::Regular);
    GlyphAtlas atlas(256);
    const uint32_t a = font->Resolve(U'a').index;
    const AtlasGlyph& first = atlas.Glyph(*font, a, 20);
    ASSERT_EQ(atlas.PageCount(), 1);
    EXPECT_TRUE(atlas.Page(0).dirty);
    // Stands in for an upload: from here, a set flag can only come from a later change.
    atlas.MarkClean(0);

    // Addresses are compared, so an equal copy drawn a second time would not pass.
    EXPECT_EQ(&atlas.Glyph(*font, a, 20), &first);  // cached: nothing new drawn
    EXPECT_FALSE(atlas.Page(0).dirty);
    const AtlasGlyph& space = atlas.Glyph(*font, font->Resolve(U' ').index, 20);
    EXPECT_EQ(space.size, glm::vec2(0.0f));  // blank glyphs take no room
    EXPECT_GT(space.advance, 0.0f);
    EXPECT_FALSE(atlas.Page(0).dirty);

    atlas.Glyph(*font, a, 21);  // another size is another glyph
    EXPECT_TRUE(atlas.Page(0).dirty);
}

TEST(GlyphAtlas, GlyphLargerThanAPageGetsABiggerPage) {
    const auto font = TestFonts().Get(FontFace::Regular);
    GlyphAtlas atlas(64);
    const AtlasGlyph& g = atlas.Glyph(*font, font->Resolve(U'W').index, 200);
    const AtlasPage& page = atlas.Page(g.page);
    EXPECT_GT(g.rect.z, 64);
    // Checked against the page's real size, since 64 was only the size asked for at construction.
    EXPECT_LE(g.rect.x + g.rect.z, page.width);
    EXPECT_LE(g.rect.y + g.rect.w, page.height);
}

}  // namespace
}  // namespace engine
