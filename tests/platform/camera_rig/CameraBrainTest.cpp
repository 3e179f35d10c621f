// The brain: which virtual camera is live, blends between them, and cameras that drop out.
#include <vector>

#include "RigFixture.h"

using namespace engine;

namespace {

// Drives a brain with still virtual cameras and checks where the real camera ends up. Every test
// starts with near (priority 10) and far (priority 5) enabled, so near is live until a test raises
// far, adds a higher camera or removes one. The first frame cuts to the live camera, so tests of
// blending run one frame before they switch. A blend lasts 0.5 s, or 30 frames, and tests that
// need it finished run at least 31.
class Brains : public test::RigFixture {
protected:
    // Two still cameras with different placements, angles and fields of view.
    VirtualCamera* near = StillCamera("Near", {0, 1, -10}, 10, {0, 0, 0}, 40.0f);
    VirtualCamera* far = StillCamera("Far", {8, 5, -30}, 5, {20, -30, 0}, 70.0f);

    // The size in radians of the turn between the camera's rotation and q, whatever its axis.
    float AngleTo(const Quat& q) const { return glm::angle(camera->transform().rotation() * glm::inverse(q)); }
    void ExpectOn(const VirtualCamera* v) const {
        // Position is compared exactly: once settled, the camera must be on the virtual camera and
        // not merely close to it.
        EXPECT_EQ(CameraAt(), v->transform().position());
        EXPECT_NEAR(AngleTo(v->transform().rotation()), 0.0f, 1e-3f);
        EXPECT_FLOAT_EQ(camera->fieldOfView, v->m_FieldOfView);
    }
};

struct ChoiceCase {
    const char* name;
    std::vector<int> priorities;  // in the order the cameras are enabled
    int reenabled;                // index switched off and on again after all are made, or -1
    int live;                     // index expected live
};

// In the third row all three tie and camera 2 was enabled last, but switching camera 0 off and on
// makes it the latest. In the fourth the same switch does not help against 30.
const ChoiceCase kChoices[] = {
    {"highest priority", {10, 30, 20}, -1, 1},
    {"a tie goes to the latest enabled", {10, 10}, -1, 1},
    {"re-enabling wins the tie again", {10, 10, 10}, 0, 0},
    {"re-enabling does not beat a higher one", {10, 30, 10}, 0, 1},
    {"negative priorities still count", {-5, -2}, -1, 1},
};

}  // namespace

TEST_F(Brains, TheEnabledCameraOfHighestPriorityIsLive) {
    // Only the cameras of a case may compete; near's priority of 10 would otherwise take part in
    // the ties.
    DestroyImmediate(&near->gameObject());
    DestroyImmediate(&far->gameObject());
    for (const ChoiceCase& c : kChoices) {
        SCOPED_TRACE(c.name);
        std::vector<VirtualCamera*> cams;
        for (size_t i = 0; i < c.priorities.size(); ++i)
            cams.push_back(StillCamera("V", {static_cast<float>(i), 0, -10}, c.priorities[i]));
        if (c.reenabled >= 0) {
            cams[c.reenabled]->SetEnabled(false);
            cams[c.reenabled]->SetEnabled(true);
        }
        Frames(1);
        EXPECT_EQ(brain->ActiveVirtualCamera(), cams[c.live]);
        // Removed at once, so they cannot be live in the next case.
        for (auto* v : cams) DestroyImmediate(&v->gameObject());
    }
}

TEST_F(Brains, TheFirstLiveCameraIsCutTo) {
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    ExpectOn(near);
}

TEST_F(Brains, ABlendEasesInAndOutAndEndsExactlyOnTheNewCamera) {
    struct Moment {
        int frames;      // since the switch, at 60 frames a second in a 0.5 s blend
        float progress;  // share of the way from the old pose to the new one
    };
    // A half cosine, (1 - cos(pi * t)) / 2: frame 5 of 30 gives t = 1/6 and 0.0670. A smoothstep
    // would give 0.0741 there and fail.
    const Moment moments[] = {{5, 0.0670f}, {15, 0.5f}, {25, 0.9330f}};  // slow, the middle, slow again
    const Vec3 from = near->transform().position(), to = far->transform().position();
    const Quat fromTurn = near->transform().rotation(), toTurn = far->transform().rotation();
    const float span = glm::angle(toTurn * glm::inverse(fromTurn));
    Frames(1);
    far->m_Priority = 20;
    int done = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.frames);
        // The table counts from the switch, so only the difference is run: 5, 10 and 10 frames.
        Frames(m.frames - done);
        done = m.frames;
        EXPECT_TRUE(brain->IsBlending());
        EXPECT_EQ(brain->ActiveVirtualCamera(), far);
        EXPECT_NEAR(glm::length(CameraAt() - (from + (to - from) * m.progress)), 0.0f, 2e-3f);
        EXPECT_NEAR(camera->fieldOfView, 40.0f + 30.0f * m.progress, 1e-3f);
        EXPECT_NEAR(AngleTo(fromTurn), span * m.progress, 1e-3f);
        // Together with the line above, this makes the two angles add up to the span, which holds
        // only if the camera turns along the direct arc.
        EXPECT_NEAR(AngleTo(toTurn), span * (1.0f - m.progress), 1e-3f);
    }
    // One frame beyond the 30, so rounding in the summed frame times cannot leave the blend
    // unfinished.
    Frames(31 - done);
    EXPECT_FALSE(brain->IsBlending());
    ExpectOn(far);
}

TEST_F(Brains, ABlendTimeOfZeroCuts) {
    brain->m_BlendTime = 0.0f;
    Frames(1);
    far->m_Priority = 20;
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    ExpectOn(far);
}

TEST_F(Brains, ABlendFollowsAMovingOutgoingCamera) {
    Frames(1);
    far->m_Priority = 20;
    near->transform().SetPosition({0, -20, -10});  // the outgoing camera keeps being followed
    Frames(15);
    // (4, -7.5, -20). Had the blend kept near's placement from the moment of the switch, y would
    // be 3.
    const Vec3 middle = (Vec3(0, -20, -10) + far->transform().position()) * 0.5f;
    EXPECT_NEAR(glm::length(CameraAt() - middle), 0.0f, 1e-3f);
}

TEST_F(Brains, DisabledOrDestroyedCamerasDropOutAndTheNextIsBlendedTo) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "disabled");
        VirtualCamera* top = StillCamera("Top", {0, 30, -10}, 50);
        // Long enough for either start: a cut in the first round, a blend from near in the second.
        Frames(40);
        ExpectOn(top);
        if (destroy)
            engine::Destroy(&top->gameObject());
        else
            top->SetEnabled(false);
        Frames(2);
        EXPECT_EQ(brain->ActiveVirtualCamera(), near);
        EXPECT_TRUE(brain->IsBlending());
        // Two frames in, the blend has covered about 1% of the way from y = 30 to y = 1; a cut
        // would already show 1.
        EXPECT_GT(CameraAt().y, 20.0f);  // leaving from where the dropped camera was
        Frames(40);
        ExpectOn(near);
        // In the other round the object has already been destroyed.
        if (!destroy) DestroyImmediate(&top->gameObject());
    }
}

TEST_F(Brains, ASwitchDuringABlendStartsFromWhereTheCameraIs) {
    Frames(1);
    far->m_Priority = 20;
    Frames(15);
    const Vec3 halfway = CameraAt();
    far->m_Priority = 0;  // back to near, from the middle of the first blend
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), near);
    // The halfway point is about 11 units from near, and one frame of a fresh blend covers about
    // 0.03 of them. A jump to either camera would break the limit by far.
    EXPECT_LT(glm::length(CameraAt() - halfway), 0.2f);
    Frames(30);
    ExpectOn(near);
}

TEST_F(Brains, WithNoLiveCameraTheCameraStays) {
    DestroyImmediate(&near->gameObject());
    DestroyImmediate(&far->gameObject());
    camera->transform().SetPosition({1, 2, -3});
    // The brain must neither reset the placement nor return to the last live camera.
    Frames(3);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(CameraAt(), Vec3(1, 2, -3));
}

TEST_F(Brains, ADisabledBrainLeavesTheCameraAlone) {
    brain->SetEnabled(false);
    camera->transform().SetPosition({1, 2, -3});
    Frames(3);
    EXPECT_EQ(CameraAt(), Vec3(1, 2, -3));
    brain->SetEnabled(true);
    // One frame is enough: the camera goes straight to near, without a blend from where it was put
    // by hand.
    Frames(1);
    ExpectOn(near);
}
