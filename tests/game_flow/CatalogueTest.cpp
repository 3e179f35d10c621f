// The stage catalogue built from the shipped stage templates and a save record.
#include "game_flow/CParameter.h"
#include "game_flow/CSaveData.h"
#include "stage_objects/Wall.h"
#include "platform/render/SpriteRenderer.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {
// Five stage templates of its own, so the cases do not depend on the shipped stage count.
class Catalogue : public test::GameFixture {
protected:
    // Each test gets a private asset root with five small stages and the one template their walls
    // refer to. The folders are made first, since opening an ofstream does not create them. Tests
    // then add, damage or remove stage files and call Build to see the resulting catalogue.
    Catalogue() {
        namespace fs = std::filesystem;
        fs::create_directories(assets.path / "resources/Stage");
        fs::create_directories(assets.path / "templates");
        fs::copy_file(fs::path(FD_ASSET_DIR) / "templates/wall_tile.json", assets.path / "templates/wall_tile.json");
        for (int n = 1; n <= 5; ++n) WriteStage(n);
        Assets::SetRoot(assets.str());
    }
    // The number goes into both the file name and the "name" member, so WriteStage(12) writes
    // Stage12.json holding "Stage12". CreateStage is tested against the wall and floor children,
    // so they must keep these names.
    void WriteStage(int n) const {
        std::ofstream(StagePath(n)) << R"({"name":"Stage)" << n << R"(","components":[{"type":"CMission"}],"children":[
                      {"name":"wall","components":[{"type":"Wall","m_WallObject":"templates/wall_tile","x_count":2,"y_count":1}]},
                      {"name":"floor"},{"name":"block1"}]})";
    }
    std::filesystem::path StagePath(int n) const { return assets.path / ("resources/Stage/Stage" + std::to_string(n) + ".json"); }
    ~Catalogue() override { Assets::SetRoot(FD_ASSET_DIR); }
    test::TempDir assets;

    // Passing nullopt creates no SaveData object at all, which is not the same as an empty star
    // list. The record must be in place before StageDataLoad, which reads it and may resize it. A
    // test that builds twice destroys the earlier objects first.
    CParameter* Build(std::optional<std::vector<int32_t>> stars) {
        if (stars) {
            CSaveData* save = eng.CreateGameObject("SaveData")->AddComponent<CSaveData>();
            save->m_SaveData = CustomSaveData{};
            save->m_SaveData->m_StageStarNum = *stars;
            save->m_SaveData->m_StageNum = static_cast<int>(stars->size());
        }
        CParameter* p = eng.CreateGameObject("GameParameter")->AddComponent<CParameter>();
        p->StageDataLoad();
        return p;
    }
    // Prints one digit per stage, with a bool as 0 or 1, so a whole column compares as one string:
    // stars 3, 2, 0, 0, 0 read "32000".
    static std::string Column(const CParameter& p, auto get) {
        std::string s;
        for (auto& d : p.m_StageList) s += std::to_string(get(d));
        return s;
    }
};
}  // namespace

TEST_F(Catalogue, SavedStarsUnlockUpToTheFirstStageWithout) {
    // In {3, 0, 2, 0, 0} the walk stops at index 1, the first without stars: stages 1 and 2 are
    // open, and the 2 stars behind the gap read as 0. In {3, 3, 2, 1, 3} there is no such stage,
    // so the last index, 4, is current. In {3, 2, 1} the walk ends with the saved list, so the
    // current index is 2 and stage 4 stays locked.
    struct Case {
        std::vector<int32_t> stars;
        int current;
        const char* unlocked;
        const char* starNum;
        const char* first;
    } cases[] = {
        {{3, 2, 0, 0, 0}, 2, "11100", "32000", "11000"},
        {{3, 0, 2, 0, 0}, 1, "11000", "30000", "10000"},
        {{3, 3, 2, 1, 3}, 4, "11111", "33213", "11111"},
        {{3, 2, 1}, 2, "11100", "32100", "11100"},  // 3 entries against 5 templates
    };
    for (const Case& c : cases) {
        CParameter* p = Build(c.stars);
        EXPECT_EQ(p->m_StageNo, c.current);
        EXPECT_EQ(Column(*p, [](auto& d) { return d.bSelect; }), c.unlocked);
        EXPECT_EQ(Column(*p, [](auto& d) { return d.m_StarNum; }), c.starNum);
        EXPECT_EQ(Column(*p, [](auto& d) { return d.bFirst; }), c.first);
        EXPECT_EQ(Column(*p, [](auto& d) { return d.bGoal; }), "11111");
        // Both objects go before the next Build, so that Find and CSaveData::Instance cannot hand
        // back those of the previous case.
        engine::DestroyImmediate(GameObject::Find("GameParameter"));
        engine::DestroyImmediate(GameObject::Find("SaveData"));
        Frames(1);
    }
}

TEST_F(Catalogue, TheSavedListIsResizedToTheStageCount) {
    CParameter* p = Build(std::vector<int32_t>{3, 2, 1});
    // This reference points into the SaveData object and dangles once that is destroyed below, so
    // the second half asks Instance again.
    const auto& rec = *CSaveData::Instance()->m_SaveData;
    EXPECT_EQ(rec.m_StageNum, 5);
    EXPECT_EQ(rec.m_StageStarNum, (std::vector<int32_t>{3, 2, 1, 0, 0}));
    // Clearing stage 3 again unlocks stage 4.
    p->EnableNextStageSelect();
    // The current index is 2, the last saved entry, so the next one is index 3, which is stage 4.
    EXPECT_TRUE(p->GetStageData(3)->bSelect);
    engine::DestroyImmediate(GameObject::Find("GameParameter"));
    engine::DestroyImmediate(GameObject::Find("SaveData"));
    Frames(1);

    // The opposite direction: seven entries against five stage files are cut to five.
    Build(std::vector<int32_t>{1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(CSaveData::Instance()->m_SaveData->m_StageStarNum.size(), 5u);
}

TEST_F(Catalogue, ADamagedStageFileEndsTheListButNeverShrinksTheRecord) {
    const std::filesystem::path stage3 = assets.path / "resources/Stage/Stage3.json";
    // Three kinds of damage: an object cut off in the middle, valid JSON that is not an object,
    // and a hundred nested brackets left open.
    const std::vector<std::string> damage = {"{\"name\":\"Stage3\",", "[1,2]", std::string(100, '[')};
    for (const std::string& bytes : damage) {
        std::ofstream(stage3, std::ios::trunc) << bytes;
        CParameter* p = Build(std::vector<int32_t>{3, 2, 1, 3, 2, 1, 3});
        EXPECT_EQ(p->GetAllStageNum(), 2) << bytes;
        const auto& rec = *CSaveData::Instance()->m_SaveData;
        // The catalogue ends at stage 2, but the record keeps its seven entries; shrinking it here
        // would lose the stars of stages 3 to 7 over one unreadable file.
        EXPECT_EQ(rec.m_StageNum, 7) << bytes;
        EXPECT_EQ(rec.m_StageStarNum, (std::vector<int32_t>{3, 2, 1, 3, 2, 1, 3})) << bytes;
        bool named = false;
        for (auto& l : Debug::Lines()) named |= l.find("Stage/Stage3.json could not be read") != std::string::npos;
        EXPECT_TRUE(named) << bytes;
        engine::DestroyImmediate(GameObject::Find("GameParameter"));
        engine::DestroyImmediate(GameObject::Find("SaveData"));
        Frames(1);
        Assets::SetRoot(assets.str());  // forget the cached templates
    }
    // Truly absent files still shorten it.
    std::filesystem::remove(stage3);
    Build(std::vector<int32_t>{3, 2, 1, 3, 2, 1, 3});
    // Stage4.json and Stage5.json are still on disk, yet the numbering ends at the missing third
    // file, so the record is cut to two entries.
    EXPECT_EQ(CSaveData::Instance()->m_SaveData->m_StageStarNum, (std::vector<int32_t>{3, 2}));
}

TEST_F(Catalogue, WithoutARecordOnlyStageOneIsOpen) {
    CParameter* p = Build(std::nullopt);
    EXPECT_EQ(p->GetAllStageNum(), 5);
    EXPECT_EQ(Column(*p, [](auto& d) { return d.bSelect; }), "10000");
    EXPECT_EQ(p->m_StageNo, 0);
}

TEST_F(Catalogue, SixtyStageFilesMakeSixtyStages) {
    // The constructor already wrote stages 1 to 5, so only 6 to 60 are added.
    for (int n = 6; n <= 60; ++n) WriteStage(n);
    std::vector<int32_t> stars(60, 3);
    stars[59] = 0;
    CParameter* p = Build(stars);
    ASSERT_EQ(p->GetAllStageNum(), 60);
    EXPECT_EQ(p->m_StageNo, 59);  // the first stage without stars, the last
    for (int i = 0; i < 60; ++i) EXPECT_TRUE(p->GetStageData(i)->bSelect) << i;
    EXPECT_EQ(p->GetStarNum(58), 3);
    EXPECT_EQ(p->GetStarNum(59), 0);
    p->NextState();
    // Index 59 is already the last stage, so NextState leaves it where it is.
    EXPECT_EQ(p->m_StageNo, 59);
    EXPECT_EQ(CSaveData::Instance()->m_SaveData->m_StageNum, 60);
}

TEST_F(Catalogue, AGapInTheNumberingEndsTheCatalogueAndSaysWhatItHides) {
    const auto gapLines = [] {
        int n = 0;
        for (const std::string& line : Debug::Lines()) n += line.starts_with("There is no stage file");
        return n;
    };
    Debug::Clear();
    EXPECT_EQ(Build(std::nullopt)->GetAllStageNum(), 5);
    EXPECT_EQ(gapLines(), 0) << "the last stage file ends the catalogue without a word";

    engine::DestroyImmediate(GameObject::Find("GameParameter"));
    std::filesystem::remove(StagePath(3));
    std::filesystem::remove(StagePath(4));
    // Files 1, 2, 5 and 12 remain. The catalogue stops after 2, and the message names Stage5.json
    // as the first one beyond the gap; Stage12.json falls under "any after it".
    WriteStage(12);
    Assets::SetRoot(assets.str());  // forget the cached templates
    Debug::Clear();
    EXPECT_EQ(Build(std::nullopt)->GetAllStageNum(), 2);
    ASSERT_EQ(gapLines(), 1);
    const std::vector<std::string>& lines = Debug::Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "There is no stage file Stage/Stage3.json; the catalogue holds 2 stages and leaves out "
                        "Stage/Stage5.json and any after it."),
              lines.end());
}

TEST_F(Catalogue, OperationsAtTheEdges) {
    CParameter* p = Build(std::nullopt);
    p->m_StageNo = 4;
    p->NextState();
    EXPECT_EQ(p->m_StageNo, 4);  // never past the last stage
    EXPECT_EQ(p->GetStarNum(5), 0);
    EXPECT_EQ(p->GetStageData(-1), nullptr);
    EXPECT_EQ(p->GetStageData(5), nullptr);
    // A number out of range selects the first stage, not the nearest valid one: 9 gives 0 and not
    // 4.
    p->SetStageNo(9);
    EXPECT_EQ(p->m_StageNo, 0);
    // Starting play turns the goal preview off, and the SetStageNo call below turns it on again.
    p->NowStagePlay();
    EXPECT_FALSE(p->IsShowGoal());
    EXPECT_FALSE(p->IsNowStageFirstTime());
    p->SetStageNo(0);
    EXPECT_TRUE(p->IsShowGoal());  // choosing a stage always shows its goal preview
}

TEST_F(Catalogue, CreateStagePlacesWallAndFloorAndTintsTheWall) {
    CParameter* p = Build(std::nullopt);
    // The alphas differ on purpose from what the tile ends up with: entry 1 has alpha 0.5, but the
    // tile is expected at 1, so only red, green and blue are taken over.
    p->m_BackWallColor = {{1, 0, 0, 0.2f}, {0, 1, 0, 0.5f}, {0, 0, 1, 1}};
    p->m_StageNo = 4;  // colour index 4 mod 3 = 1
    GameObject* holder = eng.CreateGameObject("StageObject");
    p->CreateStage(&holder->transform());
    GameObject* stage = &holder->transform().GetChild(0)->gameObject();
    EXPECT_EQ(stage->name, "Stage5(Clone)");
    Transform* wall = stage->transform().Find("wall");
    // The stage file gives the wall and the floor no position, so these numbers come from
    // CreateStage.
    EXPECT_EQ(wall->position(), Vec3(0, 9.5f, 2.1f));
    EXPECT_EQ(stage->transform().Find("floor")->position(), Vec3(0, 0, 2));
    Transform* tile = wall->Find("wallobj_0_0");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->gameObject().GetComponent<SpriteRenderer>()->color, (Color{0, 1, 0, 1}));
}

TEST_F(Catalogue, WallTilesComeRowByRowOnce) {
    GameObject* go = eng.CreateGameObject("wall");
    go->transform().SetLocalPosition({0, 9.5f, 2.1f});
    Wall* w = go->AddComponent<Wall>();
    w->m_WallObject = Template::Load("templates/wall_tile");
    w->x_count = 3;
    w->y_count = 2;
    w->startPos = {-1, 2, 0.5f};
    // Tile 2_1 lands at x = -1 + 2 * 2 = 3, y = 2 + 1 * 3 = 5 and z = 0.5 + 2.1 = 2.6. The wall's
    // own height of 9.5 is not added, and the z offset of 9 has no effect.
    w->offset = {2, 3, 9};
    w->Init({1, 0, 0, 1});
    std::string order;
    for (int i = 0; i < go->transform().childCount(); ++i) order += go->transform().GetChild(i)->gameObject().name + " ";
    // The first number in a name is the column and the second the row; columns run fastest, so a
    // row is complete before the next begins.
    EXPECT_EQ(order, "wallobj_0_0 wallobj_1_0 wallobj_2_0 wallobj_0_1 wallobj_1_1 wallobj_2_1 ");
    EXPECT_EQ(go->transform().Find("wallobj_2_1")->position(), Vec3(-1 + 4, 2 + 3, 0.5f + 2.1f));
    w->Init({0, 0, 1, 1});  // a second call changes nothing
    EXPECT_EQ(go->transform().childCount(), 6);
    EXPECT_EQ(go->transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>()->color, (Color{1, 0, 0, 1}));

    Wall* empty = eng.CreateGameObject("w2")->AddComponent<Wall>();
    empty->m_WallObject = w->m_WallObject;
    empty->x_count = 0;
    empty->y_count = 4;
    empty->Init({1, 1, 1, 1});
    // A count of 0 makes no tiles, yet the wall still counts as ready.
    EXPECT_TRUE(empty->m_bReady);
    EXPECT_EQ(empty->transform().childCount(), 0);

    // A million tiles are refused, quickly, with a warning.
    Wall* huge = eng.CreateGameObject("w3")->AddComponent<Wall>();
    huge->m_WallObject = w->m_WallObject;
    huge->x_count = 1000;
    huge->y_count = 1000;
    huge->Init({1, 1, 1, 1});
    EXPECT_EQ(huge->transform().childCount(), 0);
    // The warning has to be the last line logged, so nothing may write to the log between Init and
    // this check.
    EXPECT_NE(Debug::Lines().back().find("/w3: Wall: 1000 x 1000 tiles asked, at most 4096"), std::string::npos);
}
