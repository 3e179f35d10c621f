// Outlined white text: the digits, the slash, and the HUD's STAGE and JUMP labels in every language.
#include <algorithm>
#include <memory>
#include <utility>

#include "SpriteBook.h"

namespace sprites {

namespace {

constexpr float kMargin = kInkWidth + 2.0f;  // px kept clear round the ink

// Outlines that share one scale and one baseline, so they line up side by side. The first
// `anchors` outlines are centred down the sprite; the scale is the largest at which all fit.
struct TextGroup {
    std::vector<TextOutline> outlines;
    float scale = 1e30f;  // px per em
    float middle = 0.0f;  // em above the baseline that lands on the sprite's middle

    TextGroup(const OutlineFont& font, const std::vector<std::string>& texts, size_t anchors, glm::vec2 size) {
        float top = -1e30f;
        float bottom = 1e30f;
        for (size_t i = 0; i < texts.size(); ++i) {
            outlines.push_back(font.Outline(texts[i]));
            if (i >= anchors) continue;
            top = std::max(top, outlines.back().max.y);
            bottom = std::min(bottom, outlines.back().min.y);
        }
        middle = (top + bottom) * 0.5f;
        for (const TextOutline& o : outlines) {
            const float reach = std::max(o.max.y - middle, middle - o.min.y);  // em from the middle
            scale = std::min({scale, (size.x - 2 * kMargin) / (o.max.x - o.min.x), (size.y * 0.5f - kMargin) / reach});
        }
    }

    // Outline i centred across the sprite, on the group's baseline.
    Shape Placed(size_t i, glm::vec2 size) const {
        const TextOutline& o = outlines[i];
        const float x = size.x * 0.5f - (o.min.x + o.max.x) * 0.5f * scale;
        return o.Placed(scale, {x, size.y * 0.5f + middle * scale});
    }
};

void PaintInked(Canvas& c, const Shape& s) {
    c.Fill(s.Grown(kInkWidth), kInk);
    c.Fill(s, kWhite);
}

void AddGroup(std::vector<SpriteRecipe>& book, const OutlineFont& bold, const std::vector<std::string>& texts,
              size_t anchors, const std::vector<std::string>& files, glm::ivec2 size) {
    auto group = std::make_shared<TextGroup>(bold, texts, anchors, glm::vec2(size));
    for (size_t i = 0; i < texts.size(); ++i) {
        book.push_back({files[i], size.x, size.y,
                        [group, i](Canvas& c) { PaintInked(c, group->Placed(i, {c.Width(), c.Height()})); }, kLetteringDensity});
    }
}

}  // namespace

void AddTextSprites(std::vector<SpriteRecipe>& book, const Fonts& fonts) {
    const OutlineFont& bold = fonts.bold;
    std::vector<std::string> glyphs;
    std::vector<std::string> files;
    for (int d = 0; d <= 9; ++d) {
        glyphs.push_back(std::to_string(d));
        files.push_back("digit_" + std::to_string(d) + ".png");
    }
    glyphs.push_back("/");
    files.push_back("slash.png");
    AddGroup(book, bold, glyphs, 10, files, {64, 96});  // the digits centred, the slash on their baseline
    // Latin labels are lettered as the digits beside them; other scripts as the prompts.
    for (const auto& [label, size] : {std::pair{&labels::kStage, glm::ivec2{256, 80}}, std::pair{&labels::kJump, glm::ivec2{192, 64}}}) {
        for (size_t l = 0; l < kLanguages.size(); ++l) {
            const Label::Written& w = label->In(l);
            if (kLanguages[l].latin) AddGroup(book, bold, {w.text}, 1, {w.file}, size);
            else AddPrompt(book, fonts.For(kLanguages[l]), w.text, w.file, size);
        }
    }
}

}  // namespace sprites
