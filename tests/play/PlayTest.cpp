// The shipped stage solutions, played through the real binary: each clears its stage with the jump
// count in plays.json and earns three stars; a launch onto the floor fails the attempt.
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"

namespace {
using nlohmann::json;

json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return in ? json::parse(in, nullptr, false) : json();
}

// Plays `input` on a stage, headless, and answers the dump (null when the run failed).
json Play(const test::TempDir& dir, int stage, const std::string& input, int frames) {
    const std::string dump = dir.str() + "/dump.json";
    const std::string cmd = std::string(FLINGDOLL_BIN) + " --headless --scene B_Game --stage " + std::to_string(stage) +
                            " --input " + input + " --frames " + std::to_string(frames) + " --data-dir " + dir.str() +
                            "/data --dump " + dump + " > " + dir.str() + "/out.txt 2>&1";
    if (std::system(cmd.c_str()) != 0) return json();
    return ReadJson(dump);
}

const json* FindObject(const json& objects, const std::string& path) {
    for (const json& o : objects) {
        if (o["path"] == path) return &o;
        if (const json* hit = FindObject(o["children"], path)) return hit;
    }
    return nullptr;
}

// The fields of the first component of `type` on the object at `path` (null when there is none).
json Fields(const json& dump, const std::string& path, const char* type) {
    if (const json* o = FindObject(dump["objects"], path))
        for (const json& c : (*o)["components"])
            if (c["type"] == type) return c["fields"];
    return json();
}

bool HasScene(const json& dump, const char* name) {
    for (const json& s : dump["scenes"])
        if (s == name) return true;
    return false;
}

std::string StageFile(int stage) { return std::string(FD_PLAY_DIR) + "/Stage" + std::to_string(stage) + ".json"; }
}  // namespace

class StageSolution : public ::testing::TestWithParam<int> {};

TEST_P(StageSolution, ClearsWithTheRecordedJumpsAndThreeStars) {
    const int stage = GetParam();
    const json entry = ReadJson(std::string(FD_PLAY_DIR) + "/plays.json")[std::to_string(stage)];
    ASSERT_TRUE(entry.is_object()) << "no entry for stage " << stage << " in plays.json";
    test::TempDir dir;
    const json dump = Play(dir, stage, StageFile(stage), entry["frames"].get<int>());
    ASSERT_TRUE(dump.is_object()) << "the run failed";
    EXPECT_TRUE(HasScene(dump, "B_Result")) << dump["scenes"];
    const json gm = Fields(dump, "/GameManager", "CGameManager");
    EXPECT_EQ(gm["m_Status"], 1);
    EXPECT_EQ(gm["m_ResultStatus"], 0);
    EXPECT_EQ(Fields(dump, "/Player", "CPlayer")["m_OperationCount"], entry["jumps"]);
    // The stage's thresholds ask for no more than the solution does.
    const json mission = Fields(dump, "/StageObject/Stage" + std::to_string(stage) + "(Clone)", "CMission")["m_Mission"];
    ASSERT_FALSE(mission.empty());
    EXPECT_EQ(mission[0]["Star3"], entry["jumps"]);
    EXPECT_EQ(mission[0]["StarNum"], 3);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageSolution, ::testing::Range(1, 21),
                         [](const ::testing::TestParamInfo<int>& p) { return "Stage" + std::to_string(p.param); });

TEST(FailedPlay, ALaunchOntoTheFloorFailsTheAttempt) {
    test::TempDir dir;
    const json dump = Play(dir, 1, std::string(FD_PLAY_DIR) + "/FloorLanding.json", 200);
    ASSERT_TRUE(dump.is_object()) << "the run failed";
    EXPECT_TRUE(HasScene(dump, "B_Result")) << dump["scenes"];
    const json gm = Fields(dump, "/GameManager", "CGameManager");
    EXPECT_EQ(gm["m_Status"], 1);
    EXPECT_EQ(gm["m_ResultStatus"], 1);
    EXPECT_EQ(Fields(dump, "/Player", "CPlayer")["m_OperationCount"], 1);
}
