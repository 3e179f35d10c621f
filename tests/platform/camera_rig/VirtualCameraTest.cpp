// Virtual camera poses: following a point, aiming, damping and its independence from the frame rate.
#include "platform/core/Time.h"
#include "RigFixture.h"

using namespace engine;

namespace {

// Moves its object along +x at a steady speed, in Update or in LateUpdate.
class Mover : public Behaviour {
public:
    float speed = 0.0f;  // world units per second
    bool late = false;
    void Update() override {
        if (!late) Step();
    }
    void LateUpdate() override {
        if (late) Step();
    }

private:
    void Step() { transform().SetPosition(transform().position() + Vec3(speed * Time::deltaTime(), 0, 0)); }
};

class VirtualCameras : public test::RigFixture {
protected:
    Transform* doll = Point("Doll", {2, 3, 0});
    VirtualCamera* Follow(Transform* target, float damping = 0.0f) {
        auto* v = eng.CreateGameObject("Follow")->AddComponent<VirtualCamera>();
        v->m_Follow = target;
        v->m_Offset = {0, 1, -18};
        v->m_Damping = damping;
        return v;
    }
    Vec3 Forward() const { return camera->transform().rotation() * Vec3(0, 0, 1); }
};

}  // namespace

TEST_F(VirtualCameras, FollowingKeepsTheOffsetAndLooksAlongZ) {
    VirtualCamera* v = Follow(doll);
    v->m_FieldOfView = 35.0f;
    Frames(1);
    EXPECT_EQ(CameraAt(), Vec3(2, 4, -18));
    EXPECT_NEAR(glm::length(Forward() - Vec3(0, 0, 1)), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 35.0f);
    // The doll's centre is in the middle of the screen horizontally and a little below the middle.
    const Vec3 onScreen = camera->WorldToScreenPoint(doll->position());
    EXPECT_NEAR(onScreen.x, 315.0f, 1e-3f);
    EXPECT_LT(onScreen.y, 560.0f);
    EXPECT_EQ(v->transform().position(), CameraAt());  // the virtual camera's object shows its pose

    doll->SetPosition({-5, 0, 1});
    Frames(1);
    EXPECT_EQ(CameraAt(), Vec3(-5, 1, -17));
}

TEST_F(VirtualCameras, TiltLooksDownAndLookAtAims) {
    VirtualCamera* v = Follow(doll);
    v->m_Tilt = 10.0f;
    Frames(1);
    EXPECT_NEAR(Forward().y, -std::sin(glm::radians(10.0f)), 1e-5f);
    EXPECT_NEAR(Forward().x, 0.0f, 1e-6f);

    Transform* block = Point("Block", {6, -2, 3});
    v->m_LookAt = block;
    Frames(1);
    const Vec3 onScreen = camera->WorldToScreenPoint(block->position());
    EXPECT_NEAR(onScreen.x, 315.0f, 0.01f);
    EXPECT_NEAR(onScreen.y, 560.0f, 0.01f);
    EXPECT_NEAR((camera->transform().rotation() * Vec3(1, 0, 0)).y, 0.0f, 1e-5f);  // no roll
}

TEST_F(VirtualCameras, TheBrainReadsTargetsMovedInLateUpdate) {
    auto* mover = doll->gameObject().AddComponent<Mover>();
    mover->speed = 6.0f;
    mover->late = true;
    Follow(doll);
    Frames(10);
    EXPECT_NEAR(CameraAt().x, doll->position().x, 1e-5f);
}

TEST_F(VirtualCameras, DampingClosesTheGapInItsTimeWhateverTheFrameRate) {
    for (const int fps : {30, 60, 120}) {
        SCOPED_TRACE(fps);
        doll->SetPosition({0, 0, 0});
        VirtualCamera* v = Follow(doll, 0.5f);
        Frames(1, 1.0f / fps);
        EXPECT_EQ(v->State().position, Vec3(0, 1, -18));  // a newly enabled camera starts on its target

        doll->SetPosition({10, 0, 0});
        Frames(fps / 2, 1.0f / fps);
        EXPECT_NEAR(v->State().position.x, 9.9f, 1e-3f);  // 99% of the way after the damping time
        EXPECT_FLOAT_EQ(v->State().position.y, 1.0f);
        Frames(fps, 1.0f / fps);
        EXPECT_NEAR(v->State().position.x, 10.0f, 1e-3f);
        engine::DestroyImmediate(&v->gameObject());
    }
}

TEST_F(VirtualCameras, DampedChaseOfAMovingTargetMatchesAcrossFrameRates) {
    auto* mover = doll->gameObject().AddComponent<Mover>();
    mover->speed = 2.0f;
    VirtualCamera* v = Follow(doll, 0.8f);
    float lagAt[2];
    for (int i = 0; const int fps : {30, 120}) {
        doll->SetPosition({0, 0, 0});
        v->SetEnabled(false);
        v->SetEnabled(true);
        Frames(static_cast<int>(fps), 1.0f / fps);  // one second
        lagAt[i++] = doll->position().x - v->State().position.x;
    }
    EXPECT_GT(lagAt[0], 0.25f);  // it really trails the target
    // Frames sample a moving target half a frame late on average: about 0.03 apart at these rates.
    EXPECT_NEAR(lagAt[0], lagAt[1], 0.04f);
}

TEST_F(VirtualCameras, AReenabledCameraStartsAgainOnItsTarget) {
    VirtualCamera* v = Follow(doll, 2.0f);
    Frames(1);
    v->SetEnabled(false);
    doll->SetPosition({30, 0, 0});
    Frames(1);
    v->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(v->State().position, Vec3(30, 1, -18));
}

TEST_F(VirtualCameras, TwoBrainsDampOnlyOnceAFrame) {
    eng.CreateGameObject("Second Camera")->AddComponent<CameraBrain>();
    doll->SetPosition({0, 0, 0});
    VirtualCamera* v = Follow(doll, 0.5f);
    Frames(1);
    doll->SetPosition({10, 0, 0});
    Frames(30);
    EXPECT_NEAR(v->State().position.x, 9.9f, 1e-3f);
}
