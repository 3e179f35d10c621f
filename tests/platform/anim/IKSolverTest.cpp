// Two-bone IK on a limb of three transforms, and the head's look-at.
#include <limits>

#include "AnimFixture.h"
#include "platform/anim/IKSolver.h"

using namespace engine;

namespace {

// Checks the IK solver directly on small transform hierarchies, without an engine or frames. Each
// test goes through a table of cases, builds a fresh limb or head under a turned parent, notes the
// world positions before solving, calls IKSolver and measures the result. Limb does this set-up
// for the two-bone tests, while the look-at test builds its own body and head. The two constants
// below supply inputs that are not usable numbers.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Covers positions; rotations go through test::Finite, which takes a quaternion.
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A limb under a moved and turned parent: upper > lower > end, straight along the parent's +x,
// the lower bone bent about the parent's y by `bendDegrees`.
struct Limb {
    // The three joint pointers lead into the hierarchy under this object, so they are good only as
    // long as the Limb is.
    GameObject base{"Base"};
    Transform *upper, *lower, *end;
    float l1, l2;
    Limb(float upperLength, float lowerLength, float bendDegrees = 0) : l1(upperLength), l2(lowerLength) {
        base.transform().SetLocalPosition({1, 2, 3});
        // A moved and turned parent makes local and world space differ, so a solver that mixes
        // them up misses the target.
        base.transform().SetLocalRotation(QuatFromEuler({10, 20, 30}));
        upper = &base.transform().CreateChild("Upper")->transform();
        upper->SetLocalPosition({0.1f, 0, 0});
        lower = &upper->CreateChild("Lower")->transform();
        // Each bone lies along its own +x, so the child's local offset is the length of the bone:
        // l1 here and l2 for the end.
        lower->SetLocalPosition({l1, 0, 0});
        lower->SetLocalRotation(QuatFromEuler({0, bendDegrees, 0}));
        end = &lower->CreateChild("End")->transform();
        end->SetLocalPosition({l2, 0, 0});
    }
    // Target and hint are in world space, the target a point and the hint a direction; the default
    // weight applies the solution fully.
    void Solve(const Vec3& target, const Vec3& hint, float weight = 1.0f) {
        IKSolver::TwoBone(*upper, *lower, *end, target, hint, weight);
    }
    // Includes the joint positions, since a bad rotation higher up shows in every position below
    // it.
    bool AllFinite() const {
        return test::Finite(upper->localRotation()) && test::Finite(lower->localRotation()) && Finite(end->position()) &&
               Finite(lower->position());
    }
};

TEST(TwoBoneIK, ReachesWhatIsInReachAndStraightensTowardsTheRest) {
    struct Case {
        const char* name;
        float l1, l2, bend;
        Vec3 offset;  // target - upper joint, world
        Vec3 hint;
    };
    // With lengths 0.3 and 0.25 the end can be from 0.05 to 0.55 away from the upper joint. The
    // last case has 0.4 and 0.2 and so cannot fold closer than 0.2, though its target is at 0.1.
    const Case cases[] = {
        {"in reach, straight start", 0.3f, 0.25f, 0, {0.2f, -0.3f, 0.1f}, {0, 0, 1}},
        {"in reach, bent start", 0.3f, 0.25f, 40, {-0.1f, 0.35f, 0.2f}, {0, -1, 0}},
        {"in reach, bent the other way", 0.3f, 0.25f, -60, {0.0f, -0.2f, -0.3f}, {1, 0, 0}},
        {"just in reach", 0.3f, 0.25f, 20, {0, 0.5499f, 0}, {0, 0, 1}},
        {"out of reach", 0.3f, 0.25f, 30, {2, 1, 0.5f}, {0, 0, 1}},
        {"out of reach behind", 0.3f, 0.25f, 0, {-1, 0, 0}, {0, 1, 0}},
        {"nearer than the limb folds", 0.4f, 0.2f, 10, {0, 0.1f, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Limb limb(c.l1, c.l2, c.bend);
        // Noted before solving: the expected end is measured from it, and the upper joint may turn
        // but not move.
        const Vec3 a = limb.upper->position();
        limb.Solve(a + c.offset, c.hint);
        // The distance the end can really take: 2.29 becomes 0.55 for the far target, and 0.1
        // becomes 0.2 for the one that is too near.
        const float reach = std::clamp(glm::length(c.offset), std::abs(c.l1 - c.l2), c.l1 + c.l2);
        const Vec3 dir = glm::normalize(c.offset);
        const Vec3 b = limb.lower->position(), e = limb.end->position();
        EXPECT_LT(glm::distance(e, a + dir * reach), 1e-3f);
        EXPECT_LT(glm::distance(limb.upper->position(), a), 1e-6f);
        // Solving may only rotate; a changed distance between joints would mean that a bone was
        // stretched.
        EXPECT_NEAR(glm::distance(a, b), c.l1, 1e-5f);
        EXPECT_NEAR(glm::distance(b, e), c.l2, 1e-5f);
        if (glm::length(c.offset) > c.l1 + c.l2) {
            // With dir of length 1, the cross product's length is the middle joint's distance from
            // the line, which is 0 for a straight limb.
            EXPECT_LT(glm::length(glm::cross(b - a, dir)), 1e-3f) << "the middle joint lies on the line to the target";
        }
    }
}

TEST(TwoBoneIK, MiddleJointBendsTowardsTheHintAboutOneHingeAxis) {
    // Its length is about 0.39, well inside the reach of 0.55, so the limb has to bend and the
    // middle joint has a side to be on.
    const Vec3 offset(0.25f, -0.3f, 0.0f);
    for (const Vec3& hint : {Vec3(0, 0, 1), Vec3(0, 0, -1), Vec3(0, 1, 0), Vec3(-1, -1, 0), Vec3(0.3f, 0.2f, 1)}) {
        // Starting straight or bent either way must give the same side, as only the hint may
        // choose it.
        for (float startBend : {0.0f, 50.0f, -50.0f}) {
            SCOPED_TRACE(testing::Message() << "hint " << hint.x << "," << hint.y << "," << hint.z << " start bend " << startBend);
            Limb limb(0.3f, 0.25f, startBend);
            const Vec3 a = limb.upper->position();
            limb.Solve(a + offset, hint);
            const Vec3 dir = glm::normalize(offset);
            // Removes the part along the line to the target. Only the rest of a hint can steer the
            // middle joint, so a slanted hint is compared by its sideways part.
            auto across = [&](const Vec3& v) { return v - dir * glm::dot(v, dir); };
            const Vec3 side = across(limb.lower->position() - a);
            // A cosine of 0.999 allows about 2.5 degrees between the bend and the hint.
            EXPECT_GT(glm::dot(glm::normalize(side), glm::normalize(across(hint))), 0.999f);
            // The lower bone turns about an axis across itself (its +x): a hinge, no twist.
            const Quat q = limb.lower->localRotation();
            // The vector part of a quaternion points along its axis. It can be normalized here
            // because the bent limb guarantees a turn that is not zero.
            const Vec3 axis(q.x, q.y, q.z);
            EXPECT_LT(std::abs(glm::dot(glm::normalize(axis), Vec3(1, 0, 0))), 1e-3f);
        }
    }
}

TEST(TwoBoneIK, WeightBlendsFromTheAnimatedPoseToTheSolvedOne) {
    const Vec3 offset(0.1f, -0.35f, 0.2f), hint(0, 0, 1);
    struct Case {
        float weight;
        // 0 means the end has not come nearer, 1 that it is on the target.
        float minShare, maxShare;  // of the way from the animated end to the target
    };
    // Not a number and negative weights count as 0, and 3 counts as 1. Half weight gets a wide
    // band because the share is measured by distance, which need not grow evenly with the weight.
    const Case cases[] = {{0.0f, 0, 0}, {kNaN, 0, 0}, {-1.0f, 0, 0}, {0.5f, 0.2f, 0.8f}, {1.0f, 1, 1}, {3.0f, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        Limb limb(0.3f, 0.25f, 30);
        const Vec3 target = limb.upper->position() + offset;
        const Quat upper0 = limb.upper->localRotation(), lower0 = limb.lower->localRotation();
        // The divisor of the share; the limb starts bent by 30 degrees with its end away from the
        // target, so it is not zero.
        const float before = glm::distance(limb.end->position(), target);
        limb.Solve(target, hint, c.weight);
        const float share = 1.0f - glm::distance(limb.end->position(), target) / before;
        EXPECT_GE(share, c.minShare - 1e-3f);
        EXPECT_LE(share, c.maxShare + 1e-3f);
        if (c.maxShare == 0) {
            // Exact equality: at weight 0 the rotations have to stay untouched, not merely come
            // out close.
            EXPECT_EQ(limb.upper->localRotation(), upper0);
            EXPECT_EQ(limb.lower->localRotation(), lower0);
        }
    }
}

TEST(TwoBoneIK, DegenerateInputsGiveFiniteAnswers) {
    struct Case {
        const char* name;
        float l1, l2, bend;
        Vec3 offset, hint;
    };
    // Zero lengths, coinciding points, hints parallel to the limb and values that are not finite
    // would each put a zero or a NaN into a division or a normalization. A straight limb lies
    // along the parent's +x, so the offset 0.3 falls on its middle joint and 0.55 on its end.
    const Case cases[] = {
        {"no upper length", 0, 0.25f, 0, {0.1f, 0.1f, 0}, {0, 0, 1}},
        {"no lower length", 0.3f, 0, 0, {0.1f, 0.1f, 0}, {0, 0, 1}},
        {"no length at all", 0, 0, 0, {0.1f, 0.1f, 0}, {0, 0, 1}},
        {"target on the upper joint", 0.3f, 0.3f, 0, {0, 0, 0}, {0, 0, 1}},
        {"target on the upper joint, bent", 0.3f, 0.2f, 45, {0, 0, 0}, {0, 0, 1}},
        {"target on the middle joint", 0.3f, 0.25f, 0, {0.3f, 0, 0}, {0, 0, 1}},
        {"hint along the limb", 0.3f, 0.25f, 0, {0.4f, 0, 0}, {1, 0, 0}},
        {"straight and colinear at full reach", 0.3f, 0.25f, 0, {0.55f, 0, 0}, {1, 0, 0}},
        {"no hint", 0.3f, 0.25f, 0, {0.2f, 0.2f, 0}, {0, 0, 0}},
        {"hint not a number", 0.3f, 0.25f, 0, {0.2f, 0.2f, 0}, {kNaN, 0, 1}},
        {"target not a number", 0.3f, 0.25f, 20, {kNaN, 0, 0}, {0, 0, 1}},
        {"target at infinity", 0.3f, 0.25f, 20, {kInf, 0, 0}, {0, 0, 1}},
        {"tiny limb", 1e-5f, 1e-5f, 0, {1, 1, 1}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Limb limb(c.l1, c.l2, c.bend);
        // The limb's joints in world space, whatever the parent's turn: hints and offsets along it.
        const Quat toWorld = limb.base.transform().rotation();
        const Vec3 a = limb.upper->position();
        limb.Solve(a + toWorld * c.offset, toWorld * c.hint);
        EXPECT_TRUE(limb.AllFinite());
        // The bone lengths must hold even where no sensible target exists, including those of
        // length 0.
        EXPECT_NEAR(glm::distance(limb.lower->position(), limb.end->position()), c.l2, 1e-5f);
        EXPECT_NEAR(glm::distance(a, limb.lower->position()), c.l1, 1e-5f);
    }
}

TEST(LookAt, TurnsTheHeadTowardsThePointByNoMoreThanTheLimit) {
    struct Case {
        const char* name;
        float yaw, pitch;  // degrees from the head's forward to the target
        float weight, limit;
        float turn;  // expected degrees of turn
    };
    // The turn is the angle to the target scaled by the weight and capped by the limit: 40 at half
    // weight gives 20, and 120 under a limit of 70 gives 70. A limit that is not a number turns
    // nothing.
    const Case cases[] = {
        {"ahead", 0, 0, 1, 70, 0},
        {"to the side", 30, 0, 1, 70, 30},
        {"up", 0, 50, 1, 70, 50},
        {"far to the side", 120, 0, 1, 70, 70},
        {"straight behind", 180, 0, 1, 70, 70},
        {"half weight", 40, 0, 0.5f, 70, 20},
        {"no weight", 40, 0, 0, 70, 0},
        {"limit not a number", 40, 0, 1, kNaN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject body("Body");
        // Turns the head's parent, so that a world direction used as a local one gives a wrong
        // angle.
        body.transform().SetLocalRotation(QuatFromEuler({0, 25, 0}));
        Transform& head = body.transform().CreateChild("Head")->transform();
        head.SetLocalPosition({0, 1.5f, 0});
        const Vec3 forwardLocal(0, 0, -1);
        const Vec3 forward0 = head.rotation() * forwardLocal;
        // Yaw and pitch are applied in the body's frame, which the head shares as it has no turn
        // of its own yet; the result has length 1.
        const Vec3 toTarget = body.transform().rotation() * (QuatFromEuler({c.pitch, c.yaw, 0}) * forwardLocal);
        IKSolver::LookAt(head, forwardLocal, head.position() + 2.0f * toTarget, c.weight, c.limit);
        const Vec3 forward = head.rotation() * forwardLocal;
        ASSERT_TRUE(Finite(forward));
        EXPECT_NEAR(glm::degrees(std::acos(std::clamp(glm::dot(forward0, forward), -1.0f, 1.0f))), c.turn, 0.05f);
        // The size of the turn alone would accept a turn the wrong way, so the angle left must
        // shrink by the same amount: 120 - 70 = 50. Straight behind is skipped because the dot
        // product there is about -1, and rounding below that would make the unclamped acos NaN.
        if (c.turn > 0 && c.yaw < 180) {
            EXPECT_NEAR(glm::degrees(std::acos(std::clamp(glm::dot(forward, toTarget), -1.0f, 1.0f))),
                        glm::degrees(std::acos(glm::dot(forward0, toTarget))) - c.turn, 0.05f)
                << "the turn goes towards the target";
        }
        // The head's rotation has to stay a unit quaternion, or the transforms built on it would
        // be scaled.
        EXPECT_NEAR(glm::length(head.localRotation()), 1.0f, 1e-5f);
    }
    GameObject lone("Head");
    // The target coincides with the head, so there is no direction to normalize and the rotation
    // must stay exactly the identity.
    IKSolver::LookAt(lone.transform(), {0, 0, -1}, lone.transform().position(), 1, 70);
    EXPECT_EQ(lone.transform().localRotation(), Quat(1, 0, 0, 0)) << "a target on the head turns nothing";
}

}  // namespace
