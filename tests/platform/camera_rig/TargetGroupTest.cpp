// Target groups: the weighted centre and bounding sphere, membership edits, and entries from scene data.
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/camera_rig/RegisterCameraRig.h"
#include "platform/render/RegisterRender.h"
#include "RigFixture.h"

using namespace engine;

namespace {

// Tests the target group on its own and as loaded from scene data. The first fixture places a
// group at (5, 5, 5), away from the members' centres, so falling back to the group's own position
// can't be mistaken for a computed centre. Its tests edit the member list directly or through the
// group's methods and read the centre and sphere back. The second fixture writes a scene to a
// temporary folder, loads it, and lets the tests compare the loaded values and references with
// live objects.
class TargetGroups : public test::RigFixture {
protected:
    TargetGroup* group = [this] {
        GameObject* go = eng.CreateGameObject("Group");
        go->transform().SetPosition({5, 5, 5});
        return go->AddComponent<TargetGroup>();
    }();
};

struct Member {
    std::optional<Vec3> at;  // none: an entry without a target
    float weight;
    float radius;
};
struct SphereCase {
    const char* name;
    std::vector<Member> members;
    Vec3 centre;
    float radius;
};

// The centre is the weighted mean, and the radius is the largest distance from it to a member plus
// that member's radius. With weights 3 and 1 at x = 0 and 4 the centre is 4 / 4 = 1 and the radius
// 3. For the big near member the centre is 1.5, and 1.5 + 4 = 5.5 beats 1.5 + 0.
const SphereCase kSphereCases[] = {
    {"one member", {{Vec3(1, 2, 0), 1, 0.5f}}, {1, 2, 0}, 0.5f},
    {"equal weights", {{Vec3(-2, 0, 0), 1, 1}, {Vec3(2, 0, 0), 1, 1}}, {0, 0, 0}, 3.0f},
    {"weights pull the centre", {{Vec3(0, 0, 0), 3, 0}, {Vec3(4, 0, 0), 1, 0}}, {1, 0, 0}, 3.0f},
    {"a big near member sets the radius", {{Vec3(0, 0, 0), 1, 4}, {Vec3(3, 0, 0), 1, 0}}, {1.5f, 0, 0}, 5.5f},
    {"members in depth", {{Vec3(0, 0, -1), 1, 0}, {Vec3(0, 0, 3), 1, 1}}, {0, 0, 1}, 3.0f},
    {"null targets are ignored", {{Vec3(0, 1, 0), 1, 1}, {std::nullopt, 5, 9}}, {0, 1, 0}, 1.0f},
    {"weight 0 is ignored", {{Vec3(10, 0, 0), 0, 5}, {Vec3(0, 0, 0), 1, 1}}, {0, 0, 0}, 1.0f},
    {"empty answers the group's position", {{std::nullopt, 1, 1}, {Vec3(3, 3, 3), 0, 1}}, {5, 5, 5}, 0.0f},
};

}  // namespace

TEST_F(TargetGroups, CentreAndBoundingSphere) {
    for (const SphereCase& c : kSphereCases) {
        SCOPED_TRACE(c.name);
        group->m_Targets.clear();
        for (const Member& m : c.members)
            group->m_Targets.push_back({m.at ? Point("m", *m.at) : nullptr, m.weight, m.radius});
        const BoundingSphere sphere = group->Sphere();
        EXPECT_NEAR(glm::length(group->Centre() - c.centre), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::length(sphere.centre - c.centre), 0.0f, 1e-5f);
        EXPECT_NEAR(sphere.radius, c.radius, 1e-5f);
        // Works because the empty row is the one row here with radius 0. A lone member of radius 0
        // also gives a zero sphere, so such a row would need its own expected flag.
        EXPECT_EQ(group->IsEmpty(), c.radius == 0.0f);
    }
}

TEST_F(TargetGroups, ADestroyedTargetDropsOut) {
    Transform* a = Point("a", {0, 0, 0});
    Transform* b = Point("b", {4, 0, 0});
    group->AddMember(a, 1, 0);
    group->AddMember(b, 1, 0);
    EXPECT_FLOAT_EQ(group->Centre().x, 2.0f);
    engine::Destroy(&b->gameObject());
    // Destroy is queued and lands at the end of the frame, so the group is read after one has run.
    // Just the member at the origin is then left.
    Frames(1);
    EXPECT_FLOAT_EQ(group->Centre().x, 0.0f);
    EXPECT_FLOAT_EQ(group->Sphere().radius, 0.0f);
}

TEST_F(TargetGroups, MembersAreAddedOnceFoundAndRemoved) {
    Transform* a = Point("a", {0, 0, 0});
    Transform* b = Point("b", {2, 0, 0});
    group->AddMember(a, 1, 1);
    group->AddMember(b, 2, 0.5f);
    group->AddMember(a, 7, 7);  // already there: unchanged
    group->AddMember(nullptr, 1, 1);
    ASSERT_EQ(group->m_Targets.size(), 2u);
    EXPECT_EQ(group->FindMember(a), 0);
    EXPECT_EQ(group->FindMember(b), 1);
    // Also shows that adding null above left no entry behind.
    EXPECT_EQ(group->FindMember(nullptr), -1);
    EXPECT_FLOAT_EQ(group->m_Targets[0].weight, 1.0f);

    group->RemoveMember(a);
    // Removing a member that is already gone changes nothing.
    group->RemoveMember(a);
    ASSERT_EQ(group->m_Targets.size(), 1u);
    EXPECT_EQ(group->FindMember(a), -1);
    // The remaining entry moves down from index 1 to 0, so an index from FindMember is stale after
    // a removal.
    EXPECT_EQ(group->FindMember(b), 0);
    EXPECT_FLOAT_EQ(group->m_Targets[0].radius, 0.5f);
}

TEST_F(TargetGroups, CutToTwoThenGrownToFourWithANewTarget) {
    for (float x : {0.0f, 2.0f, 40.0f}) group->AddMember(Point("m", {x, 0, 0}), 1, 0);
    group->m_Targets.resize(2);
    EXPECT_FLOAT_EQ(group->Centre().x, 1.0f);
    group->m_Targets.resize(4);
    EXPECT_FLOAT_EQ(group->Centre().x, 1.0f);  // the new entries have no target yet
    group->m_Targets[3].target = Point("hand", {7, 0, 0});
    // Entry 2 still has no target and is skipped: (0 + 2 + 7) / 3 = 3. That needs a new entry to
    // start with weight 1, and the radius of 4 = 7 - 3 needs it to start with radius 0.
    EXPECT_FLOAT_EQ(group->Centre().x, 3.0f);
    EXPECT_FLOAT_EQ(group->Sphere().radius, 4.0f);
}

namespace {

class RigData : public test::RigFixture {
protected:
    // The order matters: the component types are registered and the file is written before the
    // root is switched and the scene loaded.
    RigData() {
        RegisterRenderComponents();
        RegisterCameraRigComponents();
        std::filesystem::create_directories(assets.path / "scenes");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the scene is read.
        std::ofstream(assets.path / "scenes" / "Rig.json") << R"({"objects":[
          {"name":"Doll","position":[1,0,0],"children":[{"name":"Hand","position":[2,0,0]}]},
          {"name":"Group","components":[{"type":"TargetGroup","m_Targets":[
            {"target":"/Doll","weight":1,"radius":0.5},{"target":"/Doll/Hand","weight":3,"radius":1}]}]},
          {"name":"Wide","components":[{"type":"VirtualCamera","m_Priority":20,"m_FollowGroup":"/Group",
            "m_LookAt":"/Doll","m_GroupFramingSize":0.7}]},
          {"name":"Close","components":[{"type":"VirtualCamera","m_Follow":"/Doll/Hand","m_Offset":[0,1,-8],"m_Damping":0.3}]},
          {"name":"Main Camera","components":[{"type":"Camera"},{"type":"CameraBrain","m_BlendTime":1.5}]}]})";
        Assets::SetRoot(assets.str());
        loaded = eng.LoadSceneNow("Rig");
    }
    // The asset root outlives the fixture, so it is set back for later tests. This runs before the
    // assets member is destroyed.
    ~RigData() override { Assets::SetRoot(FD_ASSET_DIR); }
    // The path must exist, since the result of Find is dereferenced unchecked. Tests therefore
    // assert loaded first.
    Transform* TransformAt(const char* path) const { return &GameObject::Find(path)->transform(); }
    template <class T>
    T* At(const char* path) const {
        return GameObject::Find(path)->GetComponent<T>();
    }

    test::TempDir assets;
    // Kept for the tests to assert on, because a fatal assertion can't be used in a constructor.
    bool loaded = false;
};

}  // namespace

TEST_F(RigData, ValuesAndComponentReferencesLoad) {
    ASSERT_TRUE(loaded);
    const auto& targets = At<TargetGroup>("Group")->m_Targets;
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_FLOAT_EQ(targets[0].radius, 0.5f);
    EXPECT_FLOAT_EQ(targets[1].weight, 3.0f);
    EXPECT_FLOAT_EQ(targets[1].radius, 1.0f);
    // The scene gives just the object's path, and the reference resolves to the TargetGroup
    // component on that object.
    EXPECT_EQ(At<VirtualCamera>("Wide")->m_FollowGroup.Get(), At<TargetGroup>("Group"));
    EXPECT_FLOAT_EQ(At<VirtualCamera>("Wide")->m_GroupFramingSize, 0.7f);
    EXPECT_EQ(At<VirtualCamera>("Wide")->m_Priority, 20);
    EXPECT_FLOAT_EQ(At<VirtualCamera>("Close")->m_Offset.z, -8.0f);
    EXPECT_FLOAT_EQ(At<CameraBrain>("Main Camera")->m_BlendTime, 1.5f);
}

// Scene data names a transform by its object's path.
TEST_F(RigData, TransformReferencesResolve) {
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Warnings(), 0);
    const auto& targets = At<TargetGroup>("Group")->m_Targets;
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].target.Get(), TransformAt("Doll"));
    EXPECT_EQ(targets[1].target.Get(), TransformAt("Doll/Hand"));
    EXPECT_EQ(At<VirtualCamera>("Wide")->m_LookAt.Get(), TransformAt("Doll"));
    EXPECT_EQ(At<VirtualCamera>("Close")->m_Follow.Get(), TransformAt("Doll/Hand"));
}
