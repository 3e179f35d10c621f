// The skin shop's marks: the frame round the skin being worn and the tick on its badge.
#include "SpriteBook.h"

namespace sprites {

namespace {

// A rounded ring, drawn nine-sliced round a button (white, tinted in the scene).
void WornFrame(Canvas& c) { c.Fill(Shape::RoundedRect({48.0f, 48.0f}, {42.0f, 42.0f}, 20.0f).Stroke(8.0f), kWhite); }

void Check(Canvas& c) {
    const Shape tick = Shape::Capsule({22.0f, 50.0f}, {40.0f, 68.0f}, 9.0f) | Shape::Capsule({40.0f, 68.0f}, {74.0f, 30.0f}, 9.0f);
    c.Fill(tick, kWhite);
}

}  // namespace

void AddShopSprites(std::vector<SpriteRecipe>& book) {
    book.push_back({"frame_worn.png", 96, 96, WornFrame});
    book.push_back({"icon_check.png", 96, 96, Check});
}

}  // namespace sprites
