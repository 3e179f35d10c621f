// The character of a skin: puppet, grabbing limbs, body meshes, face and accessories.
#include "player/CharacterBuilder.h"

#include "platform/anim/HumanBone.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/puppet/PuppetBuilder.h"
#include "player/AnimatorIKRelay.h"
#include "player/CGrab.h"
#include "player/GrabList.h"

using namespace engine;

namespace {

// Assembles a playable character from a style. PuppetBuilder makes the ragdoll and its animated
// target first, because the limbs, meshes, face and accessories are all attached to the bodies it
// returns. Meshes are separate child objects, so their scale and rotation leave the body's own
// transform alone.
GameObject* Child(Transform& parent, const std::string& name) { return Engine::Current().CreateGameObject(name, &parent); }

void AddMesh(Transform& parent, const std::string& name, PrimitiveShape shape, Vec3 position, Vec3 scale, Vec3 euler, Color color) {
    GameObject* go = Child(parent, name);
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalScale(scale);
    go->transform().SetLocalEulerAngles(euler);
    auto* m = go->AddComponent<MeshRenderer>();
    m->mesh = shape;
    m->color = color;
}

// A mesh in the place of the body's collider, a little chunkier than it for a toy-like look.
void BodyMesh(GameObject& body, Color color) {
    // Limbs are widened more than the trunk. A capsule of radius 0.1 is drawn 0.29 across, while a
    // box 1 wide is drawn 1.1 wide.
    constexpr float kLimbThickness = 1.45f, kTrunkThickness = 1.1f;
    if (auto* b = body.GetComponent<BoxCollider>())
        AddMesh(body.transform(), "Mesh", PrimitiveShape::Box, b->center, b->size * kTrunkThickness, {}, color);
    if (auto* s = body.GetComponent<SphereCollider>())
        AddMesh(body.transform(), "Mesh", PrimitiveShape::Sphere, s->center, Vec3(2.0f * s->radius * kTrunkThickness), {}, color);
    if (auto* c = body.GetComponent<CapsuleCollider>()) {
        // The capsule mesh stands along y, so a collider along x is turned 90 degrees about z, and
        // one along z 90 degrees about x.
        const Vec3 euler = c->direction == 0 ? Vec3(0, 0, 90) : c->direction == 2 ? Vec3(90, 0, 0) : Vec3(0.0f);
        const float across = 2.0f * c->radius * kLimbThickness;
        // Only the width is enlarged; the length follows the collider's height.
        AddMesh(body.transform(), "Mesh", PrimitiveShape::Capsule, c->center, {across, 0.5f * c->height, across}, euler, color);
    }
}

// Bones not named here, such as the head, take the skin colour.
Color ColourOf(HumanBone bone, const CharacterStyle& s) {
    switch (bone) {
        case HumanBone::Hips: case HumanBone::LeftUpperLeg: case HumanBone::RightUpperLeg:
        case HumanBone::LeftLowerLeg: case HumanBone::RightLowerLeg: return s.bottom;
        case HumanBone::Spine: case HumanBone::Chest: case HumanBone::LeftUpperArm: case HumanBone::RightUpperArm: return s.top;
        case HumanBone::LeftHand: case HumanBone::RightHand: return s.hands;
        case HumanBone::LeftFoot: case HumanBone::RightFoot: return s.shoes;
        default: return s.skin;
    }
}

// The names must match exactly, capitals included. A match leaves out the eyes and mouth, which
// would otherwise be built on the covered head.
bool CoversFace(const CharacterStyle& s) {
    for (auto& a : s.accessories)
        if (a.name == "Casing" || a.name == "Helmet" || a.name == "Hood") return true;
    return false;
}
}  // namespace

void BuildCharacter(GameObject& root, const CharacterStyle& style) {
    PuppetBuildOptions options;
    options.layer = kBodyLayer;
    const BuiltPuppet built = PuppetBuilder::Build(root, style.proportions, options);
    // The relay sits on the animated target and passes its inverse-kinematics pass on to
    // CPlayer::AnimatorIK.
    built.target->AddComponent<AnimatorIKRelay>();

    GrabList* list = built.puppetObject->AddComponent<GrabList>();
    // The order matters: it becomes the order of the grab list and agrees with the EnBody numbers,
    // hands first, then feet, then hips.
    const std::pair<HumanBone, CGrab::EnBody> limbs[] = {
        {HumanBone::LeftHand, CGrab::EnBody::LeftHand}, {HumanBone::RightHand, CGrab::EnBody::RightHand},
        {HumanBone::LeftFoot, CGrab::EnBody::LeftFoot}, {HumanBone::RightFoot, CGrab::EnBody::RightFoot},
        {HumanBone::Hips, CGrab::EnBody::Hips}};
    for (auto [bone, type] : limbs) {
        // The body is used without a test, so the puppet must supply one for each bone in the
        // table. The mesh loop below needs one for each human bone.
        RigidBody* body = built.bodies[static_cast<int>(bone)];
        CGrab* grab = body->gameObject().AddComponent<CGrab>();
        grab->m_Type = type;
        grab->puppet = built.puppet;
        grab->grabLayer = kBlockLayer;
        list->m_GrabList.emplace_back(grab);
    }

    for (int i = 0; i < kHumanBoneCount; ++i)
        BodyMesh(built.bodies[i]->gameObject(), ColourOf(static_cast<HumanBone>(i), style));
    if (!CoversFace(style)) {
        Transform& head = built.bodies[static_cast<int>(HumanBone::Head)]->transform();
        // Face positions and sizes are fractions of the head size, so the face grows with it. At
        // 0.5 the eyes sit at x -0.085 and 0.085, y 0.275 and z -0.2, which makes the negative z
        // side the front.
        const float h = style.proportions.headSize;
        for (float x : {-0.17f, 0.17f})
            AddMesh(head, "Eye", PrimitiveShape::Sphere, Vec3(x, 0.55f, -0.4f) * h, Vec3(0.13f * h), {}, Color{0.1f, 0.1f, 0.12f, 1});
        AddMesh(head, "Mouth", PrimitiveShape::Box, Vec3(0, 0.3f, -0.42f) * h, Vec3(0.22f, 0.04f, 0.04f) * h, {}, Color{0.55f, 0.15f, 0.15f, 1});
    }
    for (const Accessory& a : style.accessories) {
        // An accessory whose bone name is not recognised is skipped, and the rest are still added.
        const auto bone = HumanBoneFromName(a.bone);
        RigidBody* body = bone ? built.bodies[static_cast<int>(*bone)] : nullptr;
        if (body) AddMesh(body->transform(), a.name, a.shape, a.position, a.scale, a.rotation, a.color);
    }
}
