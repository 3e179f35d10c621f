// The stage editor through the real binary and scripted input: place a block, drag it, save with the
// toolbar, test-play it with the character, return to editing, and play the saved stage afterwards.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <nlohmann/json.hpp>

#include "support/GameFixture.h"
#include "support/GameRun.h"

namespace {

namespace fs = std::filesystem;

// A scratch copy of the assets, so that saving never touches the shipped stages.
struct EditorRun {
    test::TempDir dir;
    EditorRun() { fs::copy(FD_ASSET_DIR, dir.path / "assets", fs::copy_options::recursive); }

    nlohmann::json Run(const std::string& args, const std::string& script, int* code) {
        std::ofstream(dir.path / "input.json") << script;
        const test::GameRun run = test::RunHeadless(dir, "--assets " + dir.str() + "/assets --input " + dir.str() + "/input.json " + args);
        *code = run.code;
        return run.dump;
    }
};

using play_test::FindObject;

// World (2, 4) and (0, 4) on the 630x1120 screen through the editor's camera; the Save button.
constexpr const char* kEdit = R"([
  {"frame": 5, "type": "key", "key": "2"},
  {"frame": 10, "type": "tap", "x": 390, "y": 355},
  {"frame": 20, "type": "drag", "from": [390, 355], "to": [315, 355], "frames": 10},
  {"frame": 40, "type": "tap", "x": 577, "y": 986},
  {"frame": 50, "type": "key", "key": "P"})";

}  // namespace

TEST(StageEditorEndToEnd, PlaceTestPlaySaveAndPlayAgain) {
    EditorRun run;
    int code = 0;
    const std::string next = std::to_string(test::GameFixture::ShippedStages() + 1);  // a stage not made yet
    const std::string saved = (run.dir.path / ("assets/resources/Stage/Stage" + next + ".json")).string();

    // Editing a stage not made yet, then test-playing it: the game scene with the edited stage.
    nlohmann::json dump = run.Run("--scene StageCreater --stage " + next + " --frames 150", std::string(kEdit) + "]", &code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(dump["scenes"], nlohmann::json::array({"B_Game"}));
    const auto* played = FindObject(dump["objects"], "/StageObject/Stage" + next + "(Clone)/block2");
    ASSERT_TRUE(played) << "the placed block is in the test play";
    EXPECT_NEAR(played->at("position")[0].get<double>(), 0.0, 1e-3);
    EXPECT_NEAR(played->at("position")[1].get<double>(), 4.0, 1e-3);
    EXPECT_TRUE(FindObject(dump["objects"], "/Player"));
    ASSERT_TRUE(fs::exists(saved));
    std::ifstream file(saved);
    const nlohmann::json stage = nlohmann::json::parse(file);
    EXPECT_EQ(stage["name"], "Stage" + next);
    EXPECT_EQ(stage["children"].back()["name"], "block2");
    EXPECT_EQ(stage["children"].back()["position"], nlohmann::json::parse("[0.0, 4.0, 0.0]"));

    // Escape returns to the editor with the stage as it was being edited.
    dump = run.Run("--scene StageCreater --stage " + next + " --frames 180",
                   std::string(kEdit) + R"(, {"frame": 150, "type": "key", "key": "Escape"}])", &code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(dump["scenes"], nlohmann::json::array({"StageCreater"}));
    EXPECT_TRUE(FindObject(dump["objects"], "/StageObject/Stage" + next + "(Clone)/block2"));

    // After a restart the saved stage is the catalogue's last and plays.
    dump = run.Run("--scene B_Game --stage " + next + " --frames 30", "[]", &code);
    ASSERT_EQ(code, 0);
    EXPECT_TRUE(FindObject(dump["objects"], "/StageObject/Stage" + next + "(Clone)/block2"));
    EXPECT_TRUE(FindObject(dump["objects"], "/StageObject/Stage" + next + "(Clone)/goal1"));
}

// A stage past the one after the last would leave a gap in the catalogue: the editor opens it but
// does not play it, and says why.
TEST(StageEditorEndToEnd, NoTestPlayPastTheNextStage) {
    EditorRun run;
    int code = 0;
    const int next = test::GameFixture::ShippedStages() + 1;
    const nlohmann::json dump = run.Run("--scene StageCreater --stage " + std::to_string(next + 5) + " --frames 20",
                                        R"([{"frame": 5, "type": "key", "key": "P"}])", &code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(dump["scenes"], nlohmann::json::array({"StageCreater"}));
    const std::string why = "StageCreater: Stage " + std::to_string(next + 5) + " can be played once stage " +
                            std::to_string(next + 4) + " exists";
    EXPECT_NE(std::find(dump["log"].begin(), dump["log"].end(), why), dump["log"].end());
    EXPECT_FALSE(std::filesystem::exists(run.dir.path / ("assets/resources/Stage/Stage" + std::to_string(next + 5) + ".json")));
}

// The editor shows no ad banner, while the game scene with the same ads does.
TEST(StageEditorEndToEnd, NoBannerOverTheEditor) {
    EditorRun run;
    int code = 0;
    for (const char* scene : {"StageCreater", "B_Game"}) {
        const nlohmann::json dump = run.Run(std::string("--scene ") + scene + " --ads always --frames 240", "[]", &code);
        ASSERT_EQ(code, 0) << scene;
        const nlohmann::json* ads = FindObject(dump["objects"], "/Ads");
        const nlohmann::json* banner = FindObject(dump["objects"], "/Ads/AdOverlay(Clone)/Banner");
        ASSERT_TRUE(ads && banner) << scene;
        const bool shown = (*banner)["active"].get<bool>();
        EXPECT_EQ(shown, std::string(scene) == "B_Game") << scene;
        EXPECT_EQ((*ads)["components"][0]["fields"]["m_IsBanner"].get<bool>(), shown) << scene;
    }
}

// A tall stage: the wheel scrolls the view up, so a click places the block ten units higher than the
// same click unscrolled (world (2, 4) at the editor's own height), and the height stays for the
// return from a test play.
TEST(StageEditorEndToEnd, TheWheelScrollsTheViewUpATallStage) {
    EditorRun run;
    int code = 0;
    const std::string next = std::to_string(test::GameFixture::ShippedStages() + 1);
    const nlohmann::json dump = run.Run("--scene StageCreater --stage " + next + " --frames 100", R"([
      {"frame": 5, "type": "key", "key": "2"},
      {"frame": 8, "type": "scroll", "x": 315, "y": 500, "lines": 5},
      {"frame": 10, "type": "tap", "x": 390, "y": 355},
      {"frame": 20, "type": "key", "key": "S"},
      {"frame": 30, "type": "key", "key": "P"},
      {"frame": 70, "type": "key", "key": "Escape"}])", &code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(dump["scenes"], nlohmann::json::array({"StageCreater"}));
    const auto* camera = FindObject(dump["objects"], "/Main Camera");
    ASSERT_TRUE(camera);
    EXPECT_NEAR(camera->at("position")[1].get<double>(), 19.5, 1e-3);
    std::ifstream file(run.dir.path / ("assets/resources/Stage/Stage" + next + ".json"));
    const nlohmann::json stage = nlohmann::json::parse(file);
    EXPECT_EQ(stage["children"].back()["position"], nlohmann::json::parse("[2.0, 14.0, 0.0]"));
}

// A stage file that is there but does not read (one stray comma) is never written over by a save:
// the editor says so and the damaged bytes stay for the designer to mend.
TEST(StageEditorEndToEnd, AStageThatDoesNotReadIsNotSavedOver) {
    EditorRun run;
    const fs::path file = run.dir.path / "assets/resources/Stage/Stage5.json";
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    bytes.insert(bytes.find('{') + 1, ",");
    std::ofstream(file, std::ios::binary) << bytes;
    int code = 0;
    const nlohmann::json dump = run.Run("--scene StageCreater --stage 5 --frames 40", R"([
      {"frame": 5, "type": "key", "key": "2"},
      {"frame": 10, "type": "tap", "x": 390, "y": 355},
      {"frame": 20, "type": "key", "key": "S"}])", &code);
    ASSERT_EQ(code, 0);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    const auto said = [&](const std::string& part) {
        return std::any_of(dump["log"].begin(), dump["log"].end(),
                           [&](const nlohmann::json& line) { return line.get<std::string>().find(part) != std::string::npos; });
    };
    EXPECT_TRUE(said("StageCreater: not saved: ")) << dump["log"];
    const auto* panel = FindObject(dump["objects"], "/Canvas/Panel");
    ASSERT_TRUE(panel);
    EXPECT_NE(panel->dump().find("does not read"), std::string::npos);
}

// The designer's helpers: a placed mover is chosen and framed, its path and the grid are drawn, and
// a second goal is refused with a message in the panel (the new stage has its goal already).
TEST(StageEditorEndToEnd, HelpersAreDrawnAndASecondGoalIsRefused) {
    EditorRun run;
    int code = 0;
    const std::string next = std::to_string(test::GameFixture::ShippedStages() + 1);
    const nlohmann::json dump = run.Run("--scene StageCreater --stage " + next + " --frames 30", R"([
      {"frame": 5, "type": "key", "key": "3"},
      {"frame": 10, "type": "tap", "x": 390, "y": 355},
      {"frame": 15, "type": "key", "key": "5"},
      {"frame": 20, "type": "tap", "x": 240, "y": 355}])", &code);
    ASSERT_EQ(code, 0);
    const std::string view = "/StageObject/Stage" + next + "(Clone)";
    const nlohmann::json* stage = FindObject(dump["objects"], view);
    ASSERT_TRUE(stage);
    const auto name = [](const nlohmann::json& o) {
        const std::string path = o["path"].get<std::string>();
        return path.substr(path.rfind('/') + 1);
    };
    std::map<std::string, int> drawn;
    for (const auto& o : (*stage)["children"]) ++drawn[name(o)];
    EXPECT_GT(drawn["grid"], 20);
    EXPECT_GE(drawn["path"], 1) << "the mover's path";
    EXPECT_EQ(drawn.count("goal2"), 0u) << "no second goal";
    int framed = 0;
    for (const auto& o : (*stage)["children"])
        for (const auto& c : o["children"]) framed += name(c) == "selected";
    EXPECT_EQ(framed, 1) << "the chosen piece, and it alone, has a frame";
    const nlohmann::json* panel = FindObject(dump["objects"], "/Canvas/Panel");
    ASSERT_TRUE(panel);
    EXPECT_NE(panel->dump().find("A stage has one goal"), std::string::npos) << panel->dump();
}
