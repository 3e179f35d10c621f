// Every way of starting the game, through the real binary: the save record comes out sized to the
// stages and skins as a plain start from the title leaves it, and a clear keeps its stars.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/DumpJson.h"
#include "support/GameRun.h"
#include "support/PlayRun.h"

namespace {
using nlohmann::json;
using play_test::ReadJson;

constexpr int kSkins = 20;  // the title's character set-up lists twenty skins

struct WayOfStarting {
    const char* name;
    const char* args;
    bool titleTap;  // the game starts from a tap on the title
};

const WayOfStarting kStarts[] = {
    {"a tap on the title", "", true},
    {"--stage 1, then a tap on the title", "--stage 1", true},
    {"--scene B_Game --stage 1", "--scene B_Game --stage 1", false},
    {"--scene B_Game", "--scene B_Game", false},
};

// The record a plain start writes, with these stars held and per stage.
std::string RecordText(int haveStar, const std::vector<int>& stars) {
    std::string flags = "1", list;
    for (int i = 1; i < kSkins; ++i) flags += ",0";
    for (int i = 0; i < test::ShippedStages(); ++i)
        list += (i ? "," : "") + std::to_string(i < static_cast<int>(stars.size()) ? stars[i] : 0);
    return "{\"m_HaveStar\":" + std::to_string(haveStar) + ",\"m_SkinNum\":" + std::to_string(kSkins) +
           ",\"m_StageNum\":" + std::to_string(test::ShippedStages()) + ",\"m_BGMOp\":1,\"m_SEOp\":1,\"m_SkinFlag\":[" +
           flags + "],\"m_StageStarNum\":[" + list + "]}\n";
}

// Runs the game headless in `dir` with `args`; with `stage`, its shipped solution is played once
// the game scene is up (after a tap on the title when `titleTap`). Answers the dump.
json StartAndPlay(const test::TempDir& dir, const std::string& args, int stage = 0, bool titleTap = false) {
    json events = json::array();
    int frames = 3;
    if (stage > 0) {
        const int offset = titleTap ? 5 : 0;  // the tap ends on frame 4; the game's first frame is 5
        if (titleTap) events.push_back({{"frame", 3}, {"type", "tap"}, {"x", 80}, {"y", 480}});
        for (json e : ReadJson(std::string(FD_PLAY_DIR) + "/Stage" + std::to_string(stage) + ".json")) {
            e["frame"] = e["frame"].get<int>() + offset;
            events.push_back(e);
        }
        frames = offset + ReadJson(std::string(FD_PLAY_DIR) + "/plays.json")[std::to_string(stage)]["frames"].get<int>() + 30;
    }
    const std::string options = args + " --input " + play_test::WriteInput(dir, events) + " --frames " + std::to_string(frames);
    const test::GameRun run = test::RunHeadless(dir, options);
    EXPECT_EQ(run.code, 0) << options << "\n" << test::RunOutput(dir);
    return run.dump;
}

void WriteRecord(const test::TempDir& dir, const std::string& record) {
    std::filesystem::create_directories(dir.path / "data");
    std::ofstream(dir.path / "data/savedata.json") << record;
}
}  // namespace

TEST(Start, EveryWayOfStartingOnAFreshDataFolderKeepsTheClearsStars) {
    for (const WayOfStarting& s : kStarts) {
        test::TempDir dir;
        StartAndPlay(dir, s.args, 1, s.titleTap);
        EXPECT_EQ(test::ReadText(dir.str() + "/data/savedata.json"), RecordText(3, {3})) << s.name;
    }
    // The editor's start sizes the record as well.
    test::TempDir editor;
    StartAndPlay(editor, "--scene StageCreater --stage 61");
    EXPECT_EQ(test::ReadText(editor.str() + "/data/savedata.json"), RecordText(0, {})) << "the editor";
}

TEST(Start, EveryWayOfStartingReadsTheStarsAlreadyEarned) {
    // Stage 1 at two stars: a clear with three adds the one star of the improvement, never three.
    // (A start that names no stage plays stage 2 here, the first one without stars.)
    for (const WayOfStarting& s : kStarts) {
        if (std::string(s.args).find("--stage 1") == std::string::npos) continue;
        test::TempDir dir;
        WriteRecord(dir, RecordText(2, {2}));
        StartAndPlay(dir, s.args, 1, s.titleTap);
        EXPECT_EQ(test::ReadText(dir.str() + "/data/savedata.json"), RecordText(3, {3})) << s.name;
    }
}

TEST(Start, ALockedStageStartsFromTheCommandLineWithOneLogLineSayingSo) {
    test::TempDir dir;
    const json dump = StartAndPlay(dir, "--scene B_Game --stage 3", 3);
    EXPECT_EQ(test::ReadText(dir.str() + "/data/savedata.json"), RecordText(3, {0, 0, 3}));
    int said = 0;
    for (const json& line : dump["log"]) said += line.get<std::string>().find("Stage 3 is not unlocked") != std::string::npos;
    EXPECT_EQ(said, 1) << dump["log"];
    // An open stage is started without a word.
    test::TempDir open;
    WriteRecord(open, RecordText(3, {3}));
    for (const json& line : StartAndPlay(open, "--scene B_Game --stage 2")["log"])
        EXPECT_EQ(line.get<std::string>().find("not unlocked"), std::string::npos) << line;
}
