// Grows the drawn surroundings with the camera's widest view so far.
#include "stage_objects/WorldEdges.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/data/FieldList.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "stage_objects/CFloor.h"
#include "stage_objects/Wall.h"

using namespace engine;

// Each LateUpdate finds the stage's wall and floor, works out which part of each one's z plane the
// camera sees, and extends both past that view by m_Margin. CoverWall adds tiles on the wall's own
// grid, and CoverGround stretches three pieces beside and under the floor. Both remember how far
// they have reached and only grow, so a view already covered costs little. The wall has to be
// initialised first, because its grid and tile colour are the starting point.
void WorldEdges::Fields(FieldList<WorldEdges>& f) { f("m_Margin", &WorldEdges::m_Margin); }

bool WorldEdges::ViewAt(float z, ScreenRect& out) {
    const Camera* cam = Camera::main();
    if (!cam) return false;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    bool any = false;
    // Each screen corner gives a ray through its points at depths 1 and 2, which is followed to
    // the plane; the result is the box round the four hits.
    for (Vec2 corner : {Vec2(0, 0), Vec2(w, 0), Vec2(0, h), Vec2(w, h)}) {
        const Vec3 a = cam->ScreenToWorldPoint({corner.x, corner.y, 1.0f});
        const Vec3 b = cam->ScreenToWorldPoint({corner.x, corner.y, 2.0f});
        if (std::abs(b.z - a.z) < 1e-6f) return false;  // a camera looking along the plane sees no end of it
        // With a.z = -9, b.z = -8 and z = 0, t is 9: nine steps of b - a from a reach the plane.
        const float t = (z - a.z) / (b.z - a.z);
        // The plane is not beyond the depth 1 point on this ray, so there is no usable view and
        // the caller skips the cover for this frame.
        if (t <= 0.0f) return false;
        const Vec3 p = a + (b - a) * t;
        const Vec2 q(p.x, p.y);
        out = any ? ScreenRect{glm::min(out.min, q), glm::max(out.max, q)} : ScreenRect{q, q};
        any = true;
    }
    return true;
}

bool WorldEdges::FindStage() {
    // The children are searched once per stage; after that the stored references answer.
    if (stage_) return wall_ || floor_;
    GameObject* so = GameObject::Find("StageObject");
    Transform* stage = so ? so->transform().GetChild(0) : nullptr;
    if (!stage) return false;
    stage_ = stage;
    for (int i = 0; i < stage->childCount(); ++i) {
        GameObject& child = stage->GetChild(i)->gameObject();
        if (!wall_) wall_ = child.GetComponent<Wall>();
        if (!floor_) floor_ = child.GetComponent<CFloor>();
    }
    return wall_ || floor_;
}

void WorldEdges::LateUpdate() {
    if (!FindStage()) return;
    // Before Init has run there may be no first tile to take the colour from.
    if (wall_ && wall_->m_bReady) {
        ScreenRect view;
        if (ViewAt(wall_->startPos.z + wall_->transform().position().z, view)) CoverWall(view);
    }
    if (floor_) {
        ScreenRect view;
        if (ViewAt(floor_->transform().position().z, view)) CoverGround(view);
    }
}

void WorldEdges::CoverWall(const ScreenRect& view) {
    Wall& wall = *wall_;
    if (!wall.m_WallObject || wall.offset.x <= 0.0f || wall.offset.y <= 0.0f || wall.x_count <= 0 || wall.y_count <= 0) return;
    // A negative rowMax_ marks the first pass. y_count is above zero here, so the block runs only
    // once.
    if (rowMax_ < 0) {  // the wall's own grid, in its own colour
        colMin_ = 0, colMax_ = wall.x_count - 1, rowMax_ = wall.y_count - 1;
        if (Transform* first = wall.transform().Find("wallobj_0_0"))
            if (auto* sprite = first->gameObject().GetComponent<SpriteRenderer>()) tileColor_ = sprite->color;
    }
    // Tiles whose centres lie within half a step past the margin cover it: columns both ways, rows
    // upwards (the floor hides the wall below its first row).
    const auto column = [&](float x) { return (x - wall.startPos.x) / wall.offset.x; };
    // Rounded outwards: with startPos.x 0, step 1, margin 5 and a view from x = -7.3,
    // column(-12.3) floors to -13. The min with colMin_ keeps the range from shrinking.
    const int wantMin = std::min(colMin_, static_cast<int>(std::floor(column(view.min.x - m_Margin))));
    const int wantMax = std::max(colMax_, static_cast<int>(std::ceil(column(view.max.x + m_Margin))));
    const int wantRow = std::max(rowMax_, static_cast<int>(std::ceil((view.max.y + m_Margin - wall.startPos.y) / wall.offset.y)));
    if (wantMin == colMin_ && wantMax == colMax_ && wantRow == rowMax_) return;
    const float z = wall.startPos.z + wall.transform().position().z;
    for (int row = 0; row <= wantRow; ++row)
        for (int col = wantMin; col <= wantMax; ++col) {
            if (col >= colMin_ && col <= colMax_ && row <= rowMax_) continue;  // made already
            // Leaving here keeps the old bounds, yet no tile is made twice: added_ stays at the
            // cap, so later calls stop at their first missing tile.
            if (added_ >= kMaxTiles) return;
            GameObject* tile = SceneLoader::Instantiate(*wall.m_WallObject, &transform());
            tile->name = "walledge_" + std::to_string(col) + "_" + std::to_string(row);
            if (auto* sprite = tile->GetComponent<SpriteRenderer>()) sprite->color = tileColor_;
            tile->transform().SetPosition({wall.startPos.x + wall.offset.x * col, wall.startPos.y + wall.offset.y * row, z});
            ++added_;
        }
    // Stored only after the whole rectangle is filled, since the skip test above takes everything
    // inside these bounds as made.
    colMin_ = wantMin, colMax_ = wantMax, rowMax_ = wantRow;
}

void WorldEdges::CoverGround(const ScreenRect& view) {
    // Most frames the view is inside what is covered already: nothing to look up or move.
    if (groundPlaced_ && view.min.x - m_Margin >= groundLeft_ && view.max.x + m_Margin <= groundRight_ &&
        view.min.y - m_Margin >= groundBottom_)
        return;
    const auto* floorMesh = floor_->gameObject().GetComponent<MeshRenderer>();
    if (!floorMesh) return;
    const Transform& floor = floor_->transform();
    // The scale serves as the size, which takes the floor's mesh as one unit across before
    // scaling.
    const Vec3 centre = floor.position(), size = floor.lossyScale();
    const float left = centre.x - 0.5f * size.x, right = centre.x + 0.5f * size.x;
    const float top = centre.y + 0.5f * size.y, bottom = centre.y - 0.5f * size.y;
    // The soil under the floor, in the colour of the floor's own soil when it has one.
    Color soilColor = floorMesh->color;
    float soilBottom = bottom;
    // The first child with a mesh counts as the soil; without one, the floor's own colour and
    // underside are used.
    for (int i = 0; i < floor.childCount(); ++i)
        if (auto* mesh = floor.GetChild(i)->gameObject().GetComponent<MeshRenderer>()) {
            soilColor = mesh->color;
            soilBottom = std::min(soilBottom, floor.GetChild(i)->position().y - 0.5f * floor.GetChild(i)->lossyScale().y);
            break;
        }
    // Makes a piece on first use and hands back the same one afterwards, so the ground stays at
    // three objects.
    auto piece = [&](Ref<Transform>& slot, const char* name, Color color) -> Transform& {
        if (!slot) {
            GameObject* go = Engine::Current().CreateGameObject(name, &transform());
            go->AddComponent<MeshRenderer>()->color = color;
            slot = &go->transform();
        }
        return *slot;
    };
    // Grows only, so a camera that swings back and forth does not resize the ground every frame.
    auto place = [](Transform& t, float x0, float x1, float y0, float y1, float z, float depth) {
        const Vec3 was = t.localScale(), at = t.position();
        // A width above 1 is the sign that the piece was sized before. Local scale can be mixed
        // with world positions here because the parent is unscaled. A piece over -20 to -10 asked
        // for -18 to -10 keeps its -20.
        if (was.x > 1.0f) {  // keep what is already covered
            x0 = std::min(x0, at.x - 0.5f * was.x), x1 = std::max(x1, at.x + 0.5f * was.x);
            y0 = std::min(y0, at.y - 0.5f * was.y);
        }
        t.SetPosition({0.5f * (x0 + x1), 0.5f * (y0 + y1), z});
        t.SetLocalScale({x1 - x0, y1 - y0, depth});
    };
    // Clamped to the floor's own ends so that no side piece gets a negative width. With left -10
    // and a view from -8, x0 is min(-13, -10) = -13, and the left piece spans 3 units.
    const float x0 = std::min(view.min.x - m_Margin, left), x1 = std::max(view.max.x + m_Margin, right);
    const float deep = std::min(view.min.y - m_Margin, soilBottom);
    place(piece(floorLeft_, "floor_edge_left", floorMesh->color), x0, left, bottom, top, centre.z, size.z);
    place(piece(floorRight_, "floor_edge_right", floorMesh->color), right, x1, bottom, top, centre.z, size.z);
    // The soil runs the full width from x0 to x1, under the floor and both side pieces, and starts
    // at the floor's underside.
    place(piece(soil_, "soil_edge", soilColor), x0, x1, deep, bottom, centre.z, size.z);
    // The first placement takes the values as they are; a min or max against the initial 0 could
    // claim ground that was never laid.
    groundLeft_ = groundPlaced_ ? std::min(groundLeft_, x0) : x0;
    groundRight_ = groundPlaced_ ? std::max(groundRight_, x1) : x1;
    groundBottom_ = groundPlaced_ ? std::min(groundBottom_, deep) : deep;
    groundPlaced_ = true;
}
