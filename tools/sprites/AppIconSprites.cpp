// The web app's home-screen icons: a star on the title's sky, in a rounded square.
#include <algorithm>

#include <glm/common.hpp>

#include "SpriteBook.h"

namespace sprites {

namespace {

void AppIcon(Canvas& c, float size) {
    const glm::vec2 centre{size / 2.0f};
    // The square stops 2 px short of each side. Its corner radius scales with the icon: 42.24 px
    // at 192.
    c.Fill(Shape::RoundedRect(centre, glm::vec2(size / 2.0f - 2.0f), 0.22f * size), [size](glm::vec2 p) {
        const float t = std::clamp(p.y / size, 0.0f, 1.0f);
        return glm::mix(glm::vec4(0.42f, 0.70f, 0.96f, 1.0f), glm::vec4(0.66f, 0.84f, 0.98f, 1.0f), t);
    });
    const Shape star = Shape::Star(centre + glm::vec2(0.0f, 0.03f * size), 0.34f * size, 0.17f * size, 5, 0.04f * size);
    // Painted before the star, so only the rim grown past its edge stays visible: 5.76 px at 192.
    c.Fill(star.Grown(0.03f * size), kInk);
    c.Fill(star, [size](glm::vec2 p) {
        // The gradient runs from 0.2 to 0.8 of the height, 38.4 to 153.6 px at 192, and is flat
        // beyond.
        const float t = std::clamp((p.y - 0.2f * size) / (0.6f * size), 0.0f, 1.0f);
        return glm::mix(glm::vec4(1.0f, 0.92f, 0.42f, 1.0f), glm::vec4(1.0f, 0.76f, 0.10f, 1.0f), t);
    });
}

}  // namespace

void AddAppIconSprites(std::vector<SpriteRecipe>& book) {
    for (int size : {192, 512})
        book.push_back({"app_icon_" + std::to_string(size) + ".png", size, size, [size](Canvas& c) { AppIcon(c, static_cast<float>(size)); }});
}

}  // namespace sprites
