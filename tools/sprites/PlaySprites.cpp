// What the player meets in play besides the HUD's digits and labels: the continue button of the
// failed view, marked as a video ad by a small screen with a play sign; in every language.
#include <string>

#include "SpriteBook.h"

namespace sprites {

namespace {

// A video screen with a play sign cut out of it, left of centre on a 360 x 128 button.
Shape VideoMark() {
    const glm::vec2 centre{74.0f, 60.0f};
    const Shape screen = Shape::RoundedRect(centre, {32.0f, 24.0f}, 9.0f);
    const Shape play = Shape::Polygon({centre + glm::vec2(-9.0f, -13.0f), centre + glm::vec2(14.0f, 0.0f), centre + glm::vec2(-9.0f, 13.0f)});
    return screen - play.Grown(2.0f);
}

}  // namespace

void AddPlaySprites(std::vector<SpriteRecipe>& book, const Fonts& fonts) {
    const glm::vec4 amber{1.0f, 0.62f, 0.15f, 1.0f}, amberLip{0.75f, 0.35f, 0.05f, 1.0f};
    for (size_t l = 0; l < kLanguages.size(); ++l)
        book.push_back({labels::kContinueAd.In(l).file, 360, 128,
                        [&font = fonts.For(kLanguages[l]), text = std::string(labels::kContinueAd.In(l).text), amber, amberLip](Canvas& c) {
                            const Shape label = VideoMark() | Fitted(font, text, {222.0f, 60.0f}, {200.0f, 44.0f});
                            PaintButtonFace(c, label, amber, amberLip);
                        },
                        kLetteringDensity});
}

}  // namespace sprites
