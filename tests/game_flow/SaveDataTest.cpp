// The save file: its exact format, tolerant reading, the fallback, and when it is written.
#include <filesystem>

#include "game_flow/CSaveData.h"
#include "GameFixture.h"

using namespace engine;

namespace {
class SaveData : public test::GameFixture {
protected:
    CSaveData* Make() { return eng.CreateGameObject("SaveData")->AddComponent<CSaveData>(); }
};
}  // namespace

TEST(CustomSaveDataTest, ResizingKeepsEntriesAndMarksTheFirstSkin) {
    struct Case {
        std::vector<int32_t> before;
        int n;
        std::vector<int32_t> stages, skins;
    } cases[] = {
        {{3, 2, 1}, 5, {3, 2, 1, 0, 0}, {1, 2, 1, 0, 0}},
        {{3, 2, 1}, 2, {3, 2}, {1, 2}},
        {{}, 4, {0, 0, 0, 0}, {1, 0, 0, 0}},
        {{0, 1}, 4, {0, 1, 0, 0}, {1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        CustomSaveData d;
        d.m_StageStarNum = d.m_SkinFlag = c.before;
        d.StageInit(c.n);
        d.SkinInit(c.n);
        EXPECT_EQ(d.m_StageStarNum, c.stages);
        EXPECT_EQ(d.m_SkinFlag, c.skins);
        EXPECT_EQ(d.m_StageNum, c.n);
        EXPECT_EQ(d.m_SkinNum, c.n);
    }
}

TEST_F(SaveData, WritesTheExactFormat) {
    CSaveData* s = Make();
    s->Load();
    s->m_SaveData->StageInit(3);
    s->m_SaveData->SkinInit(2);
    ASSERT_TRUE(s->Save());
    EXPECT_EQ(ReadFile(SavePath()),
              "{\"m_HaveStar\":0,\"m_SkinNum\":2,\"m_StageNum\":3,\"m_BGMOp\":1,\"m_SEOp\":1,\"m_SkinFlag\":[1,0],"
              "\"m_StageStarNum\":[0,0,0]}\n");
    // The path and the text go to the log.
    const auto& lines = Debug::Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], SavePath());
    EXPECT_EQ(lines.back().front(), '{');
}

TEST_F(SaveData, ReadsTolerantlyByMemberName) {
    struct Case {
        const char* file;
        int stars, bgm, se;
        std::vector<int32_t> stageStars;
    } cases[] = {
        {R"({"m_StageStarNum":[3,1],"m_SEOp":1,"m_BGMOp":0,"m_HaveStar":7,"m_StageNum":2,"m_SkinNum":0,"m_SkinFlag":[]})", 7, 0, 1, {3, 1}},
        {R"({"m_HaveStar":4,"extra":"x","m_More":[1,2],"m_BGMOp":1,"m_SEOp":0})", 4, 1, 0, {}},
        {R"({"m_BGMOp":0})", 0, 0, 0, {}},
        {"\n", 0, 1, 1, {}},            // an empty line: a new record
        {"hello world", 0, 1, 1, {}},   // plain text: a new record
        {"[1,2,3]", 0, 1, 1, {}},       // JSON, but not a record
    };
    for (const Case& c : cases) {
        WriteSave(c.file);
        {
            CSaveData* s = Make();
            s->Load();
            ASSERT_TRUE(s->m_SaveData) << c.file;
            EXPECT_EQ(s->m_SaveData->m_HaveStar, c.stars) << c.file;
            EXPECT_EQ(s->m_SaveData->m_BGMOp, c.bgm) << c.file;
            EXPECT_EQ(s->m_SaveData->m_SEOp, c.se) << c.file;
            EXPECT_EQ(s->m_SaveData->m_StageStarNum, c.stageStars) << c.file;
            s->m_SaveData.reset();  // nothing to write when it goes
            engine::DestroyImmediate(&s->gameObject());
        }
        std::filesystem::remove(SavePath() + ".bad");
    }
}

TEST_F(SaveData, AnUnreadableFileIsMovedAsideNotLost) {
    WriteSave("{\"m_HaveStar\":12,");  // cut off mid-write by an old build
    CSaveData* s = Make();
    s->Load();
    EXPECT_EQ(s->m_SaveData->m_HaveStar, 0);
    EXPECT_EQ(ReadFile(SavePath() + ".bad"), "{\"m_HaveStar\":12,");
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    bool logged = false;
    for (auto& l : Debug::Lines()) logged |= l.find("moved to " + SavePath() + ".bad") != std::string::npos;
    EXPECT_TRUE(logged);
    // The next save writes a fresh file beside the kept copy.
    s->Save();
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
}

TEST_F(SaveData, LoadReadsTheFileOnceARun) {
    WriteSave(R"({"m_HaveStar":1})");
    CSaveData* s = Make();
    s->Load();
    WriteSave(R"({"m_HaveStar":9})");
    s->Load();
    EXPECT_EQ(s->m_SaveData->m_HaveStar, 1);
}

TEST_F(SaveData, FocusLossAndDestructionSaveOnlyTheRegisteredOne) {
    CSaveData* s = Make();
    eng.SetFocus(false);  // no record yet: nothing written
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    s->Load();
    CSaveData* copy = Make();
    Frames(1);  // the copy removes itself at the end of the frame
    EXPECT_EQ(CSaveData::Instance(), s);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    (void)copy;
    s->m_SaveData->m_HaveStar = 5;
    eng.SetFocus(false);
    EXPECT_NE(ReadFile(SavePath()).find("\"m_HaveStar\":5"), std::string::npos);
    s->m_SaveData->m_HaveStar = 6;
    engine::DestroyImmediate(&s->gameObject());
    EXPECT_NE(ReadFile(SavePath()).find("\"m_HaveStar\":6"), std::string::npos);
    EXPECT_EQ(CSaveData::Instance(), nullptr);
}
