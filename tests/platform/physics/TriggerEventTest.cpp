// Trigger Enter / Stay / Exit sequences, seen from both sides.
#include <map>
#include <sstream>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

// Scripts bodies in and out of a trigger volume and compares the events the world reports with
// what each side should see. The table test moves or destroys visitors, steps the world once, then
// turns each event into a text line through this function and a map of body names, so a whole run
// is compared as one ordered list. The last test lets a dynamic box fall instead and counts the
// events gathered by the shared scene helper. Kinds other than the three trigger ones read
// "collision", which no expected list contains, so a stray contact fails the case.
const char* KindName(PhysicsEventKind kind) {
    switch (kind) {
        case PhysicsEventKind::TriggerEnter: return "enter";
        case PhysicsEventKind::TriggerStay: return "stay";
        case PhysicsEventKind::TriggerExit: return "exit";
        default: return "collision";
    }
}

// Each visitor follows a script, one character a step: 'I' inside the trigger, '.' outside,
// 'X' destroyed before that step. The trigger itself goes at `destroyTriggerAt` (-1 = never).
struct TriggerCase {
    const char* name;
    std::vector<std::string> visitors;
    int destroyTriggerAt;
    std::vector<std::string> expected;  // "step kind self/other", T = trigger, A, B = visitors
};

class TriggerSequenceTest : public PhysicsTableFixture<TriggerCase> {};

TEST_P(TriggerSequenceTest, ReportsTheExpectedSequence) {
    const TriggerCase& c = GetParam();
    world.SetGravity({0.0f, 0.0f, 0.0f});
    std::map<uint32_t, std::string> names;
    BodyDesc triggerDesc;
    triggerDesc.trigger = true;
    triggerDesc.shape.halfExtents = glm::vec3(1.0f);
    const BodyId trigger = world.CreateBody(triggerDesc);
    names[trigger.index] = "T";
    std::vector<BodyId> visitors;
    for (size_t i = 0; i < c.visitors.size(); ++i) {
        BodyDesc desc;
        desc.kinematic = true;
        desc.shape = {ShapeType::Sphere, {}, 0.2f};
        desc.position = {5.0f, 0.0f, 0.0f};
        visitors.push_back(world.CreateBody(desc));
        // Entries stay after a body is destroyed, so an exit event that still carries its index
        // prints the right letter. No body is created later in the test, so the index cannot pass
        // to another one.
        names[visitors.back().index] = std::string(1, static_cast<char>('A' + i));
    }

    std::vector<std::string> log;
    // The first script sets the number of steps, so a case needs at least one visitor and the
    // other scripts must be at least as long.
    const int length = static_cast<int>(c.visitors[0].size());
    for (int step = 0; step < length; ++step) {
        if (step == c.destroyTriggerAt) world.DestroyBody(trigger);
        for (size_t i = 0; i < visitors.size(); ++i) {
            const char at = c.visitors[i][step];
            if (at == 'X') world.DestroyBody(visitors[i]);
            // A sits at y = 0 and B at 0.6. With a radius of 0.2 they stay 0.2 apart, and B still
            // ends at 0.8, inside the trigger's half height of 1.
            const float y = 0.6f * static_cast<float>(i);
            if (at == 'I') world.SetPosition(visitors[i], {0.2f, y, 0.0f});
            if (at == '.') world.SetPosition(visitors[i], {5.0f, y, 0.0f});
        }
        world.Step();
        for (const PhysicsEvent& e : world.Events()) {
            std::ostringstream line;
            line << step << ' ' << KindName(e.kind) << ' ' << names[e.self.index] << '/' << names[e.other.index];
            log.push_back(line.str());
        }
    }
    // Order counts too: the trigger's line comes before the visitor's within a pair, and the exit
    // left by a destroyed visitor comes before the stays of the same step.
    EXPECT_EQ(log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, TriggerSequenceTest,
    ::testing::Values(
        TriggerCase{"EntersAndLeavesAtOnce", {"..I.."}, -1,
                    {"2 enter T/A", "2 enter A/T", "3 exit T/A", "3 exit A/T"}},
        TriggerCase{"StaysThreeSteps", {".IIII."}, -1,
                    {"1 enter T/A", "1 enter A/T", "2 stay T/A", "2 stay A/T", "3 stay T/A", "3 stay A/T",
                     "4 stay T/A", "4 stay A/T", "5 exit T/A", "5 exit A/T"}},
        TriggerCase{"ComesBack", {"I.I"}, -1,
                    {"0 enter T/A", "0 enter A/T", "1 exit T/A", "1 exit A/T", "2 enter T/A", "2 enter A/T"}},
        TriggerCase{"TriggerDestroyedWhileOverlapping", {"III."}, 2,
                    {"0 enter T/A", "0 enter A/T", "1 stay T/A", "1 stay A/T", "2 exit A/T"}},
        TriggerCase{"VisitorDestroyedWhileOverlapping", {"IIX."}, -1,
                    {"0 enter T/A", "0 enter A/T", "1 stay T/A", "1 stay A/T", "2 exit T/A"}},
        TriggerCase{"TwoVisitorsAtOnce", {".II.", ".III"}, -1,
                    {"1 enter T/A", "1 enter A/T", "1 enter T/B", "1 enter B/T", "2 stay T/A", "2 stay A/T",
                     "2 stay T/B", "2 stay B/T", "3 exit T/A", "3 exit A/T", "3 stay T/B", "3 stay B/T"}},
        TriggerCase{"TwoVisitorsOneDestroyed", {"IIII", "IXII"}, -1,
                    {"0 enter T/A", "0 enter A/T", "0 enter T/B", "0 enter B/T", "1 exit T/B", "1 stay T/A",
                     "1 stay A/T", "2 stay T/A", "2 stay A/T", "3 stay T/A", "3 stay A/T"}}),
    CaseName());

TEST_F(PhysicsFixture, DynamicBodyFallingThroughATriggerEntersAndLeavesOnce) {
    CreateFloor(-5.0f);
    BodyDesc triggerDesc;
    triggerDesc.trigger = true;
    triggerDesc.shape.halfExtents = {2.0f, 0.5f, 2.0f};
    const BodyId trigger = world.CreateBody(triggerDesc);
    const BodyId box = CreateBox({0.0f, 2.0f, 0.0f}, 1.0f, glm::vec3(0.2f));

    // At 9.81 m/s² the box overlaps the trigger for about 0.23 s, while its centre falls from 0.7
    // to -0.7, and comes to rest near y = -4.8 after about 1.2 s, well within the two seconds.
    Simulate(2.0f);

    EXPECT_EQ(CountEvents(PhysicsEventKind::TriggerEnter, trigger), 1);
    EXPECT_EQ(CountEvents(PhysicsEventKind::TriggerExit, trigger), 1);
    EXPECT_EQ(CountEvents(PhysicsEventKind::TriggerEnter, box), 1);
    EXPECT_GT(CountEvents(PhysicsEventKind::TriggerStay, box), 0);
    EXPECT_LT(world.GetPosition(box).y, -4.0f) << "a trigger does not stop what passes";
}

}  // namespace
}  // namespace engine::test
