// Lays out UTF-8 rich text in a box: lines, word wrap, kerning, alignment, colour tags -> atlas quads.
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/text/RichText.h"
#include "platform/text/Utf8.h"

namespace engine {

namespace {

// One character ready to place.
struct Placed {
    // A tab is stored as a space, and control characters other than '\n' never get this far.
    char32_t codePoint;
    glm::vec4 colour;
    // Points into the atlas's own records, which stay in place while more glyphs are added.
    const AtlasGlyph* glyph;  // null for '\n'
    // Left out when the character comes first on its line.
    float kerning;            // px to the character before, when both come from one face
};

struct Line {
    size_t begin;  // first character
    // Equal to begin for an empty line.
    size_t end;    // one past the last, trailing spaces dropped
    float width;   // px
};

// The ideographic space counts as well. A no-break space does not, so it neither offers a break
// nor is trimmed.
bool IsSpace(char32_t c) { return c == U' ' || c == 0x3000; }

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, kana, CJK punctuation, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // Hangul
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full- and half-width forms
           (c >= 0x20000 && c <= 0x3FFFF);
}

bool NoBreakBefore(char32_t c) {
    static constexpr std::u32string_view closers =
        U")]}.,!?:;、。，．・：；？！ー」』）】〕〉》ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々〜…";
    return closers.find(c) != std::u32string_view::npos;
}

bool NoBreakAfter(char32_t c) {
    static constexpr std::u32string_view openers = U"([{「『（【〔〈《";
    return openers.find(c) != std::u32string_view::npos;
}

// Where a line may break without a space: next to a CJK character, bar closing and opening marks.
bool CanBreakBetween(char32_t before, char32_t after) {
    // One CJK side is enough: a line may break between 日 and 本 or between 日 and a Latin letter,
    // but not before 。 or after 「.
    return (IsCjk(before) || IsCjk(after)) && !NoBreakBefore(after) && !NoBreakAfter(before);
}

// The range must not include a '\n', whose glyph is null.
float LineWidth(const std::vector<Placed>& placed, size_t begin, size_t end) {
    float width = 0.0f;
    for (size_t i = begin; i < end; ++i) width += (i > begin ? placed[i].kerning : 0.0f) + placed[i].glyph->advance;
    return width;
}

size_t TrimSpaces(const std::vector<Placed>& placed, size_t begin, size_t end) {
    while (end > begin && IsSpace(placed[end - 1].codePoint)) --end;
    return end;
}

std::vector<Placed> Measure(const Font& font, GlyphAtlas& atlas, const std::vector<RichChar>& chars, int pixelSize) {
    std::vector<Placed> placed;
    placed.reserve(chars.size());
    // A null font equals no resolved font, so the first character, and the first after a '\n',
    // gets no kerning and the null is never followed.
    GlyphRef previous{};
    for (const RichChar& c : chars) {
        if (c.codePoint == U'\n') {
            placed.push_back({c.codePoint, c.colour, nullptr, 0.0f});
            previous = {};
            continue;
        }
        // This drops '\r', so "\r\n" makes one line break.
        if (c.codePoint < 0x20 && c.codePoint != U'\t') continue;
        const char32_t shown = c.codePoint == U'\t' ? U' ' : c.codePoint;
        const GlyphRef ref = font.Resolve(shown);
        // Glyph indices belong to their face, so a pair is kerned only when both characters came
        // from the same one.
        const float kerning =
            previous.font == ref.font ? ref.font->Kerning(previous.index, ref.index, pixelSize) : 0.0f;
        placed.push_back({shown, c.colour, &atlas.Glyph(*ref.font, ref.index, pixelSize), kerning});
        previous = ref;
    }
    return placed;
}

// Greedy breaking: at '\n', and before the character that would pass maxWidth, going back to
// the last space or CJK break; a word longer than the line is cut where it overflows.
std::vector<Line> BreakLines(const std::vector<Placed>& placed, float maxWidth, bool wrap) {
    std::vector<Line> lines;
    // Empty text has no lines, while a lone "\n" gives two empty ones.
    if (placed.empty()) return lines;
    const size_t n = placed.size();
    size_t begin = 0;
    while (true) {
        // breakEnd is where the line would stop and breakNext where the next would start; they
        // differ by the space between them.
        size_t breakEnd = n;  // n: no break seen yet
        size_t breakNext = n;
        float x = 0.0f;
        size_t i = begin;
        bool wrapped = false;
        for (; i < n && placed[i].glyph; ++i) {
            const Placed& p = placed[i];
            const float advance = (i > begin ? p.kerning : 0.0f) + p.glyph->advance;
            // Noted before the overflow test, so a CJK character that does not fit can itself move
            // to the next line.
            if (i > begin && !IsSpace(p.codePoint) && CanBreakBetween(placed[i - 1].codePoint, p.codePoint)) {
                breakEnd = i;
                breakNext = i;
            }
            // Requiring i > begin puts at least one character on each wrapped line, so the loop
            // moves on even when maxWidth is 0. Spaces never cause a wrap, and the 0.01 absorbs
            // float rounding.
            if (wrap && i > begin && !IsSpace(p.codePoint) && x + advance > maxWidth + 0.01f) {
                // With "ab cd", 10 px a character and maxWidth 40, the d would reach 50. The space
                // at 2 was the last break, so the line is 0 to 2, 20 px wide, and the next starts
                // at 3.
                const size_t end = breakEnd < n ? breakEnd : i;
                const size_t trimmed = TrimSpaces(placed, begin, end);
                // Measured afresh, since x also counts trimmed spaces and whatever moves to the
                // next line.
                lines.push_back({begin, trimmed, LineWidth(placed, begin, trimmed)});
                // The skip below stops at the overflowing character at the latest, as that is not
                // a space. Spaces after a '\n' are not skipped and stay as indentation.
                begin = breakEnd < n ? breakNext : i;
                while (begin < n && placed[begin].glyph && IsSpace(placed[begin].codePoint)) ++begin;
                wrapped = true;
                break;
            }
            // Of several spaces in a row the last one wins; TrimSpaces then takes the earlier ones
            // off the line's end.
            if (i > begin && IsSpace(p.codePoint)) {
                breakEnd = i;
                breakNext = i + 1;
            }
            x += advance;
        }
        if (wrapped) continue;
        const size_t trimmed = TrimSpaces(placed, begin, i);
        lines.push_back({begin, trimmed, LineWidth(placed, begin, trimmed)});
        if (i >= n) break;
        // When the text ends in '\n', begin is now n and the next pass adds a final empty line.
        begin = i + 1;  // past the '\n'
    }
    return lines;
}

}  // namespace

TextLayout::TextLayout(const Font& font, GlyphAtlas& atlas) : font_(font), atlas_(atlas) {}

// Decodes the text, gives each character a colour, measures it through the atlas, breaks lines and
// then places quads. Asking for glyphs may draw new ones, so atlas pages can be dirty afterwards
// and need uploading before the quads are drawn. The box guides wrapping and alignment but does
// not clip: text that is too tall runs past it.
LaidOutText TextLayout::Layout(std::string_view utf8, const TextBox& box, const TextStyle& style) const {
    LaidOutText out;
    const std::u32string text = Utf8::Decode(utf8);
    std::vector<RichChar> chars;
    if (style.richText) {
        chars = RichText::Parse(text, style.colour);
    } else {
        chars.reserve(text.size());
        for (char32_t c : text) chars.push_back({c, style.colour});
    }
    const int pixelSize = std::max(style.fontSize, 1);
    const std::vector<Placed> placed = Measure(font_, atlas_, chars, pixelSize);
    const std::vector<Line> lines = BreakLines(placed, box.width, style.wrap);
    if (lines.empty()) return out;

    const LineMetrics metrics = font_.Metrics(pixelSize);
    const float lineHeight = metrics.lineHeight * style.lineSpacing;
    // The descender is negative, so subtracting it adds its depth. Ascender 15, descender -4, line
    // height 20 and three lines give 19 + 40 = 59.
    const float blockHeight = metrics.ascender - metrics.descender + lineHeight * static_cast<float>(lines.size() - 1);
    out.lineCount = static_cast<int>(lines.size());
    out.size.y = blockHeight;

    // This relies on the alignments being numbered row by row from upper left: 5 gives row 1 and
    // column 2, middle right.
    const int row = static_cast<int>(style.alignment) / 3;     // 0 upper, 1 middle, 2 lower
    const int column = static_cast<int>(style.alignment) % 3;  // 0 left, 1 centre, 2 right
    const float top = box.y + box.height;
    // Here y grows upward and blockTop is the block's upper edge. Centred in a box at 0 of height
    // 100, a block of 59 has its top at 79.5, leaving 20.5 on either side.
    const float blockTop = row == 0 ? top : row == 1 ? box.y + (box.height + blockHeight) * 0.5f : box.y + blockHeight;

    for (size_t k = 0; k < lines.size(); ++k) {
        const Line& line = lines[k];
        out.size.x = std::max(out.size.x, line.width);
        // Negative when the line is wider than the box: a centred line then sticks out equally on
        // both sides, a right-aligned one on the left.
        const float slack = box.width - line.width;
        const float lineX = std::round(box.x + (column == 0 ? 0.0f : column == 1 ? slack * 0.5f : slack));
        // Line start and baseline are put on whole units, which keeps glyph bitmaps sharp when one
        // unit is a pixel.
        const float baseline = std::round(blockTop - metrics.ascender - lineHeight * static_cast<float>(k));
        // The pen keeps its fractions and only each quad's x is rounded, so rounding errors do not
        // add up along the line.
        float pen = 0.0f;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Placed& p = placed[i];
            pen += i > line.begin ? p.kerning : 0.0f;
            const AtlasGlyph& g = *p.glyph;
            // Blanks such as the space make no quad but still move the pen.
            if (g.size.x > 0.0f) {
                const float x0 = std::round(lineX + pen + g.bearing.x);
                const float y1 = baseline + g.bearing.y;
                // The rectangle runs left, bottom, right, top, while the first v belongs to the
                // bitmap's top row, so v grows as y falls.
                out.quads.push_back({{x0, y1 - g.size.y, x0 + g.size.x, y1}, g.uv, p.colour, g.page});
            }
            pen += g.advance;
        }
    }
    return out;
}

}  // namespace engine
