// The builder's figure, and the same figure written out as a character file and loaded again.
#include <cstdio>
#include <ostream>

#include "PuppetFixture.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"

using namespace engine;

namespace {

// Checks that a built character is well proportioned and stays at rest, and that it survives a
// round trip through the scene format. The first test builds the figure at two sizes, inspects
// mass, layer and collision mode body by body, then lets it stand. The second describes a
// character as JSON, destroys it, instantiates the description and puts the copy through a similar
// standing check. The fixture's helpers work on its `puppet` and `built` members, so these must
// point at the live character.
struct FigureCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const FigureCase& c) { return os << c.name; }
    float scale;  // of the default proportions (1.6 m)
};

class Figure : public test::PuppetFixture, public ::testing::WithParamInterface<FigureCase> {
protected:
    // Multiplies the listed lengths through pointers to the members, so a length missing from the
    // list keeps its default. At 0.75 the 1.6 m figure becomes 1.2 m tall.
    static HumanoidProportions Scaled(float k) {
        HumanoidProportions p;
        for (float* f : {&p.height, &p.shoulderWidth, &p.hipWidth, &p.upperArm, &p.lowerArm, &p.hand, &p.upperLeg, &p.lowerLeg,
                         &p.ankleHeight, &p.foot, &p.headSize})
            *f *= k;
        return p;
    }
};

TEST_P(Figure, MassesAreBalancedAndTheRestPoseIsAtPeace) {
    PuppetBuildOptions options;
    options.poseAsset = "";  // the target keeps its rest pose
    options.layer = 9;
    MakeCharacter({}, Scaled(GetParam().scale), options);
    ASSERT_EQ(puppet->bodyCount(), kHumanBoneCount);
    float total = 0.0f;
    for (int i = 0; i < puppet->bodyCount(); ++i) {
        const HumanBone bone = puppet->bodyBone(i);
        RigidBody& rb = *puppet->body(i);
        total += rb.mass();
        EXPECT_EQ(rb.gameObject().tag, "Player");
        EXPECT_EQ(rb.gameObject().layer, 9);
        EXPECT_EQ(World().GetLayer(rb.shapeCollider()->body()), 9);
        const bool trunk = bone == HumanBone::Hips || bone == HumanBone::Spine || bone == HumanBone::Chest;
        EXPECT_EQ(rb.continuous(), !trunk) << HumanBoneName(bone);
        if (auto parent = HumanBoneParent(bone)) {
            // Larger over smaller makes the check work in both directions. Iterative joint solvers
            // converge slowly when a light body carries a heavy one, hence the cap of 4. The root
            // has no parent and is skipped.
            const float m = rb.mass(), mp = Body(*parent).mass();
            EXPECT_LE(std::max(m, mp) / std::min(m, mp), 4.0f) << HumanBoneName(bone);
        }
    }
    EXPECT_TRUE(Body(HumanBone::Hips).isKinematic());
    // The same range holds for both sizes, so mass may not follow volume: at 0.75 that would turn
    // even 15 kg into about 6.3 kg.
    EXPECT_GE(total, 10.0f);
    EXPECT_LE(total, 15.0f);
    EXPECT_GE(Body(HumanBone::LeftHand).mass(), 0.6f * Body(HumanBone::LeftLowerArm).mass());

    // Nothing in the figure pushes on anything else: it stays as built.
    std::vector<Vec3> before;
    for (auto* rb : Bodies()) before.push_back(rb->position());
    // Zeroed velocities do not hide a sagging figure: unsupported, a body would still drop 9.81 *
    // 0.02² = 3.9 mm a step, or about 20 cm in 50 steps.
    Stand(50);
    for (int i = 0; i < puppet->bodyCount(); ++i)
        EXPECT_LT(glm::distance(puppet->body(i)->position(), before[i]), 0.005f) << HumanBoneName(puppet->bodyBone(i));
    for (int i = 1; i < puppet->bodyCount(); ++i) EXPECT_TRUE(World().IsValid(puppet->joint(puppet->bodyBone(i))));
    // The soles are on the ground.
    auto hit = Physics::Raycast(Body(HumanBone::LeftFoot).position() - Vec3(0, 0.5f, 0.05f), {0, 1, 0}, 1.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Figure, ::testing::Values(FigureCase{"Child", 0.75f}, FigureCase{"Default", 1.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

// An object and its components as the scene loader reads them.
Json Describe(const GameObject& go) {
    const Transform& t = go.transform();
    Json j = {{"name", go.name}, {"tag", go.tag}, {"layer", go.layer}, {"active", go.activeSelf()},
              {"position", Codec<Vec3>::Write(t.localPosition())}, {"rotation", Codec<Quat>::Write(t.localRotation())},
              {"components", Json::array()}, {"children", Json::array()}};
    for (auto& c : go.components()) {
        // The transform is already written as the object's own position and rotation, so it is not
        // listed as a component.
        if (c.get() == &t) continue;
        const ComponentType* type = ComponentRegistry::Find(*c);
        // A non-fatal failure, so one run names each unregistered component.
        if (!type) {
            ADD_FAILURE() << "unregistered component on " << go.name;
            continue;
        }
        Json cj = type->write(*c);
        cj["type"] = type->name;
        j["components"].push_back(cj);
    }
    for (int i = 0; i < t.childCount(); ++i) j["children"].push_back(Describe(t.GetChild(i)->gameObject()));
    return j;
}

class CharacterFile : public test::PuppetFixture {};

TEST_F(CharacterFile, AWrittenOutCharacterLoadsAndStandsLikeTheBuiltOne) {
    MakeCharacter();
    // Set before the description is taken, so that finding 30 in the copy shows the value went
    // through the file.
    puppet->muscleSpring = 30.0f;
    const Template file{"templates/characters/test", Describe(*root)};
    DestroyImmediate(root);
    GameObject* copy = SceneLoader::Instantiate(file);
    EXPECT_EQ(Warnings(), 0);
    // Destroying the original left the fixture's pointers dangling. Both must be aimed at the copy
    // before Body(), Stand() or MaxPoseError() is used.
    puppet = copy->GetComponentInChildren<Puppet>();
    ASSERT_NE(puppet, nullptr);
    built.animator = copy->GetComponentInChildren<Animator>();
    ASSERT_NE(built.animator, nullptr);
    EXPECT_EQ(puppet->m_Target.Get(), &built.animator->gameObject());
    EXPECT_EQ(puppet->muscleSpring, 30.0f);
    EXPECT_TRUE(Body(HumanBone::Hips).isKinematic());
    EXPECT_TRUE(Body(HumanBone::LeftFoot).continuous());
    Stand(75);
    EXPECT_LT(MaxPoseError(), 0.02f);
    EXPECT_LT(MaxJointStretch(), 0.01f);
}

}  // namespace
