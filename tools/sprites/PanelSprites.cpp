// Backdrop tile and UI plates: the wall tile, panel, button and circle.
#include <algorithm>

#include <glm/geometric.hpp>

#include "SpriteBook.h"

namespace sprites {

namespace {

// A grey that shades the tile's rim as if lit from the top left and darkens towards the bottom.
Paint Bevel(const Shape& tile, float base, float rim) {
    // The lambda takes its own copy of the shape, so the paint stays usable after the caller's
    // tile is gone.
    return [tile, base, rim](glm::vec2 p) {
        const float e = 0.5f;
        // Central differences over one pixel give the slope of the distance, which rises outwards,
        // so the vector points towards the nearest edge.
        const glm::vec2 outward{tile(p + glm::vec2(e, 0)) - tile(p - glm::vec2(e, 0)),
                                tile(p + glm::vec2(0, e)) - tile(p - glm::vec2(0, e))};
        const float len = glm::length(outward);
        // At the exact centre of the tile the differences cancel to zero; the guard avoids
        // dividing by it and leaves the point without rim light.
        const glm::vec2 normal = len > 0.0f ? outward / len : glm::vec2(0.0f);
        const float depth = -tile(p);                            // px inside the edge
        // Runs from 1 on the outline to 0 at rim px inside. With rim 9, a point 4.5 px deep gets
        // 0.5, which the square below cuts to 0.25.
        const float edge = std::clamp(1.0f - depth / rim, 0.0f, 1.0f);
        // With y down, (-1, -1) points up and left: lit is 1 on an edge facing that way and -1 on
        // the opposite one.
        const float lit = glm::dot(normal, glm::normalize(glm::vec2(-1.0f, -1.0f)));
        const float grey = base + edge * edge * 0.12f * lit + (0.5f - p.y / 128.0f) * 0.05f;
        return glm::vec4(glm::vec3(grey), 1.0f);
    };
}

void WallTile(Canvas& c) {
    const glm::vec2 centre{64.0f, 64.0f};
    c.Fill(Shape::RoundedRect(centre, {64.0f, 64.0f}, 0.0f), glm::vec4(glm::vec3(0.64f), 1.0f));
    const Shape tile = Shape::RoundedRect(centre, {59.0f, 59.0f}, 14.0f);
    const Shape shadow = Shape::RoundedRect(centre + glm::vec2(1.5f, 2.5f), {59.0f, 59.0f}, 14.0f);
    // Grow before softening: Softened rescales the distance, so a later Grown(1) would move the
    // edge by 4 px.
    c.Fill(shadow.Grown(1.0f).Softened(4.0f), glm::vec4(glm::vec3(0.45f), 0.8f));
    c.Fill(tile, Bevel(tile, 0.86f, 9.0f));
}

// Half a side of 63 in a 128 px sprite leaves one clear pixel at each border.
void Panel(Canvas& c) { c.Fill(Shape::RoundedRect({64.0f, 64.0f}, {63.0f, 63.0f}, 24.0f), kWhite); }

void Button(Canvas& c) {
    const glm::vec2 centre{128.0f, 48.0f};
    const glm::vec2 half{127.0f, 47.0f};
    const float radius = 30.0f;
    c.Fill(Shape::RoundedRect(centre, half, radius), glm::vec4(glm::vec3(0.80f), 1.0f));
    // Taking 4 off both the half size and the radius keeps the corner centres in place, so the
    // grey border is 4 px wide round the corners too.
    c.Fill(Shape::RoundedRect(centre, half - 4.0f, radius - 4.0f), kWhite);
}

void Circle(Canvas& c) { c.Fill(Shape::Circle({64.0f, 64.0f}, 63.0f), kWhite); }

}  // namespace

void AddPanelSprites(std::vector<SpriteRecipe>& book) {
    book.push_back({"wall_tile.png", 128, 128, WallTile});
    book.push_back({"panel.png", 128, 128, Panel});
    book.push_back({"button.png", 256, 96, Button});
    book.push_back({"circle.png", 128, 128, Circle});
}

}  // namespace sprites
