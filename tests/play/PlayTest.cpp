// The shipped stage solutions, played through the real binary: each clears its stage with the jump
// count in plays.json and earns three stars, and replays to its committed hash; a launch onto the
// floor fails the attempt, and so does a fling off the stage; a tap on the result screen goes on to
// the next stage or retries; a recorded attempt replays to the same result.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/PlayRun.h"

namespace {
using nlohmann::json;
using play_test::Fields;
using play_test::HasScene;
using play_test::PlayStage;
using play_test::ProofFile;
using play_test::FindObject;
using play_test::ReadJson;

// A copy of a shipped input with one more tap, written into the test's folder.
std::string WithTapAfter(const test::TempDir& dir, const std::string& input, int frame, double x, double y) {
    json events = ReadJson(input);
    events.push_back({{"frame", frame}, {"type", "tap"}, {"x", x}, {"y", y}});
    return play_test::WriteInput(dir, events);
}

// Under the address sanitizer stage 20's proof clears but replays to other last bits, while the same
// -O1 build without it and the release build under valgrind match the golden; until that is
// understood, the sanitizers' build checks the clears only, as it did before.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kChecksGoldens = false;
#else
constexpr bool kChecksGoldens = true;
#endif
}  // namespace

// Each proof, played once: it clears its stage with the jumps in plays.json and three stars, and its
// replay hash is the committed golden.
class StageProof : public ::testing::TestWithParam<int> {};

TEST_P(StageProof, ClearsWithItsJumpsAndThreeStarsAndReplaysToTheGolden) {
    const int stage = GetParam();
    const std::string key = std::to_string(stage);
    const json entry = ReadJson(std::string(FD_PLAY_DIR) + "/plays.json")[key];
    ASSERT_TRUE(entry.is_object()) << "no entry for stage " << stage << " in plays.json";
    const json golden = ReadJson(std::string(FD_PLAY_DIR) + "/golden_hashes.json");
    test::TempDir dir;
    const json dump = PlayStage(dir, stage, ProofFile(stage), entry["frames"].get<int>());
    ASSERT_TRUE(dump.is_object()) << "the run failed";
    EXPECT_TRUE(HasScene(dump, "B_Result")) << dump["scenes"];
    const json gm = Fields(dump, "/GameManager", "CGameManager");
    EXPECT_EQ(gm["m_Status"], 1);
    EXPECT_EQ(gm["m_ResultStatus"], 0);
    EXPECT_EQ(Fields(dump, "/Player", "CPlayer")["m_OperationCount"], entry["jumps"]);
    // The stage's thresholds ask for no more than the solution does.
    const json mission = Fields(dump, "/StageObject/Stage" + key + "(Clone)", "CMission")["m_Mission"];
    ASSERT_FALSE(mission.empty());
    EXPECT_EQ(mission[0]["Star3"], entry["jumps"]);
    EXPECT_EQ(mission[0]["StarNum"], 3);
    // The determinism golden.
    if (!kChecksGoldens) return;
    ASSERT_TRUE(golden.contains(key)) << "no hash for stage " << stage << " in tests/play/golden_hashes.json; "
                                      << "record them with: tools/golden/rebless.sh build/release";
    EXPECT_EQ(dump["replayHash"], golden[key])
        << "stage " << stage << "'s simulation changed: its solution now replays to " << dump["replayHash"]
        << ", the committed hash is " << golden[key] << ". If the change is meant (physics, ragdoll, stage or player "
        << "tuning), re-bless with: tools/golden/rebless.sh build/release";
}

INSTANTIATE_TEST_SUITE_P(Stages, StageProof, ::testing::Range(1, test::ShippedStages() + 1),
                         [](const ::testing::TestParamInfo<int>& p) { return "Stage" + std::to_string(p.param); });

// A live game on a fast display runs the same fixed game frames: each solution, its events by time,
// through the live loop on a 120 Hz and a 144 Hz display, replays to the committed hash.
class StageOnFastDisplay : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(StageOnFastDisplay, ReplaysToTheCommittedHash) {
    const auto [stage, hz] = GetParam();
    const std::string key = std::to_string(stage);
    test::TempDir dir;
    const json entry = ReadJson(std::string(FD_PLAY_DIR) + "/plays.json")[key];
    const json dump = PlayStage(dir, stage, ProofFile(stage), entry["frames"].get<int>(), "--refresh " + std::to_string(hz));
    ASSERT_TRUE(dump.is_object()) << "the run failed";
    EXPECT_EQ(dump["replayHash"], ReadJson(std::string(FD_PLAY_DIR) + "/golden_hashes.json")[key])
        << "stage " << stage << " plays differently on a " << hz << " Hz display";
}

INSTANTIATE_TEST_SUITE_P(Stages, StageOnFastDisplay,
                         ::testing::Combine(::testing::Range(1, test::ShippedStages() + 1), ::testing::Values(120, 144)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& p) {
                             return "Stage" + std::to_string(std::get<0>(p.param)) + "At" + std::to_string(std::get<1>(p.param)) + "Hz";
                         });

// Runs the game headless with these options alone; answers its exit code.
int RunGame(const test::TempDir& dir, const std::string& options) { return test::RunFlingdoll(dir, "--headless " + options); }

TEST(RecordAndReplay, ARecordedAttemptReplaysFrameByFrameAndAChangedOneIsCaught) {
    test::TempDir dir;
    const std::string rec = dir.str() + "/attempt.json";
    ASSERT_EQ(RunGame(dir, "--scene B_Game --stage 2 --seed 7 --input " + ProofFile(2) + " --frames 150 --data-dir " +
                           dir.str() + "/a --record " + rec + " --dump " + dir.str() + "/a.json"), 0);
    const json recording = ReadJson(rec);
    ASSERT_TRUE(recording.is_object());
    EXPECT_EQ(recording["stage"], 2);
    EXPECT_EQ(recording["seed"], 7);
    EXPECT_EQ(recording["skin"], 0);
    EXPECT_EQ(recording["frames"], 150);
    EXPECT_FALSE(recording["build"].get<std::string>().empty());
    EXPECT_EQ(recording["replayHash"], ReadJson(dir.str() + "/a.json")["replayHash"]);

    EXPECT_EQ(RunGame(dir, "--replay " + rec + " --data-dir " + dir.str() + "/b --dump " + dir.str() + "/b.json"), 0);
    EXPECT_EQ(ReadJson(dir.str() + "/b.json")["replayHash"], recording["replayHash"]);
    // The recording is also plain scripted input.
    EXPECT_EQ(RunGame(dir, "--scene B_Game --stage 2 --seed 7 --frames 150 --input " + rec + " --data-dir " + dir.str() +
                           "/c --dump " + dir.str() + "/c.json"), 0);
    EXPECT_EQ(ReadJson(dir.str() + "/c.json")["replayHash"], recording["replayHash"]);

    // One launch aimed a little differently: the replay names the first frame that differs.
    json changed = recording;
    for (json& e : changed["events"])
        if (e["frame"].get<int>() > 10 && e["phase"] != "began") e["x"] = e["x"].get<double>() + 40.0;
    std::ofstream(dir.str() + "/changed.json") << changed.dump();
    EXPECT_EQ(RunGame(dir, "--replay " + dir.str() + "/changed.json --data-dir " + dir.str() + "/d"), 3);
    const std::string said = test::RunOutput(dir);
    EXPECT_NE(said.find("the replay differs from"), std::string::npos) << said;
}

TEST(FailedPlay, ALaunchOntoTheFloorFailsTheAttempt) {
    test::TempDir dir;
    const json dump = PlayStage(dir, 1, std::string(FD_PLAY_DIR) + "/FloorLanding.json", 200);
    ASSERT_TRUE(dump.is_object()) << "the run failed";
    EXPECT_TRUE(HasScene(dump, "B_Result")) << dump["scenes"];
    const json gm = Fields(dump, "/GameManager", "CGameManager");
    EXPECT_EQ(gm["m_Status"], 1);
    EXPECT_EQ(gm["m_ResultStatus"], 1);
    EXPECT_EQ(Fields(dump, "/Player", "CPlayer")["m_OperationCount"], 1);
}

TEST(ResultPlay, StageOneClearedThenATapStartsStageTwoWithTheStarsSaved) {
    test::TempDir dir;
    const int frames = ReadJson(std::string(FD_PLAY_DIR) + "/plays.json")["1"]["frames"].get<int>();
    const json dump = PlayStage(dir, 1, WithTapAfter(dir, ProofFile(1), frames + 60, 315, 560), frames + 70);
    ASSERT_TRUE(dump.is_object()) << "the run failed";
    EXPECT_EQ(dump["scenes"], json::array({"B_Game"}));
    EXPECT_EQ(Fields(dump, "/GameParameter", "CParameter")["m_StageNo"], 1);
    EXPECT_NE(FindObject(dump["objects"], "/StageObject/Stage2(Clone)"), nullptr);
    const json save = json::parse(test::ReadText(dir.str() + "/data/savedata.json"), nullptr, false);
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["m_StageStarNum"][0], 3);
    EXPECT_EQ(save["m_HaveStar"], 3);
    const std::string analytics = test::ReadText(dir.str() + "/data/analytics.jsonl");
    EXPECT_NE(analytics.find("{\"event\":\"level_complete\",\"values\":{\"stage_no\":1,\"star_num\":3,\"ope_count\":2}"),
              std::string::npos)
        << analytics;
    EXPECT_NE(analytics.find("{\"event\":\"level_start\",\"values\":{\"stage_no\":2}"), std::string::npos) << analytics;
}

TEST(ResultPlay, AFloorLandingThenATapRetriesTheSameStage) {
    test::TempDir dir;
    const json dump = PlayStage(dir, 1, WithTapAfter(dir, std::string(FD_PLAY_DIR) + "/FloorLanding.json", 200, 315, 560), 210);
    ASSERT_TRUE(dump.is_object()) << "the run failed";
    EXPECT_EQ(dump["scenes"], json::array({"B_Game"}));
    EXPECT_EQ(Fields(dump, "/GameParameter", "CParameter")["m_StageNo"], 0);
    EXPECT_EQ(Fields(dump, "/GameManager", "CGameManager")["m_Status"], 0);
    EXPECT_EQ(Fields(dump, "/Player", "CPlayer")["m_OperationCount"], 0);
    std::istringstream lines(test::ReadText(dir.str() + "/data/analytics.jsonl"));
    int starts = 0;
    for (std::string line; std::getline(lines, line);) starts += line.starts_with("{\"event\":\"level_start\",\"values\":{\"stage_no\":1}");
    EXPECT_EQ(starts, 2);
}

// Hanging under the middle of stage 1's block, a launch straight up (the drag pulled straight down)
// carries the whole character past the block instead of driving it into the block's underside.
TEST(StraightUpPlay, ALaunchStraightUpFromUnderABlockCarriesPastIt) {
    test::TempDir dir;
    const json dump = PlayStage(dir, 1, std::string(FD_PLAY_DIR) + "/StraightUpLaunch.json", 225);
    ASSERT_TRUE(dump.is_object()) << "the run failed";
    const json* block = FindObject(dump["objects"], "/StageObject/Stage1(Clone)/block1");
    const json* hips = FindObject(dump["objects"], "/PuppetRoot/Puppet/Hips");
    ASSERT_TRUE(block && hips);
    EXPECT_EQ(Fields(dump, "/Player", "CPlayer")["m_Status"], 3);  // still in flight
    EXPECT_EQ(Fields(dump, "/Player", "CPlayer")["m_OperationCount"], 2);
    const double blockX = (*block)["position"][0].get<double>(), blockY = (*block)["position"][1].get<double>();
    EXPECT_NEAR((*hips)["position"][0].get<double>(), blockX, 0.3);  // straight up, above the middle
    EXPECT_GT((*hips)["position"][1].get<double>(), blockY + 3.0);
}

TEST(FailedPlay, AFlingOffTheStageFailsTheAttempt) {
    test::TempDir dir;
    const json dump = PlayStage(dir, 1, std::string(FD_PLAY_DIR) + "/FallOffStage.json", 300);
    ASSERT_TRUE(dump.is_object()) << "the run failed";
    EXPECT_TRUE(HasScene(dump, "B_Result")) << dump["scenes"];
    const json gm = Fields(dump, "/GameManager", "CGameManager");
    EXPECT_EQ(gm["m_Status"], 1);
    EXPECT_EQ(gm["m_ResultStatus"], 1);
    const json* player = FindObject(dump["objects"], "/Player");
    ASSERT_NE(player, nullptr);
    EXPECT_LT((*player)["position"][0].get<double>(), -20.0);  // past the floor's end
}
