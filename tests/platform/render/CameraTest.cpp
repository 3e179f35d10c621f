// The camera component's projection between world points and screen pixels.
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

using namespace engine;

class CameraMaths : public test::EngineFixture {
protected:
    Camera* cam = nullptr;
    CameraMaths() {
        Screen::SetSize(630, 1120);
        GameObject* go = eng.CreateGameObject("Main Camera");
        go->transform().SetLocalPosition({0, 6, -20});
        cam = go->AddComponent<Camera>();
    }
};

TEST_F(CameraMaths, ScreenAxesMatchTheWorldsInThePlayPlane) {
    const Vec3 centre = cam->WorldToScreenPoint({0, 6, 0});
    EXPECT_NEAR(centre.x, 315.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 560.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 20.0f, 1e-4f);
    EXPECT_GT(cam->WorldToScreenPoint({1, 6, 0}).x, centre.x);  // +x to the right
    EXPECT_GT(cam->WorldToScreenPoint({0, 7, 0}).y, centre.y);  // +y up
    // 60 degrees of vertical view: the top edge at distance 20 is 20 tan 30 above the centre.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 6 + 20 * std::tan(glm::radians(30.0f)), 0}).y, 1120.0f, 1e-2f);
}

TEST_F(CameraMaths, ScreenToWorldInvertsWorldToScreen) {
    cam->transform().SetEulerAngles({10, 5, 0});
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(-4, 9, 1), Vec3(3, 2, -5)}) {
        const Vec3 s = cam->WorldToScreenPoint(p);
        const Vec3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f);
    }
    EXPECT_TRUE(cam->SeesSphere({0, 6, 0}, 0.5f));
    EXPECT_FALSE(cam->SeesSphere({0, 6, -30}, 0.5f));  // behind
    EXPECT_FALSE(cam->SeesSphere({40, 6, 0}, 0.5f));   // far to the side
    EXPECT_EQ(Camera::main(), cam);
}
