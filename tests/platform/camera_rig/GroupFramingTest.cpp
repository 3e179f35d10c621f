// Group framing seen through the real camera: every member on screen, the group filling the asked share.
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "RigFixture.h"

using namespace engine;

namespace {

// Tests a virtual camera that frames a target group by measuring what the main camera really
// shows. The fixture builds one group and one framer that follows it, and each test sets framing
// values, runs frames until the damped pose has settled, then reads the main camera back. Spheres
// are projected point by point into a pixel box, and that box is compared with the screen's edges
// or with the asked share. Frames must run after a change, because the camera moves during them.
struct ScreenBox {
    // Starts inside out, so the first sample replaces all four sides: min(1e9, 200) and max(-1e9,
    // 200) both give 200.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;  // pixels
};

class GroupFramings : public test::RigFixture {
protected:
    TargetGroup* group = eng.CreateGameObject("Group")->AddComponent<TargetGroup>();
    // Reads group, so it must stay declared after it: members are initialised in declaration
    // order.
    VirtualCamera* framer = [this] {
        auto* v = eng.CreateGameObject("Framer")->AddComponent<VirtualCamera>();
        v->m_FollowGroup = group;
        v->m_Damping = 0.4f;
        return v;
    }();

    void AddMembers() {
        group->AddMember(Point("Hips", {-3, 0, 0}), 1, 0.5f);
        group->AddMember(Point("Hand", {2, 1.5f, 0}), 1, 0.5f);
        group->AddMember(Point("Block", {0.5f, -1, 0.5f}), 2, 1);
    }
    // The screen outline of a sphere, from points all over its surface.
    ScreenBox Outline(const Vec3& centre, float radius) const {
        ScreenBox box;
        constexpr int kSteps = 96;
        for (int i = 0; i <= kSteps; ++i)
            for (int j = 0; j < kSteps; ++j) {
                // polar runs from pole to pole with both ends included, while around stops one
                // step short of the full turn, where it would repeat j = 0.
                const float polar = glm::pi<float>() * i / kSteps, around = glm::two_pi<float>() * j / kSteps;
                const Vec3 p = centre + radius * Vec3(std::sin(polar) * std::cos(around), std::cos(polar),
                                                      std::sin(polar) * std::sin(around));
                const Vec3 s = camera->WorldToScreenPoint(p);
                box = {std::min(box.left, s.x), std::max(box.right, s.x), std::min(box.bottom, s.y), std::max(box.top, s.y)};
            }
        return box;
    }
    void ExpectMembersOnScreen() const {
        for (const auto& m : group->m_Targets) {
            const ScreenBox box = Outline(m.target->position(), m.radius);
            EXPECT_GE(box.left, 0.0f);
            EXPECT_LE(box.right, static_cast<float>(Screen::width()));
            EXPECT_GE(box.bottom, 0.0f);
            EXPECT_LE(box.top, static_cast<float>(Screen::height()));
        }
    }
};

struct FramingCase {
    int width, height;   // pixels
    float fieldOfView;   // degrees
    float framingSize;
    float offsetY;       // small enough here for the share, not the screen edge, to set the distance
};

const FramingCase kFramingCases[] = {
    {630, 1120, 60, 0.8f, 1},  // portrait: the width decides
    {1120, 630, 60, 0.8f, 0.3f},  // landscape: the height decides
    {630, 1120, 40, 0.5f, 0},
    {1120, 630, 25, 0.95f, 0},
    {1000, 1000, 70, 0.6f, -1},
};

}  // namespace

TEST_F(GroupFramings, SettledGroupIsOnScreenAndFillsTheAskedShare) {
    AddMembers();
    for (const FramingCase& c : kFramingCases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " fov " << c.fieldOfView << " size " << c.framingSize);
        Screen::SetSize(c.width, c.height);
        framer->m_FieldOfView = c.fieldOfView;
        framer->m_GroupFramingSize = c.framingSize;
        framer->m_Offset = {0, c.offsetY, -18};
        // The framer keeps its damped pose from the previous case, so it needs time to travel to
        // the new one before measuring.
        Frames(180);  // settle
        ExpectMembersOnScreen();

        const BoundingSphere sphere = group->Sphere();
        const ScreenBox box = Outline(sphere.centre, sphere.radius);
        // The larger of the two shares is the one that decides. At 630x1120 and size 0.8 the
        // sphere is about 504 pixels across: 504 / 630 = 0.8 of the width but just 0.45 of the
        // height.
        const float share = std::max((box.right - box.left) / c.width, (box.top - box.bottom) / c.height);
        EXPECT_NEAR(share, c.framingSize, 0.01f);
        EXPECT_NEAR(CameraAt().y, sphere.centre.y + c.offsetY, 1e-3f);
        EXPECT_NEAR(CameraAt().x, sphere.centre.x, 1e-3f);
    }
}

TEST_F(GroupFramings, FramingFollowsTheGroupAsItSpreads) {
    AddMembers();
    Frames(180);
    const float before = CameraAt().z;
    group->m_Targets[0].target->SetPosition({-9, 0, 0});
    Frames(180);
    EXPECT_LT(CameraAt().z, before);  // backed off
    ExpectMembersOnScreen();
}

TEST_F(GroupFramings, AHighCameraBacksOffToKeepTheGroupOnScreen) {
    AddMembers();
    framer->m_GroupFramingSize = 0.9f;
    framer->m_Offset = {0, 12, -18};
    Frames(180);
    ExpectMembersOnScreen();
    const BoundingSphere sphere = group->Sphere();
    // The camera sits 12 above the group, which pushes it low in the view, so the bottom edge sets
    // the distance here and not the share of 0.9.
    EXPECT_NEAR(Outline(sphere.centre, sphere.radius).bottom, 0.0f, 1.0f);  // just touches the bottom edge
}

TEST_F(GroupFramings, DistanceLimitsHold) {
    struct Limits {
        float minDistance, maxDistance, memberRadius, cameraZ;
    };
    const Limits cases[] = {
        {6, 100, 0, -6},    // a point-sized group stands at the nearest distance
        {1, 8, 20, -8},     // a huge group is cut at the farthest
    };
    Transform* only = Point("Only", {0, 0, 0});
    for (const Limits& c : cases) {
        // Replaces the whole list, so the member from the previous case doesn't widen the group.
        // It stands at the origin, which makes the camera's z the negated distance.
        group->m_Targets = {{only, 1, c.memberRadius}};
        framer->m_MinDistance = c.minDistance;
        framer->m_MaxDistance = c.maxDistance;
        Frames(180);
        EXPECT_NEAR(CameraAt().z, c.cameraZ, 1e-3f);
    }
}

TEST_F(GroupFramings, AnEmptyGroupIsFramedAtItsOwnPosition) {
    group->transform().SetPosition({4, 2, 0});
    framer->m_MinDistance = 10;
    Frames(1);
    // One frame is enough despite the damping, because a newly enabled camera starts on its
    // target. The z is the group's 0 less the minimum distance of 10.
    EXPECT_NEAR(glm::length(CameraAt() - Vec3(4, 3, -10)), 0.0f, 1e-4f);
}
