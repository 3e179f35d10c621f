// Stars, view icons, retry, home, the arrow and the pointing hand.
#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "SpriteBook.h"

namespace sprites {

namespace {

constexpr float kPi = 3.14159265358979f;

glm::vec2 OnCircle(glm::vec2 centre, float radius, float degrees) {
    const float a = degrees * kPi / 180.0f;
    return centre + radius * glm::vec2(std::cos(a), std::sin(a));
}

// The stars share one outline so the empty one sits exactly under the full one.
Shape StarShape() { return Shape::Star({64.0f, 69.0f}, 56.0f, 29.0f, 5, 7.0f); }

void StarFull(Canvas& c) {
    const Shape star = StarShape();
    c.Fill(star.Grown(2.0f), glm::vec4(0.80f, 0.47f, 0.02f, 1.0f));
    c.Fill(star.Grown(-3.0f), [](glm::vec2 p) {
        const float t = std::clamp((p.y - 14.0f) / 100.0f, 0.0f, 1.0f);
        return glm::mix(glm::vec4(1.0f, 0.92f, 0.42f, 1.0f), glm::vec4(1.0f, 0.76f, 0.10f, 1.0f), t);
    });
}

void StarEmpty(Canvas& c) {
    const Shape star = StarShape();
    c.Fill(star.Grown(-3.0f), glm::vec4(glm::vec3(0.35f), 0.45f));
    c.Fill(star.Grown(-0.5f).Stroke(5.0f), glm::vec4(glm::vec3(0.62f), 1.0f));
}

// Four corner brackets of a camera frame.
Shape FrameCorners() {
    const float lo = 10.0f, hi = 86.0f, arm = 20.0f, r = 3.5f;
    Shape s = Shape::Capsule({lo, lo}, {lo + arm, lo}, r) | Shape::Capsule({lo, lo}, {lo, lo + arm}, r);
    s = s | Shape::Capsule({hi, lo}, {hi - arm, lo}, r) | Shape::Capsule({hi, lo}, {hi, lo + arm}, r);
    s = s | Shape::Capsule({lo, hi}, {lo + arm, hi}, r) | Shape::Capsule({lo, hi}, {lo, hi - arm}, r);
    return s | Shape::Capsule({hi, hi}, {hi - arm, hi}, r) | Shape::Capsule({hi, hi}, {hi, hi - arm}, r);
}

void ViewPlay(Canvas& c) {
    const Shape person = Shape::Circle({48.0f, 36.0f}, 10.0f) |
                         (Shape::RoundedRect({48.0f, 66.0f}, {18.0f, 14.0f}, 12.0f) -
                          Shape::RoundedRect({48.0f, 92.0f}, {30.0f, 12.0f}, 0.0f));
    c.Fill(FrameCorners() | person, kWhite);
}

// A small stage in the frame: ground, a block, a ledge and the doll.
void ViewStage(Canvas& c) {
    const Shape scene = Shape::RoundedRect({48.0f, 70.0f}, {28.0f, 3.5f}, 2.0f) |
                        Shape::RoundedRect({64.0f, 56.0f}, {9.0f, 9.0f}, 2.5f) |
                        Shape::RoundedRect({39.0f, 35.0f}, {12.0f, 3.0f}, 2.0f) |
                        Shape::Circle({30.0f, 48.0f}, 5.0f) |
                        Shape::RoundedRect({30.0f, 60.0f}, {6.0f, 5.5f}, 4.0f);
    c.Fill(FrameCorners() | scene, kWhite);
}

// A clockwise ring, open at the top right, its head at the top pointing into the gap.
void Retry(Canvas& c) {
    const glm::vec2 centre{48.0f, 50.0f};
    const float radius = 28.0f;
    const Shape ring = Shape::Circle(centre, radius).Stroke(10.0f);
    const Shape gap = Shape::Polygon({centre, OnCircle(centre, 80.0f, -90.0f), OnCircle(centre, 80.0f, -40.0f)});
    const glm::vec2 top = centre - glm::vec2(0.0f, radius);
    const Shape head =
        Shape::Polygon({top + glm::vec2(-1.0f, -14.0f), top + glm::vec2(17.0f, 0.0f), top + glm::vec2(-1.0f, 14.0f)})
            .Grown(-1.0f)
            .Grown(2.0f);
    c.Fill((ring - gap) | head, kWhite);
}

void Home(Canvas& c) {
    const Shape roof = Shape::Polygon({{48.0f, 14.0f}, {84.0f, 46.0f}, {12.0f, 46.0f}}).Grown(-2.0f).Grown(3.0f);
    const Shape chimney = Shape::RoundedRect({70.0f, 26.0f}, {5.0f, 10.0f}, 2.0f);
    const Shape body = Shape::RoundedRect({48.0f, 62.0f}, {25.0f, 22.0f}, 4.0f);
    const Shape door = Shape::RoundedRect({48.0f, 74.0f}, {7.0f, 12.0f}, 3.0f);
    c.Fill((roof | chimney | body) - door, kWhite);
}

void Arrow(Canvas& c) {
    const Shape shaft = Shape::RoundedRect({98.0f, 32.0f}, {90.0f, 11.0f}, 6.0f);
    const Shape head = Shape::Polygon({{176.0f, 5.0f}, {250.0f, 32.0f}, {176.0f, 59.0f}}).Grown(-3.0f).Grown(3.0f);
    c.Fill(shaft | head, kWhite);
}

// A hand pointing up, the fingertip at about (52, 9).
void Hand(Canvas& c) {
    const Shape palm = Shape::RoundedRect({64.0f, 90.0f}, {27.0f, 23.0f}, 14.0f);
    const Shape thumb = Shape::Capsule({44.0f, 96.0f}, {25.0f, 76.0f}, 9.0f);
    const Shape middle = Shape::Capsule({70.0f, 66.0f}, {70.0f, 76.0f}, 9.5f);
    const Shape ring = Shape::Capsule({84.0f, 68.0f}, {84.0f, 78.0f}, 9.0f);
    const Shape little = Shape::Capsule({96.0f, 72.0f}, {96.0f, 82.0f}, 8.0f);
    const Shape index = Shape::Capsule({52.0f, 20.0f}, {52.0f, 78.0f}, 11.0f);
    const Shape cuff = Shape::RoundedRect({66.0f, 116.0f}, {22.0f, 6.0f}, 3.0f);
    const Shape whole = palm | thumb | middle | ring | little | index | cuff;
    c.Fill(whole.Grown(kInkWidth), kInk);
    // Back to front, each part with a thin rim so the fingers read apart.
    for (const Shape& part : {palm, thumb, little, ring, middle, index, cuff}) {
        c.Fill(part.Grown(2.0f), kInk);
        c.Fill(part, kWhite);
    }
}

// The goal pointer's frame: a white disc with a dark rim; the flag sits in it.
void PointerFrame(Canvas& c) {
    c.Fill(Shape::Circle({64.0f, 64.0f}, 60.0f), kInk);
    c.Fill(Shape::Circle({64.0f, 64.0f}, 54.0f), kWhite);
}

// A goal flag on a pole.
void Flag(Canvas& c) {
    const Shape pole = Shape::RoundedRect({34.0f, 56.0f}, {4.0f, 42.0f}, 3.0f);
    const Shape cloth = Shape::Polygon({{38.0f, 16.0f}, {90.0f, 32.0f}, {38.0f, 50.0f}}).Grown(-2.0f).Grown(3.0f);
    c.Fill((pole | cloth).Grown(3.0f), kInk);
    c.Fill(pole, glm::vec4(0.55f, 0.55f, 0.6f, 1.0f));
    c.Fill(cloth, glm::vec4(0.95f, 0.2f, 0.25f, 1.0f));
}

// A ring round the pointer's frame with a tip at the top, so that turning the sprite swings the tip round.
void PointerTip(Canvas& c) {
    const glm::vec2 centre{80.0f, 80.0f};
    const Shape ring = Shape::Circle(centre, 61.0f).Stroke(10.0f);
    const Shape tip = Shape::Polygon({{80.0f, 5.0f}, {102.0f, 28.0f}, {58.0f, 28.0f}}).Grown(-2.0f).Grown(2.0f);
    c.Fill((ring | tip).Grown(3.0f), kInk);
    c.Fill(ring | tip, glm::vec4(1.0f, 0.85f, 0.2f, 1.0f));
}

}  // namespace

void AddIconSprites(std::vector<SpriteRecipe>& book) {
    book.push_back({"star_full.png", 128, 128, StarFull});
    book.push_back({"star_empty.png", 128, 128, StarEmpty});
    book.push_back({"icon_view_play.png", 96, 96, ViewPlay});
    book.push_back({"icon_view_stage.png", 96, 96, ViewStage});
    book.push_back({"icon_retry.png", 96, 96, Retry});
    book.push_back({"icon_home.png", 96, 96, Home});
    book.push_back({"arrow.png", 256, 64, Arrow});
    book.push_back({"hand.png", 128, 128, Hand});
    book.push_back({"pointer_frame.png", 128, 128, PointerFrame});
    book.push_back({"icon_flag.png", 128, 128, Flag});
    book.push_back({"pointer_tip.png", 160, 160, PointerTip});
}

}  // namespace sprites
