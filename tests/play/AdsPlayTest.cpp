// The ads in play, through the real binary with the networks always filling: a failed attempt
// continued after a rewarded video watched to its end, and an interstitial after every third
// cleared stage with the music off while it is up.
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "DumpJson.h"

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

// Stage 1 with `events`, headless, the networks always filling; the dump after `frames` (null when the run failed).
json PlayWithAds(const test::TempDir& dir, const json& events, int frames) {
    const std::string dump = dir.str() + "/dump.json";
    const std::string cmd = std::string(FLINGDOLL_BIN) + " --headless --ads always --scene B_Game --stage 1 --input " +
                            Write(dir, events) + " --frames " + std::to_string(frames) + " --data-dir " + dir.str() +
                            "/data --dump " + dump + " > " + dir.str() + "/out.txt 2>&1";
    if (std::system(cmd.c_str()) != 0) return json();
    return ReadJson(dump);
}


json Shipped(const std::string& name) { return ReadJson(std::string(FD_PLAY_DIR) + "/" + name); }

// Stage 1's first launch to a hold, then a fling from the hold straight down onto the floor.
json GrabThenFall() {
    json events = json::array();
    for (const json& e : Shipped("Stage1.json"))
        if (e["frame"].get<int>() <= 42) events.push_back(e);
    events.push_back({{"frame", 162}, {"type", "drag"}, {"from", {315, 600}}, {"to", {330, 900}}, {"frames", 12}});
    return events;
}
}  // namespace

TEST(AdsPlay, AContinueAfterARewardedVideoWatchedToItsEndResumesAtTheLastGrab) {
    json events = GrabThenFall();
    // The continue button, above the bottom banner.
    events.push_back({{"frame", 260}, {"type", "tap"}, {"x", 315}, {"y", 454}});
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
    const std::string dump = dir.str() + "/dump.json";
    const std::string cmd = std::string(FLINGDOLL_BIN) + " --headless --ads fail --scene B_Game --stage 1 --input " +
                            Write(dir, GrabThenFall()) + " --frames 1200 --data-dir " + dir.str() + "/data --dump " + dump +
                            " > " + dir.str() + "/out.txt 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const json d = ReadJson(dump);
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
    events.push_back({{"frame", 260}, {"type", "tap"}, {"x", 315}, {"y", 454}});
    test::TempDir dir;
    const std::string rec = dir.str() + "/rec.json", base = std::string(FLINGDOLL_BIN) + " --headless --data-dir ";
    ASSERT_EQ(std::system((base + dir.str() + "/a --ads always --scene B_Game --stage 1 --input " + Write(dir, events) +
                           " --frames 650 --record " + rec + " > /dev/null 2>&1").c_str()),
              0);
    EXPECT_EQ(ReadJson(rec)["ads"], "always");
    // Replayed without --ads: the recording's networks, so the continue and every frame come out the same.
    EXPECT_EQ(std::system((base + dir.str() + "/b --replay " + rec + " > " + dir.str() + "/out.txt 2>&1").c_str()), 0);
    std::ifstream out(dir.str() + "/out.txt");
    const std::string said((std::istreambuf_iterator<char>(out)), {});
    EXPECT_NE(said.find("the replay matches"), std::string::npos) << said;
}
