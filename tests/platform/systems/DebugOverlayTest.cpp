// The debug view: F1 switches it, and its overlay outlines colliders and triggers in their pose,
// draws joints and marks the points of line renderers (the launch arc's samples).
#include <cmath>
#include <functional>
#include <set>

#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/LineRenderer.h"
#include "platform/systems/DebugOverlay.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Drives the debug view through whole frames for the key, and by direct calls for the drawing. The
// lines go into a shared list that Take empties, and the helper here takes twice so that it
// returns just what one overlay pass added. Shapes are then judged by the number of lines and by
// where their end points lie. The on/off switch is shared as well and outlives a test, so the
// destructor turns it off for the next one.
class DebugOverlay : public test::EngineFixture {
protected:
    ~DebugOverlay() override { DebugDraw::SetEnabled(false); }
    std::vector<DebugDraw::Line> Overlay() {
        // Throws away lines left from earlier drawing, which would otherwise spoil the exact
        // counts.
        DebugDraw::Take();
        DrawDebugOverlay();
        return DebugDraw::Take();
    }
};

// Positions pass through float rotations and scaling, so they are compared within a small distance
// and not for equality.
bool Near(const Vec3& a, const Vec3& b) { return glm::length(a - b) < 1e-4f; }
}  // namespace

TEST_F(DebugOverlay, F1SwitchesTheDebugLinesOnAndOff) {
    ASSERT_FALSE(DebugDraw::enabled());
    input.FeedKey("F1");
    Frames(1);
    EXPECT_TRUE(DebugDraw::enabled());
    // No key is fed before this frame, so a switch that reacted to more than the moment of
    // pressing would flip back here.
    Frames(1);
    EXPECT_TRUE(DebugDraw::enabled()) << "a key switches once, when it goes down";
    input.FeedKey("F1");
    Frames(1);
    EXPECT_FALSE(DebugDraw::enabled());
}

TEST_F(DebugOverlay, OutlinesEachShapeInItsPoseAndMarksJointsAndPathPoints) {
    struct Case {
        const char* what;
        std::function<void(GameObject&)> make;
        size_t lines;
        std::function<bool(const DebugDraw::Line&)> onShape;
    } cases[] = {
        {"a box turned a quarter about z and scaled",
         [](GameObject& go) {
             go.transform().SetPosition({1, 2, 0});
             // Scale makes the unit box 2 long in x, and the quarter turn lays that length along
             // y. The half extents become 0.5 in x and 1 in y; an outline that ignored the turn
             // would have them swapped.
             go.transform().SetRotation(QuatFromEuler({0, 0, 90}));
             go.transform().SetLocalScale({2, 1, 1});
             go.AddComponent<BoxCollider>()->size = {1, 1, 1};
         },
         12,
         [](const DebugDraw::Line& l) {  // corners at (1 ± 0.5, 2 ± 1, ± 0.5)
             for (const Vec3& p : {l.from, l.to})
                 if (std::abs(std::abs(p.x - 1) - 0.5f) > 1e-4f || std::abs(std::abs(p.y - 2) - 1) > 1e-4f) return false;
             return true;
         }},
        {"a sphere",
         [](GameObject& go) {
             go.transform().SetPosition({0, 5, 0});
             go.AddComponent<SphereCollider>()->radius = 0.5f;
         },
         72, [](const DebugDraw::Line& l) { return std::abs(glm::length(l.from - Vec3(0, 5, 0)) - 0.5f) < 1e-4f; }},
        {"a capsule along y",
         [](GameObject& go) {
             auto* c = go.AddComponent<CapsuleCollider>();
             c->radius = 0.25f;
             // The height includes both caps: half of 1.0 less the radius 0.25 puts the ends of
             // the straight side at y = -0.25 and 0.25, which is the range the check below allows.
             c->height = 1.0f;
         },
         52, [](const DebugDraw::Line& l) { return std::abs(std::hypot(l.from.x, l.from.z) - 0.25f) < 1e-4f && std::abs(l.from.y) <= 0.25f + 1e-4f; }},
        {"a line renderer's points",
         [](GameObject& go) { go.AddComponent<LineRenderer>()->positions = {{0, 0, 0}, {1, 1, 0}, {2, 1.5f, 0}}; },
         9,
         [](const DebugDraw::Line& l) {
             // Each point is marked by lines centred on it, so the middle of a line must be one of
             // the points. Nine lines for three points make three lines per mark, and segments
             // joining the points would fail.
             const Vec3 mid = 0.5f * (l.from + l.to);
             return Near(mid, {0, 0, 0}) || Near(mid, {1, 1, 0}) || Near(mid, {2, 1.5f, 0});
         }},
    };
    DebugDraw::SetEnabled(true);
    for (const Case& c : cases) {
        GameObject* go = eng.CreateGameObject(c.what);
        c.make(*go);
        const std::vector<DebugDraw::Line> lines = Overlay();
        EXPECT_EQ(lines.size(), c.lines) << c.what;
        for (const DebugDraw::Line& l : lines) EXPECT_TRUE(c.onShape(l)) << c.what;
        // The object must be gone before the next case, or its lines would be added to that case's
        // count.
        eng.DestroyImmediate(go);
    }

    // A trigger is told apart from a solid collider by its colour.
    GameObject* solid = eng.CreateGameObject("solid");
    solid->AddComponent<BoxCollider>();
    GameObject* trigger = eng.CreateGameObject("trigger");
    trigger->transform().SetPosition({4, 0, 0});
    trigger->AddComponent<BoxCollider>()->isTrigger = true;
    std::set<std::array<float, 3>> colours;
    // The set drops repeated colours, so two entries mean that each box has one colour of its own.
    for (const DebugDraw::Line& l : Overlay()) colours.insert({l.color.r, l.color.g, l.color.b});
    EXPECT_EQ(colours.size(), 2u);

    // A joint: from its body through its anchor to the body it holds.
    GameObject* block = eng.CreateGameObject("block");
    block->transform().SetPosition({0, 3, 0});
    GameObject* hand = eng.CreateGameObject("hand");
    hand->transform().SetPosition({0, 2, 0});
    auto* joint = hand->AddComponent<ConfigurableJoint>();
    joint->connectedBody = block->AddComponent<RigidBody>();
    // The anchor is relative to the hand: y 2 + 0.5 puts it at 2.5, and the block's centre is at
    // 3.
    joint->anchor = {0, 0.5f, 0};
    bool toTheBlock = false;
    // Other lines, such as the boxes from above, are in the list too, so one match is enough. The
    // direction counts: it must start at the anchor.
    for (const DebugDraw::Line& l : Overlay()) toTheBlock |= Near(l.from, {0, 2.5f, 0}) && Near(l.to, {0, 3, 0});
    EXPECT_TRUE(toTheBlock);

    // Off, nothing is drawn.
    DebugDraw::SetEnabled(false);
    // The helper still calls the drawing function itself, so this shows that the switch stops the
    // lines and not merely the frame loop.
    EXPECT_TRUE(Overlay().empty());
}
