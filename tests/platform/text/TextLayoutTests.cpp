// Text layout: alignment offsets, line breaks and wrap, CJK breaking, kerning and colours on quads.
#include <algorithm>

#include <gtest/gtest.h>

#include "TestFonts.h"
#include "platform/text/TextLayout.h"

namespace engine {
namespace {

// Lays out short strings with the machine's regular font and checks where the quads land. Expected
// positions come from the same font and atlas the layout uses, through Width and Glyph, not from
// fixed pixel numbers, so the tests hold whatever font is installed. Y grows upwards: a box's top
// is y plus height, and a quad's rect holds left, bottom, right and top edges.
constexpr int kSize = 24;  // px

class TextLayoutTest : public ::testing::Test {
protected:
    TextLayoutTest() : font_(TestFonts().Get(FontFace::Regular)), layout_(*font_, atlas_) {}

    LaidOutText Lay(std::string_view text, TextBox box, TextAlignment alignment = TextAlignment::UpperLeft,
                    bool wrap = true) {
        TextStyle style;
        style.fontSize = kSize;
        style.alignment = alignment;
        style.wrap = wrap;
        // The other style fields keep their defaults, so colour tags are parsed here; tests that
        // need another colour or plain text call Layout themselves.
        return layout_.Layout(text, box, style);
    }
    // Width of a single unwrapped line.
    float Width(std::string_view text) { return Lay(text, {0, 0, 10000, 1000}).size.x; }
    // Quads counted by line, from the top of each (glyph tops sit within a line height of it).
    std::vector<int> GlyphsPerLine(const LaidOutText& laid, const TextBox& box) {
        std::vector<int> counts(static_cast<size_t>(laid.lineCount), 0);
        const float lineHeight = font_->Metrics(kSize).lineHeight;
        for (const TextQuad& q : laid.quads) {
            const auto line = static_cast<size_t>((box.y + box.height - q.rect.w) / lineHeight);
            if (line < counts.size()) ++counts[line];
        }
        return counts;
    }
    // Goes through the layout's own atlas, so the entry is the one the quads refer to and uv and
    // page can be compared directly.
    const AtlasGlyph& Glyph(char32_t c) { return atlas_.Glyph(*font_.get(), font_->Resolve(c).index, kSize); }

    // Members are built in the order they are declared, and layout_ takes references to the font
    // and the atlas, so it has to stay last.
    std::shared_ptr<Font> font_;
    GlyphAtlas atlas_{512};
    TextLayout layout_;
};

TEST_F(TextLayoutTest, AlignmentShiftsTheBlockByTheSlack) {
    const TextBox box{10, 20, 400, 200};
    const LaidOutText reference = Lay("Hello", box, TextAlignment::UpperLeft);
    const float w = reference.size.x;
    const float h = reference.size.y;
    const LineMetrics m = font_->Metrics(kSize);
    ASSERT_EQ(reference.quads.size(), 5u);
    // The height of a single line runs from ascender to descender, without the extra gap that
    // lineHeight may include.
    EXPECT_FLOAT_EQ(h, m.ascender - m.descender);
    // The sum of advances leaves out kerning, hence the 2 px of tolerance.
    EXPECT_NEAR(w, Glyph('H').advance + Glyph('e').advance + 2 * Glyph('l').advance + Glyph('o').advance, 2.0f);
    // Upper-left: the first glyph's pen starts at the box's left, the ascender touches its top.
    EXPECT_NEAR(reference.quads[0].rect.x - Glyph('H').bearing.x, box.x, 0.5f);
    // The top edge less the bearing gives the baseline, and adding the ascender gives the top of
    // the line.
    EXPECT_NEAR(reference.quads[0].rect.w - Glyph('H').bearing.y + m.ascender, box.y + box.height, 0.5f);

    // The slack is 400 - w across and 200 - h down. With w 60 and h 28, middle centre moves the
    // text 170 px right and 86 px down, which is -86 because y grows upwards.
    const struct {
        TextAlignment alignment;
        float dx;  // px right of upper-left
        float dy;  // px above upper-left
    } cases[] = {
        {TextAlignment::UpperLeft, 0, 0},
        {TextAlignment::UpperCenter, (400 - w) / 2, 0},
        {TextAlignment::UpperRight, 400 - w, 0},
        {TextAlignment::MiddleLeft, 0, -(200 - h) / 2},
        {TextAlignment::MiddleCenter, (400 - w) / 2, -(200 - h) / 2},
        {TextAlignment::MiddleRight, 400 - w, -(200 - h) / 2},
        {TextAlignment::LowerLeft, 0, -(200 - h)},
        {TextAlignment::LowerCenter, (400 - w) / 2, -(200 - h)},
        {TextAlignment::LowerRight, 400 - w, -(200 - h)},
    };
    for (const auto& c : cases) {
        const LaidOutText laid = Lay("Hello", box, c.alignment);
        ASSERT_EQ(laid.quads.size(), reference.quads.size());
        EXPECT_EQ(laid.size, reference.size);
        for (size_t i = 0; i < laid.quads.size(); ++i) {
            const glm::vec4 moved = laid.quads[i].rect - reference.quads[i].rect;
            EXPECT_NEAR(moved.x, c.dx, 1.0f) << "alignment " << static_cast<int>(c.alignment);
            EXPECT_NEAR(moved.y, c.dy, 1.0f) << "alignment " << static_cast<int>(c.alignment);
            EXPECT_FLOAT_EQ(moved.z, moved.x);  // quads keep their size
            EXPECT_FLOAT_EQ(moved.w, moved.y);
        }
    }
}

TEST_F(TextLayoutTest, EachLineIsAlignedOnItsOwn) {
    const TextBox box{0, 0, 300, 200};
    const LaidOutText laid = Lay("iiii\nWWW", box, TextAlignment::UpperRight);
    ASSERT_EQ(laid.lineCount, 2);
    ASSERT_EQ(laid.quads.size(), 7u);
    // Finds where the pen stands after a glyph. Right alignment acts on that position, not on the
    // visible edge, which side bearing can hold short of 300.
    const auto penEnd = [&](const TextQuad& q, char32_t c) {
        return q.rect.x - Glyph(c).bearing.x + Glyph(c).advance;
    };
    // The newline makes no quad, so 0 to 3 are the i's and 4 to 6 the W's.
    EXPECT_NEAR(penEnd(laid.quads[3], 'i'), 300, 0.5f);
    EXPECT_NEAR(penEnd(laid.quads[6], 'W'), 300, 0.5f);
    // The second baseline is one line lower.
    const float firstBaseline = laid.quads[0].rect.w - Glyph('i').bearing.y;
    const float secondBaseline = laid.quads[4].rect.w - Glyph('W').bearing.y;
    EXPECT_NEAR(firstBaseline - secondBaseline, font_->Metrics(kSize).lineHeight, 0.5f);
    EXPECT_FLOAT_EQ(laid.size.x, std::max(Width("iiii"), Width("WWW")));
}

TEST_F(TextLayoutTest, LineBreaksAndWordWrap) {
    // Box widths are measured from the text itself, so each case sits exactly on the edge between
    // fitting and wrapping.
    const float theQuick = Width("the quick");
    const float aiu = Width("あいう");
    // "the quick brown" in a box as wide as "the quick" gives 3 + 5 = 8 glyphs and then 5; one
    // pixel less pushes "quick" down, giving 3, 5, 5. In the full stop case three kana would fit,
    // but the mark may not start a line, so the last kana goes down with it: 2 and 2. Empty text
    // has no lines at all, while a trailing newline adds an empty one.
    const struct {
        const char* name;
        const char* text;
        float width;  // px of the box
        bool wrap;
        std::vector<int> glyphsPerLine;  // spaces draw nothing
        float widest;                    // px, 0 when not checked
    } cases[] = {
        {"fits", "the quick", theQuick, true, {8}, theQuick},
        {"wraps at the space", "the quick brown", theQuick, true, {8, 5}, theQuick},
        {"one px less breaks earlier", "the quick brown", theQuick - 1, true, {3, 5, 5},
         std::max(Width("quick"), Width("brown"))},
        {"spaces at a break are dropped", "the quick    brown", theQuick, true, {8, 5}, theQuick},
        {"no wrap keeps one line", "the quick brown", theQuick, false, {13}, Width("the quick brown")},
        {"newlines", "a\nbb\n\nc", 1000, true, {1, 2, 0, 1}, Width("bb")},
        {"trailing newline adds a line", "a\n", 1000, true, {1, 0}, Width("a")},
        {"word longer than the box is cut", "abcdefghij", Width("abcde"), true, {5, 5}, Width("abcde")},
        {"japanese breaks between any two", "あいうえお", aiu, true, {3, 2}, aiu},
        {"latin then japanese", "ok あいう", Width("ok あい"), true, {4, 1}, Width("ok あい")},
        {"full stop stays with the character before", "あいう。", aiu, true, {2, 2}, 0},
        {"opening bracket stays with the character after", "あい「う", aiu, true, {2, 2}, 0},
        {"empty", "", 100, true, {}, 0},
    };
    for (const auto& c : cases) {
        const TextBox box{0, 0, c.width, 500};
        const LaidOutText laid = Lay(c.text, box, TextAlignment::UpperLeft, c.wrap);
        EXPECT_EQ(GlyphsPerLine(laid, box), c.glyphsPerLine) << c.name;
        if (c.widest > 0) {
            EXPECT_FLOAT_EQ(laid.size.x, c.widest) << c.name;
        }
        if (c.wrap) {
            EXPECT_LE(laid.size.x, c.width) << c.name;
        }
    }
}

TEST_F(TextLayoutTest, JapaneseIsDrawnFromTheFallbackFont) {
    const auto japanese = TestFonts().Get(FontFace::Japanese);
    const LaidOutText laid = Lay("A日本", {0, 0, 500, 100});
    ASSERT_EQ(laid.quads.size(), 3u);
    const AtlasGlyph& ni = atlas_.Glyph(*japanese, japanese->Resolve(U'日').index, kSize);
    // Index 0 is the missing-glyph box, which would be drawn if the fallback were not used.
    const AtlasGlyph& box = atlas_.Glyph(*font_, 0, kSize);
    EXPECT_EQ(laid.quads[1].uv, ni.uv);
    EXPECT_NE(laid.quads[1].uv, box.uv);
    EXPECT_EQ(laid.quads[1].rect.z - laid.quads[1].rect.x, ni.size.x);
}

TEST_F(TextLayoutTest, KerningNarrowsPairs) {
    const float spaced = Glyph('A').advance + Glyph('V').advance;
    // The half pixel of margin keeps rounding alone from passing as kerning.
    EXPECT_LT(Width("AV"), spaced - 0.5f);
    EXPECT_FLOAT_EQ(Width("HH"), 2 * Glyph('H').advance);
}

TEST_F(TextLayoutTest, QuadsCarryTagColoursAndAtlasCoordinates) {
    TextStyle style;
    style.fontSize = kSize;
    style.colour = {0.5f, 0.5f, 0.5f, 1.0f};
    const LaidOutText laid = layout_.Layout("a<color=red>b</color>c", {0, 0, 500, 100}, style);
    ASSERT_EQ(laid.quads.size(), 3u);
    EXPECT_EQ(laid.quads[0].colour, style.colour);
    EXPECT_EQ(laid.quads[1].colour, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(laid.quads[2].colour, style.colour);
    EXPECT_EQ(laid.quads[1].uv, Glyph('b').uv);
    EXPECT_EQ(laid.quads[1].page, Glyph('b').page);

    style.richText = false;
    // With tags off, each character is drawn: 1 + 11 + 1 + 8 + 1 = 22.
    EXPECT_EQ(layout_.Layout("a<color=red>b</color>c", {0, 0, 500, 100}, style).quads.size(), 22u);
}

TEST_F(TextLayoutTest, BrokenBytesDrawTheReplacementGlyph) {
    // FF is invalid alone and gives one replacement; E6 97 is a sequence cut short and gives one
    // for both bytes. The literal is split so that b is not read as another hex digit.
    const LaidOutText laid = Lay("a\xFF\xE6\x97" "b", {0, 0, 500, 100});
    ASSERT_EQ(laid.quads.size(), 4u);
    EXPECT_EQ(laid.quads[1].uv, Glyph(0xFFFD).uv);
    EXPECT_EQ(laid.quads[2].uv, Glyph(0xFFFD).uv);
}

}  // namespace
}  // namespace engine
