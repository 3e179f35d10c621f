// Carries the stage's floor and backdrop on past their own ends, so that no edge of either shows
// however far the camera pulls back (the stage view, a long drag): more backdrop tiles round the
// wall's grid, and ground beside and under the floor, all children of this object (at the origin,
// unscaled). Only drawn: nothing of it collides, and the stage's own objects are left as they are.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/Fields.h"
#include "platform/ui/UiLayout.h"

class Wall;
class CFloor;

class WorldEdges : public engine::Behaviour {
public:
    float m_Margin = 5.0f;  // world units drawn past the camera's view, so a frame's camera move never shows an edge
    static constexpr int kMaxTiles = 4096;  // backdrop tiles added, at most

    void LateUpdate() override;

    // The part of the plane z = `z` that the main camera sees (world x and y), or false without one.
    static bool ViewAt(float z, engine::ScreenRect& out);

    static void Fields(engine::FieldList<WorldEdges>& f);

private:
    bool FindStage();
    void CoverWall(const engine::ScreenRect& view);
    void CoverGround(const engine::ScreenRect& view);

    engine::Ref<Wall> wall_;
    engine::Ref<CFloor> floor_;
    engine::Ref<engine::Transform> stage_;
    engine::Color tileColor_{1.0f};
    int colMin_ = 0, colMax_ = -1, rowMax_ = -1;  // the tile columns and rows covered so far
    int added_ = 0;
    engine::Ref<engine::Transform> floorLeft_, floorRight_, soil_;
    bool groundPlaced_ = false;
    float groundLeft_ = 0.0f, groundRight_ = 0.0f, groundBottom_ = 0.0f;  // world x and y the ground covers so far
};
