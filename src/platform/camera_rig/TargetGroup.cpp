// Target group membership and its weighted centre and bounding sphere.
#include "platform/camera_rig/TargetGroup.h"

#include "platform/data/FieldList.h"

#include <algorithm>

namespace engine {

void TargetGroup::AddMember(Transform* member, float weight, float radius) {
    if (!member || FindMember(member) >= 0) return;
    m_Targets.push_back({member, weight, radius});
}

void TargetGroup::RemoveMember(Transform* member) {
    const int index = FindMember(member);
    // Erases the first match only; m_Targets can be edited directly, so it may hold the same
    // transform twice.
    if (index >= 0) m_Targets.erase(m_Targets.begin() + index);
}

int TargetGroup::FindMember(const Transform* member) const {
    // Entries without a target also give null from Get(), so a null search would otherwise match
    // one of them.
    if (!member) return -1;
    for (size_t i = 0; i < m_Targets.size(); ++i)
        if (m_Targets[i].target.Get() == member) return static_cast<int>(i);
    return -1;
}

bool TargetGroup::IsEmpty() const { return std::none_of(m_Targets.begin(), m_Targets.end(), Counts); }

Vec3 TargetGroup::Centre() const {
    Vec3 sum{0.0f};
    float weights = 0.0f;
    for (const Target& entry : m_Targets) {
        if (!Counts(entry)) continue;
        // Members at x = 0 with weight 1 and x = 4 with weight 3 give 12 / 4 = 3.
        sum += entry.target->position() * entry.weight;
        weights += entry.weight;
    }
    return weights > 0.0f ? sum / weights : transform().position();
}

BoundingSphere TargetGroup::Sphere() const {
    BoundingSphere sphere{Centre(), 0.0f};
    // The centre stays at the weighted mean, so the sphere need not be the smallest one. With the
    // centre at x = 3, a member at 0 of radius 1 needs 3 + 1 = 4 and one at 4 of radius 0.5 needs
    // 1.5, so the radius is 4. Weight decides only whether a member counts here, and a negative
    // radius is taken as 0.
    for (const Target& entry : m_Targets)
        if (Counts(entry))
            sphere.radius = std::max(sphere.radius,
                                     glm::length(entry.target->position() - sphere.centre) + std::max(entry.radius, 0.0f));
    return sphere;
}

void TargetGroup::Target::Fields(FieldList<Target>& f) {
    f("target", &Target::target);
    f("weight", &Target::weight);
    f("radius", &Target::radius);
}

void TargetGroup::Fields(FieldList<TargetGroup>& f) {
    f("m_Targets", &TargetGroup::m_Targets);
}

}  // namespace engine
