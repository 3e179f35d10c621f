// A weighted set of transforms that a camera frames as one: their centre and a sphere around them all.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"

namespace engine {

struct BoundingSphere {
    Vec3 centre{0.0f};    // world
    float radius = 0.0f;  // world units
};

class TargetGroup : public Component {
public:
    struct Target {
        Ref<Transform> target;  // null entries are skipped
        float weight = 1.0f;    // share in the centre; 0 or less leaves the entry out
        float radius = 0.0f;    // world units around the target's position

        static void Fields(FieldList<Target>& f);
    };

    // Free to resize and edit in place; a default entry counts fully once it has a target.
    std::vector<Target> m_Targets;

    // Appends an entry; a transform already in the group keeps its entry as it is.
    void AddMember(Transform* member, float weight, float radius);
    // Removes the transform's entry, if any.
    void RemoveMember(Transform* member);
    // Index of the transform's entry, or -1 (also for null).
    int FindMember(const Transform* member) const;

    // True when no entry has both a target and a positive weight.
    bool IsEmpty() const;
    // The weighted mean of the members' positions; the group's own position when empty.
    Vec3 Centre() const;
    // A sphere about Centre() that holds every member's sphere; radius 0 when empty.
    BoundingSphere Sphere() const;

    static void Fields(FieldList<TargetGroup>& f);

private:
    static bool Counts(const Target& entry) { return entry.target && entry.weight > 0.0f; }
};

}  // namespace engine
