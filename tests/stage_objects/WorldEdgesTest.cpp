// The drawn surroundings on the shipped game scene: however far the camera pulls back, the backdrop
// tiles and the ground reach past every edge of its view, and none of it collides.
#include <set>
#include <utility>

#include "support/GameFixture.h"
#include "game_flow/CGameManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "stage_objects/CFloor.h"
#include "stage_objects/Wall.h"
#include "stage_objects/WorldEdges.h"

using namespace engine;

namespace {
// Loads several stages and samples, while the camera moves, whether the scenery still fills its
// view. The stage supplies the wall and the floor, and the WorldEdges object holds the added
// pieces for both. Backdrop coverage is counted cell by cell over the tiles of wall and edges
// together, while the ground is judged by the outer bounds of its pieces.
class WorldEdgesTest : public test::GameFixture {
protected:
    // The index counts from 0 and the true leaves out the goal preview. Two frames run before the
    // manager is looked up.
    CGameManager* Load(int stageIndex) {
        HeadlessGame::LoadGameScene(eng, stageIndex, true);
        Frames(2);
        return GameObject::Find("GameManager")->GetComponent<CGameManager>();
    }
    // Looks only at direct children of the loaded stage and gives the first match, or null, which
    // the test must check before use.
    template <class T>
    static T* InStage() {
        Transform* stage = GameObject::Find("StageObject")->transform().GetChild(0);
        for (int i = 0; i < stage->childCount(); ++i)
            if (T* c = stage->GetChild(i)->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    // Every tile cell the view at the wall's plane touches, from its first row up, has a tile.
    static void ExpectWallCovers(const Wall& wall, const GameObject& edges) {
        const float z = wall.startPos.z + wall.transform().position().z;
        ScreenRect view;
        // A failed ASSERT leaves only this helper, so the calling test carries on with its next
        // check.
        ASSERT_TRUE(WorldEdges::ViewAt(z, view));
        std::set<std::pair<long, long>> cells;
        auto add = [&](const Transform& parent) {
            for (int i = 0; i < parent.childCount(); ++i) {
                const Transform& t = *parent.GetChild(i);
                if (!t.gameObject().GetComponent<SpriteRenderer>()) continue;
                EXPECT_NEAR(t.position().z, z, 1e-4f);
                // Rounding turns a position into a whole cell index despite float error: with a
                // start of 0 and an offset of 10, a tile at x = -20 is column -2.
                cells.insert({std::lround((t.position().x - wall.startPos.x) / wall.offset.x),
                              std::lround((t.position().y - wall.startPos.y) / wall.offset.y)});
            }
        };
        add(wall.transform());
        add(edges.transform());
        // Tiles are centred on their positions, so a cell begins half a tile before its centre.
        // With a start of 0 and an offset of 10, a view edge at -14 gives floor(-0.9), column -1,
        // which spans -15 to -5.
        const float half = 0.5f * wall.offset.x;
        const long c0 = std::lround(std::floor((view.min.x - wall.startPos.x + half) / wall.offset.x));
        const long c1 = std::lround(std::floor((view.max.x - wall.startPos.x + half) / wall.offset.x));
        const long r1 = std::lround(std::floor((view.max.y - wall.startPos.y + half) / wall.offset.y));
        int missing = 0;
        for (long r = 0; r <= r1; ++r)
            for (long c = c0; c <= c1; ++c) missing += !cells.count({c, r});
        EXPECT_EQ(missing, 0) << "columns " << c0 << ".." << c1 << ", rows 0.." << r1;
    }
    // The view at the floor's plane, below the floor's top, is all ground.
    static void ExpectGroundCovers(const CFloor& floor, const GameObject& edges) {
        ScreenRect view;
        ASSERT_TRUE(WorldEdges::ViewAt(floor.transform().position().z, view));
        // The bounds start inside out, so the first piece replaces them, and having no ground
        // pieces fails the checks below.
        float left = 1e9f, right = -1e9f, bottom = 1e9f;
        const float top = floor.transform().position().y + 0.5f * floor.transform().lossyScale().y;
        for (int i = 0; i < edges.transform().childCount(); ++i) {
            const Transform& t = *edges.transform().GetChild(i);
            // Backdrop tiles share this parent; the mesh renderer picks out the ground.
            if (!t.gameObject().GetComponent<MeshRenderer>()) continue;
            left = std::min(left, t.position().x - 0.5f * t.localScale().x);
            right = std::max(right, t.position().x + 0.5f * t.localScale().x);
            bottom = std::min(bottom, t.position().y - 0.5f * t.localScale().y);
            EXPECT_LE(t.position().y + 0.5f * t.localScale().y, top + 1e-4f);  // never above the floor
        }
        EXPECT_LE(left, view.min.x);
        EXPECT_GE(right, view.max.x);
        EXPECT_LE(bottom, view.min.y);
    }
};
}  // namespace

TEST_F(WorldEdgesTest, TheBackdropAndTheGroundReachPastTheWidestView) {
    for (int stage : {0, 4, 29, ShippedStages() - 1}) {
        SCOPED_TRACE(testing::Message() << "stage " << stage + 1);
        CGameManager* gm = Load(stage);
        const Wall* wall = InStage<Wall>();
        const CFloor* floor = InStage<CFloor>();
        const GameObject* edges = GameObject::Find("WorldEdges");
        ASSERT_TRUE(wall && floor && edges);
        gm->TouchCameraMode();  // the stage view: the camera pulls back to frame the whole stage
        // Three seconds at 60 frames a second, checked every 30th frame (29, 59, up to 179), so
        // views during the pull-back count too.
        for (int f = 0; f < 180; ++f) {
            Frames(1);
            if (f % 30 != 29) continue;
            ExpectWallCovers(*wall, *edges);
            ExpectGroundCovers(*floor, *edges);
        }
        gm->TouchCameraMode();
        Frames(60);
        ExpectWallCovers(*wall, *edges);
        ExpectGroundCovers(*floor, *edges);
        // Drawn only: nothing added collides.
        for (int i = 0; i < edges->transform().childCount(); ++i)
            EXPECT_EQ(edges->transform().GetChild(i)->gameObject().GetComponent<Collider>(), nullptr);
    }
}
