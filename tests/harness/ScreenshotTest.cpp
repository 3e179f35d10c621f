// The game scene drawn by the real binary into a PNG (SDL's offscreen driver, no display needed).
#include <cstdlib>

#include "platform/render/PixelImage.h"
#include "services/DesignScreen.h"
#include "support/EngineFixture.h"

TEST(Screenshot, TheGameSceneShowsItsTintedWall) {
    test::TempDir dir;
    const std::string png = dir.str() + "/game.png";
    const std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + FLINGDOLL_BIN +
                            " --headless --scene B_Game --stage 1 --frames 10 --data-dir " + dir.str() + " --screenshot " +
                            png + " > " + dir.str() + "/out.txt 2>&1";
    const int code = std::system(cmd.c_str());
    if (WEXITSTATUS(code) == 1) GTEST_SKIP() << "no GL context can be made here";
    ASSERT_EQ(code, 0);
    std::string error;
    auto image = engine::PixelImage::Load(png, error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, static_cast<int>(DesignScreen::kWidth));  // the default screen
    ASSERT_EQ(image->height, static_cast<int>(DesignScreen::kHeight));
    auto at = [&](int x, int y) {  // y from the top
        const uint8_t* p = &image->pixels[(static_cast<size_t>(y) * image->width + x) * image->channels];
        return glm::ivec3(p[0], p[1], p[2]);
    };
    // Stage 1's backdrop colour is a light blue: high in the upper middle of the screen, clear of the HUD.
    const glm::ivec3 wall = at(315, 420);
    EXPECT_GT(wall.b, wall.r + 30) << wall.r << "," << wall.g << "," << wall.b;
    // The floor's green shows somewhere in the lower half.
    bool green = false;
    for (int y = 560; y < 1120 && !green; y += 4) {
        const glm::ivec3 p = at(100, y);
        green = p.g > p.r + 20 && p.g > p.b + 20;
    }
    EXPECT_TRUE(green);
}
