// The one headless start: a stage up and ready on the design screen, the app current only while the
// game lives, and a data folder or a scene that cannot be had named instead of played.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "harness/HeadlessGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "player/CPlayer.h"
#include "support/TempDir.h"

using namespace engine;

namespace {
HeadlessGame::Setup Quiet(const test::TempDir& dir) {
    Debug::SetEcho(false);
    HeadlessGame::Setup setup;
    setup.dataDir = dir.str() + "/data";
    return setup;
}
}  // namespace

TEST(HeadlessGame, StartsAStageReadyForItsFirstFrameOnTheDesignScreen) {
    test::TempDir dir;
    Screen::SetSize(100, 100);
    {
        HeadlessGame game(Quiet(dir));
        ASSERT_EQ(game.error(), std::nullopt);
        EXPECT_EQ(App::Current(), &game.app());
        EXPECT_EQ(Screen::width(), HeadlessGame::kScreenWidth);
        EXPECT_EQ(Screen::height(), HeadlessGame::kScreenHeight);
        ASSERT_EQ(game.Start("B_Game", 3), std::nullopt);
        game.engine().Frame(HeadlessGame::kFrameTime);
        EXPECT_NE(GameObject::Find("StageObject/Stage3(Clone)"), nullptr);
        GameObject* player = GameObject::Find("Player");
        ASSERT_NE(player, nullptr);
        EXPECT_NE(player->GetComponent<CPlayer>(), nullptr);
        EXPECT_TRUE(std::filesystem::is_directory(dir.path / "data"));
    }
    EXPECT_EQ(App::Current(), nullptr);
}

TEST(HeadlessGame, NamesWhatItCannotStart) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path);
    {
        // A file where the data folder should be.
        HeadlessGame::Setup setup = Quiet(dir);
        setup.dataDir = dir.str() + "/file";
        std::ofstream(setup.dataDir) << "x";
        HeadlessGame game(setup);
        ASSERT_TRUE(game.error());
        EXPECT_NE(game.error()->find(setup.dataDir), std::string::npos) << *game.error();
    }
    HeadlessGame game(Quiet(dir));
    ASSERT_EQ(game.error(), std::nullopt);
    const std::optional<std::string> error = game.Start("NoSuchScene", 0);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("NoSuchScene"), std::string::npos) << *error;
}
