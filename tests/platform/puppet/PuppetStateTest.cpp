// Killing the puppet and bringing it back.
#include <cstdio>
#include <ostream>

#include "PuppetFixture.h"

using namespace engine;

namespace {

class PuppetState : public test::PuppetFixture {
protected:
    // Arms raised and legs spread, held by a kinematic root.
    void StandSpread() {
        MakeCharacter();
        built.animator->SetBool("Spread", true);
        Stand(75);
    }
    float HandHeight() const { return Body(HumanBone::LeftHand).position().y; }
};

struct ReviveCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const ReviveCase& c) { return os << c.name; }
    bool byField;  // state = Alive rather than SetStateAlive()
};

class Revive : public PuppetState, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(Revive, KilledItGoesLimpAndAliveAgainItRampsBackWithoutASpike) {
    StandSpread();
    const float held = HandHeight();
    puppet->Kill();
    EXPECT_FALSE(puppet->IsAlive());
    Steps(75);
    EXPECT_EQ(puppet->liveliness(), 0.0f);
    EXPECT_LT(HandHeight(), held - 0.3f) << "the raised arm drops";

    if (GetParam().byField) puppet->state = engine::PuppetState::Alive;
    else puppet->SetStateAlive();
    EXPECT_TRUE(puppet->IsAlive());
    float top = 0.0f;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        top = std::max(top, MaxSpeed());
        if (i == 10) {
            EXPECT_GT(puppet->liveliness(), 0.0f);
            EXPECT_LT(puppet->liveliness(), 1.0f);
        }
    }
    std::printf("[ figures  ] revived: top body speed %.2f m/s, bodies off their bones by %.1f cm after 2 s\n", top, 100 * MaxPoseError());
    EXPECT_EQ(puppet->liveliness(), 1.0f);
    EXPECT_LT(top, 3.5f);  // the arms swing back up; an instant revive throws them at 5 m/s
    EXPECT_LT(MaxPoseError(), 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Ways, Revive, ::testing::Values(ReviveCase{"SetStateAlive", false}, ReviveCase{"StateField", true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PuppetState, ADeadPuppetLyingOnTheFloorSettles) {
    Block({0, -0.5f, 0}, {10, 1, 4});
    MakeCharacter();
    Stand(10);
    Body(HumanBone::Hips).SetKinematic(false);
    puppet->Kill();
    for (auto* rb : Bodies()) Bump(*rb, {1.5f, 2.0f, 0.0f});
    Steps(250);
    float mean = 0.0f;  // m/s, of the fastest body over the sixth second
    for (int i = 0; i < 50; ++i, Steps(1)) mean += MaxSpeed() / 50;
    std::printf("[ figures  ] dead on the floor: fastest body %.3f m/s on average in the sixth second, head %.2f m up\n", mean,
                Body(HumanBone::Head).position().y);
    EXPECT_TRUE(Finite());
    EXPECT_LT(mean, 0.06f);  // from 3 m/s; what stays is contact jitter
    EXPECT_LT(Body(HumanBone::Head).position().y, 0.4f) << "it fell";
}

}  // namespace
