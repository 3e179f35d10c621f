// Analytic inverse kinematics: a two-bone limb reaching for a point, a head turning to look.
// Every answer is finite, whatever the input: zero lengths, a target on the joint, colinear hints.
#pragma once

#include "platform/core/Transform.h"

namespace engine {

class IKSolver {
public:
    // World-space turns for a limb: the upper bone's new world rotation is upper * old, the lower
    // bone's is lower * upper * old (the upper turn carries the lower bone with it).
    struct TwoBoneTurn {
        Quat upper{1, 0, 0, 0};
        Quat lower{1, 0, 0, 0};
    };

    // Joint positions (world) of the limb: its root, its middle joint and its end. The end reaches
    // target, or points straight at it when out of reach; the middle joint bends towards bendHint (a
    // world direction; when it is along the limb, the present bend or any side is used). The upper
    // turn keeps the limb's bend plane attached to the upper bone, so the middle joint stays a hinge.
    static TwoBoneTurn SolveTwoBone(const Vec3& root, const Vec3& middle, const Vec3& end, const Vec3& target,
                                    const Vec3& bendHint);

    // Turns the upper and lower bones (end's parent chain) so end reaches target; weight 0..1 blends
    // each bone's local rotation from the present one to the solved one. Bone lengths never change.
    static void TwoBone(Transform& upper, Transform& lower, const Transform& end, const Vec3& target,
                        const Vec3& bendHint, float weight);

    // Turns head so its forward (a direction in its own frame) points at target, by no more than
    // limitDegrees, the turn scaled by weight 0..1.
    static void LookAt(Transform& head, const Vec3& forwardLocal, const Vec3& target, float weight, float limitDegrees);
};

}  // namespace engine
