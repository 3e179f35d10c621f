// The title's lettering (the game's name and the tap-to-start prompt, in every language), the menu
// icons and the stage button faces.
#include <algorithm>
#include <memory>

#include <glm/common.hpp>

#include "SpriteBook.h"

namespace sprites {

namespace {

// Lines of text centred one above the other at one scale, as large as fits the sprite.
struct Lettering {
    std::vector<TextOutline> lines;
    // Starts huge so that the first limit found in the constructor replaces it.
    float scale = 1e30f;  // px per em
    // The tallest line's ink height plus the gap, shared by every line so that they are evenly
    // spaced.
    float lineHeight = 0.0f;  // em
    float margin = 0.0f;  // px

    // Measures each line's ink once and keeps the outlines for Placed. The margin has to hold
    // whatever the painter grows round the letters, because the ink itself may reach right up to
    // it.
    Lettering(const OutlineFont& font, const std::vector<std::string>& texts, glm::vec2 size, float marginPx) : margin(marginPx) {
        for (const std::string& t : texts) {
            lines.push_back(font.Outline(t));
            lineHeight = std::max(lineHeight, lines.back().max.y - lines.back().min.y);
        }
        // The extra 8% is the gap between lines. A single line gets it too, so its ink never quite
        // fills the height.
        lineHeight *= 1.08f;
        // The widest line sets the limit for all of them, then the stacked height may lower it
        // further. For the two-line logo, 512 x 288 with a margin of 22, the ink has 468 px across
        // and 244 px down, so a line may take at most 122 px.
        for (const TextOutline& o : lines) scale = std::min(scale, (size.x - 2 * margin) / (o.max.x - o.min.x));
        scale = std::min(scale, (size.y - 2 * margin) / (lineHeight * static_cast<float>(lines.size())));
    }

    // Every line placed, centred across and the block centred down the sprite.
    Shape Placed(glm::vec2 size) const {
        const float block = lineHeight * scale * static_cast<float>(lines.size());
        // Shape has no default constructor, so the union begins as a null pointer and takes the
        // first line as it is. With no lines the dereference at the end would fail, so there must
        // be at least one.
        std::unique_ptr<Shape> all;
        for (size_t i = 0; i < lines.size(); ++i) {
            const TextOutline& o = lines[i];
            const float x = size.x * 0.5f - (o.min.x + o.max.x) * 0.5f * scale;
            // The middle of line i's slot. With a block of 244 px in 288 and two lines of 122 px,
            // the middles are at 22 + 61 = 83 and 22 + 183 = 205.
            const float middle = (size.y - block) * 0.5f + (static_cast<float>(i) + 0.5f) * lineHeight * scale;
            // The outline has y up and the image y down, so the baseline goes below the middle by
            // the height of the ink's centre: ink from 0 to 0.7 em at 100 px per em puts it 35 px
            // lower.
            const float baseline = middle + (o.min.y + o.max.y) * 0.5f * scale;
            Shape s = o.Placed(scale, {x, baseline});
            all = all ? std::make_unique<Shape>(*all | s) : std::make_unique<Shape>(s);
        }
        return *all;
    }
};

// The game's name: a warm gradient in a thick dark rim over a soft shadow.
void AddLogo(std::vector<SpriteRecipe>& book, const OutlineFont& font, const std::vector<std::string>& lines, const char* file) {
    const glm::ivec2 size{512, 288};
    // Outlined and fitted now, so painting later needs no font. The shared pointer lets copies of
    // the recipe's function share one set of outlines. The canvas size given to Placed must match
    // the size fitted here.
    auto lettering = std::make_shared<Lettering>(font, lines, glm::vec2(size), 22.0f);
    book.push_back({file, size.x, size.y, [lettering](Canvas& c) {
                        const Shape text = lettering->Placed({c.Width(), c.Height()});
                        // Moving a shape means sampling it at the point shifted back: the shadow
                        // at (104, 109) reads the text at (100, 100), so it falls right and down.
                        const Shape shadow([text](glm::vec2 p) { return text(p - glm::vec2(4.0f, 9.0f)); });
                        // Painted back to front, since each fill covers the one before. The dark
                        // rim reaches 10 px out and the white one 4 px, which leaves 6 px of dark
                        // showing.
                        c.Fill(shadow.Grown(10.0f).Softened(5.0f), glm::vec4(0.05f, 0.08f, 0.2f, 0.45f));
                        c.Fill(text.Grown(10.0f), kInk);
                        c.Fill(text.Grown(4.0f), kWhite);
                        const float h = static_cast<float>(c.Height());
                        c.Fill(text, [h](glm::vec2 p) {
                            const float t = std::clamp(p.y / h, 0.0f, 1.0f);
                            return glm::mix(glm::vec4(1.0f, 0.86f, 0.25f, 1.0f), glm::vec4(0.98f, 0.42f, 0.16f, 1.0f), t);
                        });
                    },
                    kLetteringDensity});
}

void Lock(Canvas& c) {
    // The subtracted rectangle starts at y 48 and cuts off the bottom of the ring. The body starts
    // at y 40, so the cut ends of the shackle are hidden in it.
    const Shape shackle = Shape::RoundedRect({48.0f, 34.0f}, {17.0f, 20.0f}, 17.0f).Stroke(9.0f) -
                          Shape::RoundedRect({48.0f, 62.0f}, {30.0f, 14.0f}, 0.0f);
    const Shape body = Shape::RoundedRect({48.0f, 62.0f}, {28.0f, 22.0f}, 7.0f);
    const Shape keyhole = Shape::Circle({48.0f, 57.0f}, 6.0f) | Shape::RoundedRect({48.0f, 67.0f}, {3.0f, 9.0f}, 2.0f);
    c.Fill((shackle | body).Grown(kInkWidth), kInk);
    c.Fill(shackle | body, glm::vec4(1.0f, 0.8f, 0.2f, 1.0f));
    c.Fill(keyhole, kInk);
}

// Four tiles of a stage grid.
void Stages(Canvas& c) {
    // Tiles 30 px wide at centres 36 px apart leave gaps of 6 px, and the grid spans 15 to 81,
    // centred in 96.
    Shape s = Shape::RoundedRect({30.0f, 30.0f}, {15.0f, 15.0f}, 5.0f);
    for (glm::vec2 at : {glm::vec2(66.0f, 30.0f), glm::vec2(30.0f, 66.0f), glm::vec2(66.0f, 66.0f)})
        s = s | Shape::RoundedRect(at, {15.0f, 15.0f}, 5.0f);
    c.Fill(s, kWhite);
}

// A T-shirt.
void Shirt(Canvas& c) {
    // Shrinking by 2 and growing by 3 leaves the edges about 1 px further out than the points
    // given.
    const Shape body = Shape::Polygon({{30, 22}, {40, 18}, {56, 18}, {66, 22}, {86, 38}, {76, 52}, {68, 46}, {68, 80}, {28, 80},
                                       {28, 46}, {20, 52}, {10, 38}})
                           .Grown(-2.0f)
                           .Grown(3.0f);
    const Shape collar = Shape::Circle({48.0f, 16.0f}, 10.0f);
    c.Fill(body - collar, kWhite);
}

// A cog with eight teeth.
void Gear(Canvas& c) {
    const glm::vec2 centre{48.0f, 48.0f};
    Shape teeth = Shape::Star(centre, 38.0f, 30.0f, 8, 3.0f);
    // The disc keeps the wheel solid out to the star's inner radius, so only the tips stand out as
    // teeth.
    Shape wheel = teeth | Shape::Circle(centre, 30.0f);
    c.Fill(wheel - Shape::Circle(centre, 12.0f), kWhite);
}

// A cross for closing a menu.
void Close(Canvas& c) {
    const Shape cross = Shape::Capsule({26.0f, 26.0f}, {70.0f, 70.0f}, 8.0f) | Shape::Capsule({70.0f, 26.0f}, {26.0f, 70.0f}, 8.0f);
    c.Fill(cross, kWhite);
}

// A shield with a tick: the privacy policy.
void Shield(Canvas& c) {
    const Shape shield = Shape::Polygon({{48, 10}, {80, 22}, {76, 56}, {48, 86}, {20, 56}, {16, 22}}).Grown(-2.0f).Grown(3.0f);
    // The two strokes share the end point (45, 59), where their round ends form the joint.
    const Shape tick = Shape::Capsule({34.0f, 48.0f}, {45.0f, 59.0f}, 5.0f) | Shape::Capsule({45.0f, 59.0f}, {63.0f, 36.0f}, 5.0f);
    c.Fill(shield - tick, kWhite);
}

// A stage button's face: a rounded tile of one colour with a lighter top and a darker rim.
void AddStageFace(std::vector<SpriteRecipe>& book, const char* file, glm::vec3 colour) {
    // The colour is captured by value because the recipe is painted after this function has
    // returned.
    book.push_back({file, 128, 128, [colour](Canvas& c) {
                        const Shape tile = Shape::RoundedRect({64.0f, 64.0f}, {60.0f, 60.0f}, 22.0f);
                        c.Fill(tile, glm::vec4(colour * 0.72f, 1.0f));
                        c.Fill(tile.Grown(-6.0f), [colour](glm::vec2 p) {
                            const float t = std::clamp(p.y / 128.0f, 0.0f, 1.0f);
                            // The top is mixed 35% towards white and fades to the plain colour at
                            // the bottom: a channel of 0.25 starts at 0.5125, while the rim has it
                            // at 0.18.
                            return glm::vec4(glm::mix(glm::mix(colour, glm::vec3(1.0f), 0.35f), colour, t), 1.0f);
                        });
                    }});
}

}  // namespace

// The text is outlined here rather than when painted, and is not split at newlines. The margin of
// 8 px holds the rim of kInkWidth + 1 = 5 px.
void AddPrompt(std::vector<SpriteRecipe>& book, const OutlineFont& font, const std::string& text, const char* file,
               glm::ivec2 size) {
    auto lettering = std::make_shared<Lettering>(font, std::vector<std::string>{text}, glm::vec2(size), 8.0f);
    book.push_back({file, size.x, size.y, [lettering](Canvas& c) {
                        const Shape s = lettering->Placed({c.Width(), c.Height()});
                        c.Fill(s.Grown(kInkWidth + 1.0f), kInk);
                        c.Fill(s, kWhite);
                    },
                    kLetteringDensity});
}

void AddMenuSprites(std::vector<SpriteRecipe>& book, const Fonts& fonts) {
    // One index serves both the face and the label column, which is why the columns must keep the
    // order of kLanguages.
    for (size_t l = 0; l < kLanguages.size(); ++l) {
        const OutlineFont& font = fonts.For(kLanguages[l]);
        AddLogo(book, font, Lines(labels::kLogo.In(l).text), labels::kLogo.In(l).file);
        AddPrompt(book, font, labels::kTapToStart.In(l).text, labels::kTapToStart.In(l).file);
    }
    book.push_back({"icon_lock.png", 96, 96, Lock});
    book.push_back({"icon_stages.png", 96, 96, Stages});
    book.push_back({"icon_skins.png", 96, 96, Shirt});
    book.push_back({"icon_options.png", 96, 96, Gear});
    book.push_back({"icon_close.png", 96, 96, Close});
    book.push_back({"icon_privacy.png", 96, 96, Shield});
    AddStageFace(book, "stage_face_0.png", {0.25f, 0.62f, 0.95f});
    AddStageFace(book, "stage_face_1.png", {0.36f, 0.78f, 0.42f});
    AddStageFace(book, "stage_face_2.png", {0.98f, 0.66f, 0.18f});
    AddStageFace(book, "stage_face_3.png", {0.93f, 0.36f, 0.45f});
    AddStageFace(book, "stage_face_4.png", {0.62f, 0.45f, 0.92f});
    AddStageFace(book, "stage_face_5.png", {0.12f, 0.66f, 0.64f});
}

}  // namespace sprites
