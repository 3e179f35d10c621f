// The result screen: the banners in coloured outlined lettering, the tap prompts, and the face of
// the next button; all of them in every language.
#include <algorithm>
#include <string>

#include <glm/common.hpp>

#include "SpriteBook.h"

namespace sprites {

// Fits the ink bounds rather than the em box, so the visible letters are what is centred. The
// smaller ratio wins: ink of 6 x 0.75 em in a 600 x 150 box gives min(100, 200) = 100 px per em.
// The text must have ink, as its width and height are divisors. Rims grown later fall outside the
// box, so callers leave room for them.
Shape Fitted(const OutlineFont& font, const std::string& text, glm::vec2 centre, glm::vec2 box) {
    const TextOutline o = font.Outline(text);
    const glm::vec2 ink = o.max - o.min;
    const float scale = std::min(box.x / ink.x, box.y / ink.y);
    const glm::vec2 mid = (o.min + o.max) * 0.5f;
    // The y term is added because the outline's y points up and the image's down; the baseline
    // lands below the centre.
    return o.Placed(scale, {centre.x - mid.x * scale, centre.y + mid.y * scale});
}

namespace {

constexpr float kBannerInk = 9.0f;  // px of dark rim round the banner letters

// Top to bottom from `top` to `bottom` colour across the height of a sprite.
Paint Gradient(glm::vec4 top, glm::vec4 bottom, float height) {
    // The gradient runs over the sprite's height, not the letters', so letters that start lower
    // down begin part of the way to the bottom colour.
    return [top, bottom, height](glm::vec2 p) { return glm::mix(top, bottom, std::clamp(p.y / height, 0.0f, 1.0f)); };
}

// Big lettering: a soft shadow, a thick dark rim, a white rim and a coloured gradient face.
void PaintBanner(Canvas& c, const Shape& text, glm::vec4 top, glm::vec4 bottom) {
    // The shadow is the text sampled 7 px higher, which moves it down, and it goes first so that
    // the rims cover it.
    c.Fill(Shape([text](glm::vec2 p) { return text(p - glm::vec2(0.0f, 7.0f)); }).Grown(kBannerInk).Softened(6.0f),
           glm::vec4(0.0f, 0.0f, 0.0f, 0.45f));
    c.Fill(text.Grown(kBannerInk), kInk);
    c.Fill(text.Grown(3.0f), kWhite);
    c.Fill(text, Gradient(top, bottom, static_cast<float>(c.Height())));
}

void AddBanner(std::vector<SpriteRecipe>& book, const OutlineFont& bold, const std::string& file, const std::string& text,
               glm::vec4 top, glm::vec4 bottom) {
    // The font is held by reference and outlined only when painted, so it must outlive the recipe;
    // text and colours are copied. The box leaves 20 px at the sides and 21 px above and below for
    // rim and shadow.
    book.push_back({file, 640, 192, [&bold, text, top, bottom](Canvas& c) {
                        PaintBanner(c, Fitted(bold, text, {320.0f, 96.0f}, {600.0f, 150.0f}), top, bottom);
                    },
                    kLetteringDensity});
}

void AddResultPrompt(std::vector<SpriteRecipe>& book, const OutlineFont& bold, const std::string& file, const std::string& text) {
    book.push_back({file, 512, 80, [&bold, text](Canvas& c) {
                        const Shape s = Fitted(bold, text, {256.0f, 40.0f}, {480.0f, 52.0f});
                        c.Fill(s.Grown(kInkWidth + 1.0f), kInk);
                        c.Fill(s, kWhite);
                    },
                    kLetteringDensity});
}

void AddButton(std::vector<SpriteRecipe>& book, const OutlineFont& bold, const std::string& file, const std::string& text,
               bool withTriangle, glm::vec4 face, glm::vec4 lip) {
    book.push_back({file, 360, 128, [&bold, text, withTriangle, face, lip](Canvas& c) {
                        // With the triangle the text keeps to x 40 to 250, clear of the triangle's
                        // start at 268. Without it the range is 40 to 320, centred on 180, the
                        // middle of the button.
                        const float textRight = withTriangle ? 250.0f : 320.0f;
                        Shape label = Fitted(bold, text, {(40.0f + textRight) * 0.5f, 60.0f}, {textRight - 40.0f, 48.0f});
                        if (withTriangle)
                            label = label | Shape::Polygon({{268.0f, 36.0f}, {312.0f, 60.0f}, {268.0f, 84.0f}}).Grown(-2.0f).Grown(4.0f);
                        PaintButtonFace(c, label, face, lip);
                    },
                    kLetteringDensity});
}

// A round plate for an icon button (the icon is its own image on top).
void RoundButton(Canvas& c) {
    c.Fill(Shape::Circle({64.0f, 64.0f}, 62.0f), kInk);
    // The lip reaches down to y 122 and the face only to 115, so 7 px of the darker blue show at
    // the bottom.
    c.Fill(Shape::Circle({64.0f, 66.0f}, 56.0f), glm::vec4(0.16f, 0.42f, 0.75f, 1.0f));
    c.Fill(Shape::Circle({64.0f, 61.0f}, 54.0f), glm::vec4(0.25f, 0.60f, 0.95f, 1.0f));
}

}  // namespace

void PaintButtonFace(Canvas& c, const Shape& label, glm::vec4 face, glm::vec4 lip) {
    const glm::vec2 size{static_cast<float>(c.Width()), static_cast<float>(c.Height())};
    // Half the plate's size, 4 px in from each edge: 176 x 60 on a 360 x 128 button.
    const glm::vec2 half = size * 0.5f - 4.0f;
    c.Fill(Shape::RoundedRect(size * 0.5f, half, 40.0f), kInk);
    c.Fill(Shape::RoundedRect(size * 0.5f + glm::vec2(0.0f, 2.0f), half - glm::vec2(5.0f, 7.0f), 35.0f), lip);
    // On a 128 px high button the lip ends at y 119 and the face at 109, leaving 10 px of lip
    // below. The face is centred on y 60, which is where the callers centre their labels.
    c.Fill(Shape::RoundedRect(size * 0.5f - glm::vec2(0.0f, 4.0f), half - glm::vec2(5.0f, 11.0f), 33.0f), face);
    // The light band goes on before the label so that it does not tint the letters.
    c.Fill(Shape::RoundedRect({size.x * 0.5f, size.y * 0.3f}, {half.x - 30.0f, 9.0f}, 9.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.3f));
    c.Fill(label.Grown(kInkWidth), kInk);
    c.Fill(label, kWhite);
}

void AddResultSprites(std::vector<SpriteRecipe>& book, const Fonts& fonts) {
    const glm::vec4 gold{1.0f, 0.93f, 0.35f, 1.0f}, orange{1.0f, 0.55f, 0.08f, 1.0f};
    const glm::vec4 green{0.30f, 0.82f, 0.35f, 1.0f}, greenLip{0.13f, 0.52f, 0.18f, 1.0f};
    const struct Banner {
        const Label& label;
        glm::vec4 top, bottom;
    } banners[] = {
        {labels::kFailed, {0.55f, 0.78f, 1.0f, 1.0f}, {0.20f, 0.35f, 0.85f, 1.0f}},
        {labels::kClear1, gold, orange},
        {labels::kClear2, gold, orange},
        {labels::kClear3, {1.0f, 0.75f, 0.95f, 1.0f}, {1.0f, 0.25f, 0.45f, 1.0f}},
    };
    const Label* prompts[] = {&labels::kTapToNext, &labels::kTapToRetry};
    const struct Face {
        const Label& label;
        bool withTriangle;
        glm::vec4 face, lip;
    } buttons[] = {{labels::kNext, true, green, greenLip}};
    for (size_t l = 0; l < kLanguages.size(); ++l) {
        // This is the caller's own font, not a part of Fonts, so the recipes may outlive the Fonts
        // object but not the font.
        const OutlineFont& font = fonts.For(kLanguages[l]);
        for (const Banner& b : banners) AddBanner(book, font, b.label.In(l).file, b.label.In(l).text, b.top, b.bottom);
        for (const Label* p : prompts) AddResultPrompt(book, font, p->In(l).file, p->In(l).text);
        for (const Face& f : buttons) AddButton(book, font, f.label.In(l).file, f.label.In(l).text, f.withTriangle, f.face, f.lip);
    }
    // Added once, outside the loop, as it carries no lettering.
    book.push_back({"button_round.png", 128, 128, RoundButton});
}

}  // namespace sprites
