// End to end through the real binary: a fresh data folder, the title, a tap, the game scene.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "support/GameFixture.h"
#include "support/GameRun.h"
#include "support/TextFile.h"
#include "harness/HarnessOptions.h"
#include "harness/Recording.h"

namespace {
using HarnessRun = test::GameRun;
using play_test::FindObject;

// Runs the game in `dir`, with `input` as its event script if there is one. The temporary stream
// is closed at the end of its statement, so the script is complete on disk before the game opens
// it. Calls that share a `dir` share its data folder too, which the tests of a restart depend on;
// tests that need a fresh start take a new TempDir.
HarnessRun Harness(const test::TempDir& dir, const std::string& args, const std::string& input = "") {
    if (input.empty()) return test::RunHeadless(dir, args);
    std::ofstream(dir.str() + "/input.json") << input;
    return test::RunHeadless(dir, args + " --input " + dir.str() + "/input.json");
}

}  // namespace

TEST(HarnessEndToEnd, FreshStartWritesTheSaveFile) {
    test::TempDir dir;
    HarnessRun r = Harness(dir, "--frames 5");
    ASSERT_EQ(r.code, 0) << test::ReadText(dir.str() + "/out.txt");
    const int stages = test::GameFixture::ShippedStages();
    std::string zeros;
    // The comma goes before each zero but the first: three stages give 0,0,0.
    for (int i = 0; i < stages; ++i) zeros += i ? ",0" : "0";
    // The whole text is compared, so the order of the keys and the newline at the end count as
    // well. A fresh save owns the first of 20 skins and has one star count for each shipped stage.
    EXPECT_EQ(test::ReadText(dir.str() + "/data/savedata.json"),
              "{\"m_HaveStar\":0,\"m_SkinNum\":20,\"m_StageNum\":" + std::to_string(stages) +
                  ",\"m_BGMOp\":1,\"m_SEOp\":1,\"m_SkinFlag\":[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"
                  "\"m_StageStarNum\":[" + zeros + "]}\n");
    EXPECT_EQ(r.dump["scenes"], nlohmann::json::parse(R"(["B_Title"])"));
    // The first entry, not a search: a warning logged earlier in the start would take this place
    // and fail the test.
    EXPECT_EQ(r.dump["log"][0], "TitlePlayer start");
}

TEST(HarnessEndToEnd, ATapStartsTheGameWithStageOne) {
    test::TempDir dir;
    HarnessRun r = Harness(dir, "--frames 12", R"([{"frame":3,"type":"tap","x":80,"y":480}])");
    ASSERT_EQ(r.code, 0) << test::ReadText(dir.str() + "/out.txt");
    EXPECT_EQ(r.dump["scenes"], nlohmann::json::parse(R"(["B_Game"])"));
    const nlohmann::json* stage = FindObject(r.dump["objects"], "/StageObject/Stage1(Clone)");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->at("scene"), "B_Game");
    // The survivors are in the dump too.
    const nlohmann::json* gp = FindObject(r.dump["objects"], "/GameParameter");
    ASSERT_NE(gp, nullptr);
    EXPECT_EQ(gp->at("scene"), "DontDestroyOnLoad");
    // The index counts from 0, so stage 1 is 0 here, while the analytics event below carries the
    // stage number 1.
    EXPECT_EQ(gp->at("components")[0]["fields"]["m_StageNo"], 0);
    const nlohmann::json* gm = FindObject(r.dump["objects"], "/GameManager");
    EXPECT_EQ(gm->at("components")[0]["fields"]["m_Status"], 0);

    const std::string analytics = test::ReadText(dir.str() + "/data/analytics.jsonl");
    // The comparison stops where the time begins, since that differs from run to run.
    EXPECT_TRUE(analytics.starts_with("{\"event\":\"level_start\",\"values\":{\"stage_no\":1},\"time\":\"")) << analytics;
    // One line in all: the start is reported once and the title adds no event of its own.
    EXPECT_EQ(std::count(analytics.begin(), analytics.end(), '\n'), 1);
}

TEST(HarnessEndToEnd, ADamagedSaveIsSetAsideAndTheGameGoesOn) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path / "data");
    // The text breaks off inside a key, as a write that was cut short would leave it.
    std::ofstream(dir.path / "data/savedata.json") << "{\"m_HaveStar\":40,\"m_Stage";
    HarnessRun r = Harness(dir, "--frames 3");
    ASSERT_EQ(r.code, 0);
    // The copy must hold the damaged text byte for byte, so that the player's data can still be
    // recovered by hand.
    EXPECT_EQ(test::ReadText(dir.str() + "/data/savedata.json.bad"), "{\"m_HaveStar\":40,\"m_Stage");
    // A second damaged file gets a name of its own: the first copy stays.
    std::ofstream(dir.path / "data/savedata.json") << "[\"second\"]";
    // This text is valid JSON but an array and not an object, and it counts as damaged all the
    // same.
    ASSERT_EQ(Harness(dir, "--frames 3").code, 0);
    EXPECT_EQ(test::ReadText(dir.str() + "/data/savedata.json.bad"), "{\"m_HaveStar\":40,\"m_Stage");
    EXPECT_EQ(test::ReadText(dir.str() + "/data/savedata.json.bad-1"), "[\"second\"]");
    // After both runs the save itself is a fresh one, with 0 stars and not the 40 of the first
    // damaged file.
    EXPECT_TRUE(test::ReadText(dir.str() + "/data/savedata.json").starts_with("{\"m_HaveStar\":0,"));
}

TEST(HarnessEndToEnd, StageOptionAndBadArguments) {
    test::TempDir dir;
    HarnessRun r = Harness(dir, "--scene B_Game --stage 3 --frames 2");
    ASSERT_EQ(r.code, 0) << test::ReadText(dir.str() + "/out.txt");
    EXPECT_NE(FindObject(r.dump["objects"], "/StageObject/Stage3(Clone)"), nullptr);
    // Exit code 2 stands for a refused command line. The list mixes unknown names, values out of
    // range, missing values and options that exclude each other with paths that are no plain file:
    // /dev/zero never ends, so reading it whole would never finish, and /tmp is a folder. The
    // scene ../scenes/B_Title leads back to a scene that exists, so it is the path in the name
    // that is refused.
    for (const char* bad : {"--stage 99", "--frames x", "--scene Nowhere", "--bogus", "--screen 10", "--lang 12",
                            "--scene ../scenes/B_Title", "--scene /etc/passwd", "--input /dev/zero", "--input /tmp",
                            "--replay a.json --input b.json", "--record", "--replay /dev/null"}) {
        test::TempDir d;
        EXPECT_EQ(Harness(d, bad).code, 2) << bad;
    }
    // An input file that is a FIFO with no writer is refused at once, not waited on.
    test::TempDir d;
    // Opening a FIFO for reading normally blocks until a writer opens it, so a game that just
    // opened its input would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo((d.str() + "/fifo").c_str(), 0644), 0);
    EXPECT_EQ(Harness(d, "--input " + d.str() + "/fifo").code, 2);
    EXPECT_NE(test::ReadText(d.str() + "/out.txt").find("a FIFO"), std::string::npos) << test::ReadText(d.str() + "/out.txt");
}

// The title's menus through the real binary: pixel positions are those of the shipped 630 x 1120 layout.
TEST(HarnessEndToEnd, StageSelectStartsTheChosenStage) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path / "data");
    std::ofstream(dir.path / "data/savedata.json")  // stages 1 and 2 cleared: 3 is unlocked
        << R"({"m_StageNum":)" << test::GameFixture::ShippedStages() << R"(,"m_StageStarNum":[3,2]})";
    // The last tap's pixels fit the list as the drag and the scroll before it leave it. A change
    // to either, or to the frames between them, can move the button of stage 3 away from that
    // point.
    const char* input = R"([{"frame":3,"type":"tap","x":125,"y":270},
                            {"frame":8,"type":"drag","from":[315,500],"to":[315,420],"frames":6},
                            {"frame":20,"type":"scroll","x":315,"y":500,"lines":5},
                            {"frame":24,"type":"tap","x":374,"y":771}])";
    HarnessRun r = Harness(dir, "--frames 30", input);
    ASSERT_EQ(r.code, 0) << test::ReadText(dir.str() + "/out.txt");
    EXPECT_EQ(r.dump["scenes"], nlohmann::json::parse(R"(["B_Game"])"));
    EXPECT_NE(FindObject(r.dump["objects"], "/StageObject/Stage3(Clone)"), nullptr);
    // Stage 3 has the index 2.
    EXPECT_EQ(FindObject(r.dump["objects"], "/GameParameter")->at("components")[0]["fields"]["m_StageNo"], 2);
}

TEST(HarnessEndToEnd, ABoughtSkinIsWornInTheNextGame) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path / "data");
    // Only the stars are given. The flags checked at the end begin with 1 for the first skin, so
    // fields a save leaves out are filled in rather than left empty.
    std::ofstream(dir.path / "data/savedata.json") << R"({"m_HaveStar":5})";
    const char* input = R"([{"frame":3,"type":"tap","x":315,"y":270},
                            {"frame":8,"type":"tap","x":249,"y":735},
                            {"frame":13,"type":"tap","x":210,"y":374},
                            {"frame":18,"type":"tap","x":249,"y":735},
                            {"frame":23,"type":"tap","x":315,"y":560}])";
    HarnessRun r = Harness(dir, "--frames 30", input);
    ASSERT_EQ(r.code, 0) << test::ReadText(dir.str() + "/out.txt");
    EXPECT_EQ(r.dump["scenes"], nlohmann::json::parse(R"(["B_Game"])"));
    // The choice is made on the title and read in the game scene: it travels with GameParameter,
    // which outlives the change of scene.
    EXPECT_EQ(FindObject(r.dump["objects"], "/GameParameter")->at("components")[0]["fields"]["m_UseModelIndex"], 1);
    const std::string saved = test::ReadText(dir.str() + "/data/savedata.json");
    // Of 5 stars 2 are left, so the purchase took 3, and it took them once.
    EXPECT_TRUE(saved.starts_with(R"({"m_HaveStar":2,)")) << saved;
    EXPECT_NE(saved.find(R"("m_SkinFlag":[1,1,0,)"), std::string::npos) << saved;
}

TEST(HarnessEndToEnd, LangJapaneseShowsTheJapaneseTextsAndImages) {
    test::TempDir dir;
    HarnessRun r = Harness(dir, "--frames 6 --lang ja", R"([{"frame":1,"type":"tap","x":315,"y":270}])");  // the skin shop
    ASSERT_EQ(r.code, 0) << test::ReadText(dir.str() + "/out.txt");
    // Gives a field of the first component of that type on the object, as a copy. An object
    // without such a component gives a JSON null, which equals none of the expected texts, so the
    // check fails with a readable message.
    const auto field = [&](const char* path, const char* type, const char* name) {
        for (auto& c : FindObject(r.dump["objects"], path)->at("components"))
            if (c["type"] == type) return c["fields"][name];
        return nlohmann::json();
    };
    EXPECT_EQ(field("/Canvas/TitlePanel/TapToStart", "Image", "sprite"), "sprites/tap_to_start_ja.png");
    EXPECT_EQ(field("/Canvas/TitlePanel/SkinButton/Label", "Text", "text"), "スキン");
    EXPECT_EQ(field("/Canvas/MenuArea/SkinMenu/Header/Title", "Text", "text"), "スキン") << "a panel switches when it is first shown";
    EXPECT_EQ(field("/Canvas/MenuArea/SkinMenu/BuyWindow/Dialog/Yes/Label", "Text", "text"), "YES") << "not shown yet";
}

TEST(HarnessEndToEnd, AQuickClickOnTheTitleStartsTheGame) {
    test::TempDir dir;
    // Press and release fall in the same frame, so code that only asked once a frame whether a
    // finger is down would miss the click.
    HarnessRun r = Harness(dir, "--frames 8", R"([{"frame":3,"type":"touch","id":0,"phase":"began","x":315,"y":500},
                                                 {"frame":3,"type":"touch","id":0,"phase":"ended","x":315,"y":500}])");
    ASSERT_EQ(r.code, 0) << test::ReadText(dir.str() + "/out.txt");
    EXPECT_EQ(r.dump["scenes"], nlohmann::json::parse(R"(["B_Game"])"));
}

// Bytes that are not UTF-8 in a save, in the settings or in the data folder's own name are quoted
// by log lines the dump holds: the dump is written all the same, the bytes replaced.
TEST(HarnessEndToEnd, BytesThatAreNotUtf8NeverStopTheDump) {
    test::TempDir dir;
    // The byte 0xff never occurs in UTF-8. In a C++ literal \xff takes in any hex digits that
    // follow it, so the next character must not be one; here it is a slash, a quote or the end of
    // the literal.
    const std::string data = dir.str() + "/data\xff";
    std::filesystem::create_directories(dir.path / "data\xff");
    std::ofstream(dir.path / "data\xff/savedata.json") << "{\"m_HaveStar\":\"\xff\"}";
    std::ofstream(dir.path / "data\xff/settings.json") << "{\"\xff\": 1}";
    const std::string dumpPath = dir.str() + "/dump.json";
    // The command is built by hand because the data folder has a name of its own here, and the
    // quotes pass the odd byte through the shell unchanged.
    const std::string cmd = std::string(FLINGDOLL_BIN) + " --headless --frames 3 --data-dir '" + data + "' --dump " + dumpPath +
                            " > " + dir.str() + "/out.txt 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << test::ReadText(dir.str() + "/out.txt");
    std::ifstream in(dumpPath);
    // With exceptions switched off, a dump that is not valid JSON comes back as a discarded value,
    // which the next line checks.
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    // These three bytes are U+FFFD, the replacement character, in UTF-8.
    EXPECT_NE(dump["log"].dump().find("\xef\xbf\xbd"), std::string::npos) << "the bytes are replaced, not dropped";
}

TEST(HarnessEndToEnd, SafeAreaOption) {
    test::TempDir dir;
    EXPECT_EQ(Harness(dir, "--frames 1 --safe-area 0,60,630,1000").code, 0) << test::ReadText(dir.str() + "/out.txt");
    // Besides a missing number, an empty width and plain letters, the list has values that number
    // parsers commonly accept: nan and the infinities. 1e39 fits a double but is past the largest
    // float, about 3.4e38, so it is no finite float either.
    for (const char* bad : {"--safe-area 0,0,630", "--safe-area 0,0,0,100", "--safe-area a,b,c,d", "--safe-area",
                            "--safe-area nan,0,630,1000", "--safe-area 0,0,inf,1000", "--safe-area 0,-inf,630,1000",
                            "--safe-area 0,0,1e39,1000"}) {
        test::TempDir d;
        EXPECT_EQ(Harness(d, bad).code, 2) << bad;
    }
}

TEST(HarnessEndToEnd, MusicSwitchedOffStaysOffAfterARestart) {
    test::TempDir dir;
    // Options, music OFF, close the panel.
    HarnessRun first = Harness(dir, "--frames 20", R"([{"frame":3,"type":"tap","x":505,"y":270},
                                                      {"frame":8,"type":"tap","x":497,"y":620},
                                                      {"frame":13,"type":"tap","x":540,"y":768}])");
    ASSERT_EQ(first.code, 0) << test::ReadText(dir.str() + "/out.txt");
    EXPECT_NE(test::ReadText(dir.str() + "/data/savedata.json").find(R"("m_BGMOp":0,"m_SEOp":1,)"), std::string::npos);
    // The same folder and no input: the setting can only come from the save the first run wrote.
    HarnessRun again = Harness(dir, "--frames 2");
    ASSERT_EQ(again.code, 0);
    EXPECT_EQ(FindObject(again.dump["objects"], "/SoundManager/MusicSource")->at("components")[0]["enabled"], false);
    // The sound effects stay on, so the switch reaches the music alone.
    EXPECT_EQ(FindObject(again.dump["objects"], "/SoundManager/EfxSource")->at("components")[0]["enabled"], true);
}

TEST(HarnessEndToEnd, ADamagedStageFileCostsTheSavedStarsNothing) {
    test::TempDir dir;
    const std::filesystem::path assets = dir.path / "assets";
    // The damage is done to a copy, since the shipped assets serve the other tests too.
    std::filesystem::copy(FD_ASSET_DIR, assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets / "resources/Stage/Stage5.json", std::ios::trunc) << "{\"name\":\"Stage5\",\"children\":[";
    std::filesystem::create_directories(dir.path / "data");
    const int stages = test::GameFixture::ShippedStages();
    std::string stars = "[3";
    // Stage 1 has 3 stars, stages 2 to 12 have 2 each and the rest 0. Stage 5, whose file is
    // damaged, thus has stars to lose, and so do stages after it, which would show a list that was
    // cut short or moved up.
    for (int i = 1; i < stages; ++i) stars += i < 12 ? ",2" : ",0";
    const std::string save = "{\"m_HaveStar\":30,\"m_SkinNum\":1,\"m_StageNum\":" + std::to_string(stages) +
                             ",\"m_BGMOp\":1,\"m_SEOp\":1,\"m_SkinFlag\":[1],\"m_StageStarNum\":" + stars + "]}";
    std::ofstream(dir.path / "data/savedata.json") << save;
    HarnessRun r = Harness(dir, "--frames 3 --assets " + assets.string());
    ASSERT_EQ(r.code, 0) << test::ReadText(dir.str() + "/out.txt");
    const std::string after = test::ReadText(dir.str() + "/data/savedata.json");
    // The closing bracket is part of the search, so a list with extra entries does not match.
    EXPECT_NE(after.find("\"m_StageStarNum\":" + stars + "]"), std::string::npos) << after;
    bool named = false;
    for (const auto& line : r.dump["log"]) named |= line.get<std::string>().find("Stage/Stage5.json could not be read") != std::string::npos;
    EXPECT_TRUE(named);
}

// The terminal hears warnings and errors only; the whole log goes to the data folder.
TEST(HarnessEndToEnd, ANormalRunIsQuietAndKeepsItsLogInTheDataFolder) {
    test::TempDir dir;
    // The output and the errors go to separate files here, which is why the test does not use
    // Harness. All its runs share one data folder.
    const std::string base = std::string(FLINGDOLL_BIN) + " --headless --data-dir " + dir.str() + "/data ";
    const auto run = [&](const std::string& args) {
        const int code = std::system((base + args + " > " + dir.str() + "/out.txt 2> " + dir.str() + "/err.txt").c_str());
        // std::system returns a wait status and not the exit code: on Linux an exit with 2 comes
        // back as 512. Each run truncates both files, so they hold the latest run's text only.
        return WEXITSTATUS(code);
    };
    ASSERT_EQ(run("--frames 5"), 0);
    EXPECT_EQ(test::ReadText(dir.str() + "/out.txt"), "");
    EXPECT_EQ(test::ReadText(dir.str() + "/err.txt"), "");
    const std::string log = test::ReadText(dir.str() + "/data/flingdoll.log");
    EXPECT_NE(log.find("TitlePlayer start\n"), std::string::npos) << log;
    EXPECT_NE(log.find(dir.str() + "/data/savedata.json\n"), std::string::npos) << log;

    // A language the game has no texts in: one warning naming the ones it has; the run goes on.
    ASSERT_EQ(run("--frames 2 --lang fr"), 0);
    EXPECT_EQ(test::ReadText(dir.str() + "/out.txt"), "");
    EXPECT_EQ(test::ReadText(dir.str() + "/err.txt"),
              "warning: the game has no texts in 'fr' and runs in English; its languages are en (English) and ja (Japanese)\n");
    // A locale name with a region and an encoding is taken by its language, here ja, and gives no
    // warning.
    ASSERT_EQ(run("--frames 2 --lang ja_JP.UTF-8"), 0);
    EXPECT_EQ(test::ReadText(dir.str() + "/err.txt"), "");

    // A stage past the last one is refused with the last one's number.
    ASSERT_EQ(run("--scene B_Game --stage 999"), 2);
    EXPECT_EQ(test::ReadText(dir.str() + "/err.txt"),
              "flingdoll: there is no stage 999; the last stage is " + std::to_string(test::GameFixture::ShippedStages()) + "\n");
}

TEST(HarnessEndToEnd, HelpGivesEveryOptionWhatItDoesAndItsDefault) {
    test::TempDir dir;
    ASSERT_EQ(std::system((std::string(FLINGDOLL_BIN) + " --help > " + dir.str() + "/help.txt").c_str()), 0);
    const std::string help = test::ReadText(dir.str() + "/help.txt");
    for (const HarnessOption& option : HarnessOptions::Table()) {
        // The option's entry runs from its line to the next option's.
        const size_t at = help.find("\n  " + option.name + (option.alias.empty() ? " " : ", "));
        ASSERT_NE(at, std::string::npos) << option.name << "\n" << help;
        // For the last option the search finds nothing and gives npos; the length is then larger
        // than what is left, and substr stops at the end of the text.
        const std::string entry = help.substr(at, help.find("\n  --", at + 1) - at);
        if (option.name != "--help") {
            EXPECT_NE(entry.find("default: "), std::string::npos) << entry;
        }
    }
    // A mistake names itself and points to the help rather than printing it.
    ASSERT_EQ(WEXITSTATUS(std::system((std::string(FLINGDOLL_BIN) + " --frame 3 2> " + dir.str() + "/err.txt").c_str())), 2);
    EXPECT_EQ(test::ReadText(dir.str() + "/err.txt"), "flingdoll: unknown option '--frame'\n(flingdoll --help lists the options)\n");
}

// A window without a display server: SDL's offscreen driver behind a display name.
TEST(HarnessEndToEnd, FramesOutWritesEveryFrameOfAWindowToo) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path / "frames");
    const std::string cmd = "env DISPLAY=offscreen SDL_VIDEODRIVER=offscreen " + std::string(FLINGDOLL_BIN) +
                            " --frames 3 --ads never --data-dir " + dir.str() + "/data --frames-out " + dir.str() +
                            "/frames > " + dir.str() + "/out.txt 2>&1";
    const int code = std::system(cmd.c_str());
    // The test is skipped only if the game ends with 1 before it has written a frame. A failure
    // after the first frame, or with another code, still fails the test.
    if (WEXITSTATUS(code) == 1 && !std::filesystem::exists(dir.path / "frames/frame_00000.png"))
        GTEST_SKIP() << "no GL context can be made here: " << test::ReadText(dir.str() + "/out.txt");
    ASSERT_EQ(code, 0) << test::ReadText(dir.str() + "/out.txt");
    for (const char* frame : {"frame_00000.png", "frame_00001.png", "frame_00002.png"})
        EXPECT_GT(std::filesystem::file_size(dir.path / "frames" / frame), 1000u) << frame;
    // Frames are numbered from 0, so three frames end at 00002.
    EXPECT_FALSE(std::filesystem::exists(dir.path / "frames/frame_00003.png"));
}

// A recording longer than a replay reads ends at the last frame that fits, with its events up to
// there, so that what the game writes always replays; a short one is written whole.
TEST(Recordings, ARecordingTooLargeToReplayEndsWhereItStillReads) {
    Recording r;
    r.frames = 200000;
    // Each hash takes at least 19 characters with its quotes and comma, so 200000 of them need
    // about 3.8 million, well past the cap of 1048576: the recording has to be cut.
    r.frameHashes.assign(static_cast<size_t>(r.frames), "0123456789abcdef");
    for (int f = 0; f < r.frames; f += 100) r.events.push_back({{"frame", f}, {"type", "key"}, {"key", "Escape"}});
    const size_t cap = 1u << 20;
    std::string text;
    ASSERT_TRUE(r.FitText(cap, text));
    EXPECT_LE(text.size(), cap);
    // The text must end up between 943718 and 1048576 characters, so cutting far more than
    // necessary fails as well.
    EXPECT_GT(text.size(), cap * 9 / 10) << "no more is cut than needed";
    std::string error;
    // The text is read back under the same cap it was fitted to, as a replay with that limit would
    // read it.
    const std::optional<engine::Json> j = engine::ParseJson(text, error, engine::JsonLimits{cap});
    ASSERT_TRUE(j) << error;
    const std::optional<Recording> back = Recording::FromJson(*j, error);
    ASSERT_TRUE(back) << error;
    // FitText shortens the recording itself and not just the text, so both must agree on the
    // number of frames.
    EXPECT_EQ(back->frames, r.frames);
    EXPECT_LT(back->frames, 200000);
    // An event at or after the last frame's end would belong to a frame the shortened recording no
    // longer has.
    for (const auto& e : back->events) EXPECT_LT(e["frame"].get<int>(), back->frames);

    Recording small;
    small.frames = 2;
    small.frameHashes = {"a", "b"};
    // False means that nothing was cut. `text` still holds the long recording at this point, so
    // the next check also shows that it is replaced and not added to.
    EXPECT_FALSE(small.FitText(cap, text));
    EXPECT_EQ(text, engine::DumpJson(small.ToJson(), 1) + "\n");
}
