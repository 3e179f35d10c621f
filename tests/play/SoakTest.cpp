// The soak: seeded random plays (random aims, whatever the hands catch) on every shipped stage.
// Every body stays a number, no body is far outside the stage while the attempt goes on, and an
// attempt left alone after its last launch ends in a result (or hangs on a hold) within a bound.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/DumpJson.h"

namespace {
using nlohmann::json;
using play_test::Fields;

constexpr uint32_t kPlaysPerStage = 16;
constexpr int kSettleFrames = 300;  // five seconds after the last launch: enough to fall to any floor
constexpr float kFarSide = 120.0f;  // world units either side of the stage's middle
constexpr float kFarBelow = -20.0f; // world units below the floor's level (0)

// A random play: the tap that skips the goal preview, then launches every one to two seconds.
json RandomPlay(std::mt19937& rng, int frames) {
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    json events = json::array({{{"frame", 2}, {"type", "tap"}, {"x", 315.0}, {"y", 300.0}}});
    for (int f = 30 + static_cast<int>(uniform(0, 40)); f < frames - kSettleFrames; f += 60 + static_cast<int>(uniform(0, 60))) {
        const float x = uniform(60, 570), y = uniform(250, 1000);
        events.push_back({{"frame", f}, {"type", "drag"}, {"from", {x, y}},
                          {"to", {x + uniform(-300, 300), y + uniform(-500, 200)}}, {"frames", 3 + static_cast<int>(uniform(0, 10))}});
    }
    return events;
}

// Every position is three numbers (a NaN is written as null); names a player body far outside.
void CheckPositions(const json& objects, std::string& notFinite, std::string& outside) {
    for (const json& o : objects) {
        const json& p = o["position"];
        if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number()) {
            notFinite = o["path"].get<std::string>();
            continue;
        }
        if (o["path"].get<std::string>().starts_with("/Player") &&
            (std::fabs(p[0].get<float>()) > kFarSide || p[1].get<float>() < kFarBelow))
            outside = o["path"].get<std::string>() + " at " + p.dump();
        CheckPositions(o["children"], notFinite, outside);
    }
}

}  // namespace

class StageSoak : public ::testing::TestWithParam<int> {};

TEST_P(StageSoak, RandomPlaysStayFiniteInsideAndEnd) {
    const int stage = GetParam();
    for (uint32_t seed = 1; seed <= kPlaysPerStage; ++seed) {
        std::mt19937 rng(seed * 7919u + static_cast<uint32_t>(stage));
        const int frames = 480;  // one to three launches
        test::TempDir dir;
        const std::string input = dir.str() + "/play.json", dump = dir.str() + "/dump.json";
        std::ofstream(input) << RandomPlay(rng, frames).dump();
        const std::string cmd = "timeout 60 " + std::string(FLINGDOLL_BIN) + " --headless --scene B_Game --stage " +
                                std::to_string(stage) + " --seed " + std::to_string(seed) + " --input " + input +
                                " --frames " + std::to_string(frames) + " --data-dir " + dir.str() + "/data --dump " +
                                dump + " > " + dir.str() + "/out.txt 2>&1";
        const std::string what = "stage " + std::to_string(stage) + ", seed " + std::to_string(seed);
        ASSERT_EQ(std::system(cmd.c_str()), 0) << what << ": the run failed";
        std::ifstream in(dump);
        const json d = json::parse(in, nullptr, false);
        ASSERT_TRUE(d.is_object()) << what;

        std::string notFinite, outside;
        CheckPositions(d["objects"], notFinite, outside);
        EXPECT_TRUE(notFinite.empty()) << what << ": " << notFinite << " has no finite position";
        const bool ended = Fields(d, "/GameManager", "CGameManager")["m_Status"] == 1;
        const json player = Fields(d, "/Player", "CPlayer");
        EXPECT_TRUE(ended || outside.empty()) << what << ": " << outside << " is far outside the stage and the attempt goes on";
        // Left alone for kSettleFrames, the attempt has ended, or the character hangs on a hold or stands ready.
        const bool resting = player["m_Status"] == 2 || player["m_Status"] == 4 || player["m_Status"] == 5;
        EXPECT_TRUE(ended || resting) << what << ": no result " << kSettleFrames << " frames after the last launch (player status "
                                      << player["m_Status"] << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, StageSoak, ::testing::Range(1, test::ShippedStages() + 1),
                         [](const ::testing::TestParamInfo<int>& p) { return "Stage" + std::to_string(p.param); });
