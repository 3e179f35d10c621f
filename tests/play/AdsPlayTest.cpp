// The ads in play, through the real binary with the networks always filling: a failed attempt
// continued after a rewarded video watched to its end, and an interstitial after every third
// cleared stage with the music off while it is up.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/Assets.h"
#include "platform/data/TemplateInstance.h"
#include "support/EngineFixture.h"
#include "support/DumpJson.h"
#include "support/GameRun.h"

namespace {
using nlohmann::json;
using play_test::ComponentAt;
using play_test::Fields;
using play_test::ReadJson;

std::string Write(const test::TempDir& dir, const json& events) {
    const std::string path = dir.str() + "/input.json";
    std::ofstream(path) << events.dump();
    return path;
}

// A stage (1 unless given) with `events`, headless, the networks always filling; the dump after
// `frames` (null when the run failed).
json PlayWithAds(const test::TempDir& dir, const json& events, int frames, int stage = 1) {
    const test::GameRun run = test::RunHeadless(dir, "--ads always --scene B_Game --stage " + std::to_string(stage) + " --input " +
                                                         Write(dir, events) + " --frames " + std::to_string(frames));
    return run.code == 0 ? run.dump : json();
}


json Shipped(const std::string& name) { return ReadJson(std::string(FD_PLAY_DIR) + "/" + name); }

// A stage's first launch to a hold, then a fling from the hold down onto the floor (straight down
// unless the drag ends further left: the fling goes right).
json GrabThenFall(int stage = 1, double dragEndX = 330) {
    json events = json::array();
    for (const json& e : Shipped("Stage" + std::to_string(stage) + ".json"))
        if (e["frame"].get<int>() <= 42) events.push_back(e);
    events.push_back({{"frame", 162}, {"type", "drag"}, {"from", {315, 600}}, {"to", {dragEndX, 900}}, {"frames", 12}});
    return events;
}

// The grab box of every block of a stage (its trigger's size times the block's scale) at the
// dumped positions; the stage's blocks are neither turned nor children of others.
struct Box {
    std::string name;
    double centre[3], half[3];
    double Outside(const json& at) const {  // how far a point is outside the box (0 inside)
        double d2 = 0;
        for (int i = 0; i < 3; ++i) {
            const double d = std::max(0.0, std::abs(at[i].get<double>() - centre[i]) - half[i]);
            d2 += d * d;
        }
        return std::sqrt(d2);
    }
};

// The failed view's CONTINUE button, above the bottom banner.
constexpr double kContinueX = 315, kContinueY = 454;

// A block's scale as the game builds it: its own or its template's; none for no scale.
json ScaleOf(const json& block) {
    if (engine::Assets::Root() != FD_ASSET_DIR) engine::Assets::SetRoot(FD_ASSET_DIR);
    engine::LoadContext quiet;
    const engine::Json built = engine::TemplateInstance::Expand(engine::Json::parse(block.dump()), quiet);
    return built.contains("scale") ? json::parse(built["scale"].dump()) : json();
}

std::vector<Box> BlockBoxes(const json& dump, int stage) {
    const std::string root = "/StageObject/Stage" + std::to_string(stage) + "(Clone)/";
    std::vector<Box> boxes;
    const json file = ReadJson(std::string(FD_ASSET_DIR) + "/resources/Stage/Stage" + std::to_string(stage) + ".json");
    for (const json& block : file["children"]) {
        const json size = ComponentAt(dump["objects"], root + block["name"].get<std::string>(), "BoxCollider")["fields"]["size"];
        const json* placed = play_test::FindObject(dump["objects"], root + block["name"].get<std::string>());
        if (size.is_null() || !ComponentAt(dump["objects"], root + block["name"].get<std::string>(), "CBlock").is_object()) continue;
        Box b{block["name"], {}, {}};
        const json scale = ScaleOf(block);
        for (int i = 0; i < 3; ++i) {
            b.centre[i] = (*placed)["position"][i].get<double>();
            b.half[i] = 0.5 * size[i].get<double>() * (scale.is_array() ? scale[i].get<double>() : 1.0);
        }
        boxes.push_back(b);
    }
    return boxes;
}
}  // namespace

TEST(AdsPlay, AContinueAfterARewardedVideoWatchedToItsEndResumesAtTheLastGrab) {
    json events = GrabThenFall();
    events.push_back({{"frame", 260}, {"type", "tap"}, {"x", kContinueX}, {"y", kContinueY}});
    test::TempDir during, after;
    const json watching = PlayWithAds(during, events, 400);
    ASSERT_TRUE(watching.is_object()) << "the run failed";
    EXPECT_EQ(watching["scenes"], json::array({"B_Game", "B_Result"}));
    EXPECT_EQ(Fields(watching, "/GameManager", "CGameManager")["m_ResultStatus"], 1);
    EXPECT_EQ(Fields(watching, "/Ads", "Ads")["m_NowPlayAd"], true);
    EXPECT_EQ(ComponentAt(watching["objects"], "/SoundManager/MusicSource", "AudioSource")["enabled"], false);

    const json resumed = PlayWithAds(after, events, 650);
    ASSERT_TRUE(resumed.is_object()) << "the run failed";
    EXPECT_EQ(resumed["scenes"], json::array({"B_Game"}));
    const json log = resumed["log"];
    EXPECT_NE(std::find(log.begin(), log.end(), "Ads:Finished"), log.end()) << log;
    EXPECT_EQ(Fields(resumed, "/Player", "CPlayer")["m_OperationCount"], 2);
    EXPECT_EQ(Fields(resumed, "/GameManager", "CGameManager")["m_Status"], 0);
    EXPECT_EQ(ComponentAt(resumed["objects"], "/SoundManager/MusicSource", "AudioSource")["enabled"], true);
    // Holding on where the failed attempt last grabbed.
    EXPECT_EQ(Fields(resumed, "/Player", "CPlayer")["m_Status"], 4);
    EXPECT_EQ(Fields(resumed, "/Respawn", "CRespawn")["m_ColliderPos"], json::array({-1.0, 4.5, 0.0}));
}

TEST(AdsPlay, AContinueHangsTheCharacterFromTheBlockAsItHungBeforeTheFall) {
    // Stage 4: the first launch holds the block 11.5 m up; a fling to the right falls clear of the
    // blocks below; the continue after the rewarded video.
    json events = GrabThenFall(4, 100);
    events.push_back({{"frame", 300}, {"type", "tap"}, {"x", kContinueX}, {"y", kContinueY}});
    for (int frames : {700, 800}) {  // just after the continue, and a while later
        test::TempDir dir;
        const json resumed = PlayWithAds(dir, events, frames, 4);
        ASSERT_TRUE(resumed.is_object()) << "the run failed";
        ASSERT_EQ(resumed["scenes"], json::array({"B_Game"}));
        EXPECT_EQ(Fields(resumed, "/Respawn", "CRespawn")["m_ColliderPos"], json::array({-6.0, 11.5, 0.0}));
        EXPECT_EQ(Fields(resumed, "/Player", "CPlayer")["m_Status"], 4) << "holding on again";
        const std::vector<Box> boxes = BlockBoxes(resumed, 4);
        ASSERT_EQ(boxes.size(), 5u);
        int holding = 0;
        std::function<void(const json&)> check = [&](const json& objects) {
            for (const json& o : objects) {
                check(o["children"]);
                if (!ComponentAt(json::array({o}), o["path"], "Rigidbody").is_object()) continue;
                const json grab = ComponentAt(json::array({o}), o["path"], "CGrab")["fields"];
                if (grab.is_object() && grab["grabbed"] == true) {
                    ++holding;  // the holding limb is at the block it holds
                    EXPECT_LT(boxes[2].Outside(o["position"]), 0.15) << o["path"] << " at " << frames;
                    continue;
                }
                for (const Box& b : boxes) EXPECT_GT(b.Outside(o["position"]), 0.0) << o["path"] << " in " << b.name << " at " << frames;
            }
        };
        const json* puppet = play_test::FindObject(resumed["objects"], "/PuppetRoot/Puppet");
        ASSERT_NE(puppet, nullptr);
        check(json::array({*puppet}));
        EXPECT_GE(holding, 1);
    }
}

TEST(AdsPlay, AContinueFromAMovingBlockTakesHoldOfItAgain) {
    // The block the first launch holds: a spinner (12), a slide held by both feet (18), a wheel whose
    // start angle its first frame sets (47).
    for (int stage : {12, 18, 47}) {
        json events = GrabThenFall(stage, 100);
        events.push_back({{"frame", 330}, {"type", "tap"}, {"x", kContinueX}, {"y", kContinueY}});
        test::TempDir dir;
        const json resumed = PlayWithAds(dir, events, 760, stage);
        ASSERT_TRUE(resumed.is_object()) << "the run failed on stage " << stage;
        EXPECT_EQ(resumed["scenes"], json::array({"B_Game"})) << stage;
        EXPECT_NE(Fields(resumed, "/Respawn", "CRespawn")["m_ColliderPos"], json::array({0.0, 0.0, 0.0})) << stage;
        EXPECT_EQ(Fields(resumed, "/Player", "CPlayer")["m_Status"], 4) << "holding on again on stage " << stage;
    }
}

TEST(AdsPlay, AnInterstitialAfterEveryThirdClearedStageWithTheMusicOffWhileItIsUp) {
    // Stages 1, 2 and 3 cleared by their solutions, each left by a tap on the result screen.
    const json plays = Shipped("plays.json");
    json events = json::array();
    int start = 0, lastTap = 0;
    for (int stage = 1; stage <= 3; ++stage) {
        for (json e : Shipped("Stage" + std::to_string(stage) + ".json")) {
            e["frame"] = e["frame"].get<int>() + start;
            events.push_back(e);
        }
        lastTap = start + plays[std::to_string(stage)]["frames"].get<int>() + 60;
        events.push_back({{"frame", lastTap}, {"type", "tap"}, {"x", 315}, {"y", 560}});
        start = lastTap + 2;  // the next stage's first frame
    }
    // The close button, top right, once its countdown has run.
    events.push_back({{"frame", lastTap + 200}, {"type", "tap"}, {"x", 560}, {"y", 1050}});
    test::TempDir up, closed;
    const json shown = PlayWithAds(up, events, lastTap + 40);
    ASSERT_TRUE(shown.is_object()) << "the run failed";
    EXPECT_EQ(Fields(shown, "/GameParameter", "CParameter")["m_StageNo"], 3);
    EXPECT_EQ(Fields(shown, "/Ads", "Ads")["m_NowPlayAd"], true);
    EXPECT_EQ(Fields(shown, "/Ads", "Ads")["m_Counter"], 0);
    EXPECT_EQ(Fields(shown, "/GameManager", "CGameManager")["m_Status"], 2);
    EXPECT_EQ(ComponentAt(shown["objects"], "/SoundManager/MusicSource", "AudioSource")["enabled"], false);
    const json save = ReadJson(up.str() + "/data/savedata.json");
    json stars = json::array({3, 3, 3});
    while (static_cast<int>(stars.size()) < test::ShippedStages()) stars.push_back(0);
    EXPECT_EQ(save["m_StageStarNum"], stars);

    const json after = PlayWithAds(closed, events, lastTap + 210);
    ASSERT_TRUE(after.is_object()) << "the run failed";
    EXPECT_EQ(Fields(after, "/Ads", "Ads")["m_NowPlayAd"], false);
    EXPECT_EQ(Fields(after, "/GameManager", "CGameManager")["m_Status"], 0);
    EXPECT_EQ(ComponentAt(after["objects"], "/SoundManager/MusicSource", "AudioSource")["enabled"], true);
}

TEST(AdsPlay, FailingNetworksLeaveTheGameWithoutAdsAndBackOffInTheLog) {
    test::TempDir dir;
    const test::GameRun run = test::RunHeadless(dir, "--ads fail --scene B_Game --stage 1 --input " + Write(dir, GrabThenFall()) + " --frames 1200");
    ASSERT_EQ(run.code, 0);
    const json& d = run.dump;
    EXPECT_EQ(d["scenes"], json::array({"B_Game", "B_Result"}));
    EXPECT_EQ(Fields(d, "/Ads", "Ads")["m_NowPlayAd"], false);
    EXPECT_EQ(Fields(d, "/Ads", "Ads")["m_IsBanner"], false);
    std::vector<std::string> backOff;
    for (const json& l : d["log"])
        if (l.get<std::string>().starts_with("Ads: NetworkB load failed; retrying in ")) {
            const std::string delay = l.get<std::string>().substr(39);
            if (backOff.empty() || backOff.back() != delay) backOff.push_back(delay);
        }
    EXPECT_EQ(backOff, (std::vector<std::string>{"5 s", "10 s", "15 s"}));
}

TEST(AdsPlay, ARecordingKeepsTheAdsItWasPlayedWith) {
    json events = GrabThenFall();
    events.push_back({{"frame", 260}, {"type", "tap"}, {"x", kContinueX}, {"y", kContinueY}});
    test::TempDir dir;
    const std::string rec = dir.str() + "/rec.json", base = std::string(FLINGDOLL_BIN) + " --headless --data-dir ";
    ASSERT_EQ(std::system((base + dir.str() + "/a --ads always --scene B_Game --stage 1 --input " + Write(dir, events) +
                           " --frames 650 --record " + rec + " > /dev/null 2>&1").c_str()),
              0);
    EXPECT_EQ(ReadJson(rec)["ads"], "always");
    // Replayed without --ads: the recording's networks, so the continue and every frame come out the same.
    EXPECT_EQ(std::system((base + dir.str() + "/b --replay " + rec + " > " + dir.str() + "/out.txt 2>&1").c_str()), 0);
    const std::string said = test::RunOutput(dir);
    EXPECT_NE(said.find("the replay matches"), std::string::npos) << said;
}
