// A look at the poses: draws each pose of a pose asset as a stick figure, from the front (as the
// camera at -z sees it) and from the character's right side, into one PNG.
// Usage: fd_anim_posecard OUT.png [POSE_ASSET] [ASSETS_DIR]
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/anim/HumanoidSkeleton.h"
#include "platform/anim/PoseLibrary.h"
#include "platform/core/Engine.h"
#include "platform/data/Assets.h"

using namespace engine;

namespace {

// Makes a contact sheet with one column per pose after a column for the rest pose, front views in
// the upper row and side views in the lower. A single skeleton serves all columns: main combines a
// pose with the captured rest pose, applies it to the bones, and DrawFigure then reads the bones'
// world positions. So each pose must be applied before its two figures are drawn. The canvas is a
// plain RGB buffer that becomes a PNG only after the last column.
constexpr int kCell = 320;    // pixels
constexpr float kScale = 150;  // pixels per metre

struct Canvas {
    int width, height;
    std::vector<unsigned char> rgb;
    Canvas(int w, int h) : width(w), height(h), rgb(size_t(w) * h * 3, 255) {}
    void Dot(int x, int y, const unsigned char* c, int r) {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const int px = x + dx, py = y + dy;
                // Drops the corners of the square and all pixels off the canvas before the buffer
                // is indexed. With r = 2 the offset (2, 0) is kept, as 4 <= 4, and (2, 1) is
                // dropped, as 5 > 4.
                if (dx * dx + dy * dy > r * r || px < 0 || py < 0 || px >= width || py >= height) continue;
                for (int k = 0; k < 3; ++k) rgb[(size_t(py) * width + px) * 3 + k] = c[k];
            }
    }
    void Line(Vec2 a, Vec2 b, const unsigned char* c, int r) {
        // Always at least 1, so the division below is defined even when a equals b. A length of
        // 10.6 gives 11 steps, each shorter than a pixel, so the line has no gaps.
        const int steps = int(glm::length(b - a)) + 1;
        for (int i = 0; i <= steps; ++i) {
            const Vec2 p = a + (b - a) * (float(i) / steps);
            Dot(int(p.x), int(p.y), c, r);
        }
    }
};

const unsigned char kBody[3] = {40, 40, 40}, kLeft[3] = {40, 90, 220}, kRight[3] = {220, 60, 40},
                    kGround[3] = {180, 180, 180}, kJoint[3] = {0, 0, 0};

const unsigned char* ColourOf(HumanBone b) {
    const std::string n = HumanBoneName(b);
    return n.starts_with("Left") ? kLeft : n.starts_with("Right") ? kRight : kBody;
}

// Draws the skeleton into a cell; side = false for the front view.
void DrawFigure(Canvas& canvas, const HumanoidSkeleton& s, const HumanoidProportions& p, int cellX, int cellY, bool side) {
    // The pixel where the world origin lands: the middle of the cell, 30 pixels above its lower
    // edge. Column 1, row 0 gives (480, 290), which leaves 290 / 150 = 1.93 m of height above the
    // ground within the cell.
    const Vec2 origin(cellX * kCell + kCell / 2.0f, cellY * kCell + kCell - 30.0f);
    auto project = [&](const Vec3& w) {
        // Depth is simply dropped, so there is no perspective. In the front view the point (-0.2,
        // 1, 0) lands 30 pixels right of the origin and 150 above it, as image y grows downwards.
        const float across = side ? -w.z : -w.x;  // front: the camera's right is -x; side: the character faces right
        return origin + Vec2(across, -w.y) * kScale;
    };
    canvas.Line(origin + Vec2(-kCell / 2.0f + 10, 0), origin + Vec2(kCell / 2.0f - 10, 0), kGround, 0);
    // Each bone's segment runs from its parent; shoulder and hip lines join the limbs to the body.
    for (int i = 1; i < kHumanBoneCount; ++i) {
        // The loop starts at 1 because bone 0 is the root of the hierarchy and has no parent to
        // dereference below.
        const auto bone = static_cast<HumanBone>(i);
        const bool joinsBody = bone == HumanBone::LeftUpperArm || bone == HumanBone::RightUpperArm ||
                               bone == HumanBone::LeftUpperLeg || bone == HumanBone::RightUpperLeg;
        canvas.Line(project(s.bone(*HumanBoneParent(bone))->position()), project(s.bone(bone)->position()),
                    joinsBody ? kBody : ColourOf(bone), joinsBody ? 1 : 2);
    }
    // Ends: hands, feet (towards the toes) and the head.
    for (auto [bone, length, dir] : {std::tuple{HumanBone::LeftHand, p.hand, Vec3(-1, 0, 0)},
                                     std::tuple{HumanBone::RightHand, p.hand, Vec3(1, 0, 0)},
                                     std::tuple{HumanBone::LeftFoot, p.foot, Vec3(0, 0, -1)},
                                     std::tuple{HumanBone::RightFoot, p.foot, Vec3(0, 0, -1)}}) {
        // These bones have no child to draw a line to, so the tip is a point in the bone's own
        // space. It therefore turns with the pose.
        const Transform* t = s.bone(bone);
        canvas.Line(project(t->position()), project(t->TransformPoint(dir * length)), ColourOf(bone), 2);
    }
    const Transform* head = s.bone(HumanBone::Head);
    const Vec3 top = head->TransformPoint(Vec3(0, p.headSize, 0));
    canvas.Line(project(head->position()), project(top), kBody, 2);
    const Vec2 face = project(head->TransformPoint(Vec3(0, p.headSize * 0.55f, 0)));
    // A head size of 0.25 m would give a radius of 15 pixels. The disc covers 0.15 to 0.95 of the
    // head's height.
    canvas.Dot(int(face.x), int(face.y), kBody, int(p.headSize * 0.4f * kScale));
    // The nose shows where the face is.
    canvas.Line(project(head->TransformPoint(Vec3(0, p.headSize * 0.5f, 0))),
                project(head->TransformPoint(Vec3(0, p.headSize * 0.5f, -p.headSize * 0.6f))), kRight, 2);
    for (int i = 0; i < kHumanBoneCount; ++i) {
        // Joints come last so that no line covers them.
        const Vec2 j = project(s.bone(static_cast<HumanBone>(i))->position());
        canvas.Dot(int(j.x), int(j.y), kJoint, 3);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [POSE_ASSET] [ASSETS_DIR]\n", argv[0]);
        return 2;
    }
    Engine engine;
    // The root is set before the load, which names its asset by a relative path.
    Assets::SetRoot(argc > 3 ? argv[3] : FD_ASSET_DIR);
    const auto library = PoseLibrary::Load(argc > 2 ? argv[2] : "animation/humanoid_poses.json");
    if (!library) return 1;
    const HumanoidProportions proportions;
    GameObject* root = engine.CreateGameObject("Character");
    const HumanoidSkeleton skeleton = HumanoidSkeleton::Build(root->transform(), proportions);
    // Taken before any pose is applied, as every column is built on these values.
    const SkeletonPose rest = skeleton.CaptureLocal();

    Canvas canvas(kCell * (library->poseCount() + 1), kCell * 2);
    for (int i = 0; i <= library->poseCount(); ++i) {
        // A fresh copy, so nothing of the previous column's pose carries over.
        SkeletonPose posed = rest;
        if (i > 0) {
            const AnimPose& pose = library->pose(i - 1);
            // The pose's rotation goes on the right, so it acts in the bone's own rest frame;
            // swapping the factors would change the result wherever the rest rotation is not
            // identity.
            for (int b = 0; b < kHumanBoneCount; ++b) posed[b].localRotation = rest[b].localRotation * pose.rotations[b];
            posed[0].localPosition += pose.hipsOffset;
            std::printf("column %d: %s\n", i, pose.name.c_str());
        } else {
            std::printf("column 0: rest\n");
        }
        skeleton.ApplyLocal(posed);
        DrawFigure(canvas, skeleton, proportions, i, 0, false);
        DrawFigure(canvas, skeleton, proportions, i, 1, true);
    }
    // stb returns 0 on failure, which becomes exit code 1, the same as for a pose asset that does
    // not load; 2 is kept for wrong usage.
    return stbi_write_png(argv[1], canvas.width, canvas.height, 3, canvas.rgb.data(), canvas.width * 3) ? 0 : 1;
}
