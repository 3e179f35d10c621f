// The window's mouse as the game hears it: a drag begun in the window owns its release wherever
// the button goes up (below or beside the window), and a release the window never hears (it lost
// the focus, or a new press came first) lets go where the mouse was last; either way it launches.
#include <vector>

#include "harness/SdlInput.h"
#include "platform/render/Window.h"
#include "player/LaunchTuning.h"
#include "support/PlayFixture.h"

using namespace engine;

namespace {
SDL_Event MouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
SDL_Event FocusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

class WindowMouse : public test::PlayFixture {
protected:
    void SetUp() override {
        WindowOptions options;
        options.title = "fd_mouse";
        options.hidden = true;
        options.vsync = false;
        std::string error;
        window_ = Window::Create(options, error);
        if (!window_) GTEST_SKIP() << "no window can be made here: " << error;
    }
    std::unique_ptr<Window> window_;
};
}  // namespace

TEST_F(WindowMouse, ADragLetsGoWhereverTheButtonGoesUp) {
    // Window points, origin top-left; the window is 630 x 1120. The press is at (315, 420): 700
    // pixels up from the bottom, on the play area.
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;  // after the press and a first move
        Vec2 last;                      // where the finger ends, in pixels from the bottom-left
    } cases[] = {
        {"released below the window", {Motion(315, 1180), MouseButton(false, 315, 1190)}, {315, -70}},
        {"released left of the window", {Motion(-50, 600), MouseButton(false, -50, 600)}, {-50, 520}},
        {"released over the retry button", {Motion(60, 60), MouseButton(false, 60, 60)}, {60, 1060}},
        {"the window lost the focus", {Motion(315, 800), FocusLost()}, {315, 320}},
        {"a new press before the release", {Motion(315, 800), MouseButton(true, 100, 100)}, {315, 320}},
    };
    for (const Case& c : cases) {
        Ref<CPlayer> p = LoadGame();
        SdlInput sdl(input, eng, *window_);
        sdl.Handle(MouseButton(true, 315, 420));
        Frames(1);
        sdl.Handle(Motion(315, 600));
        Frames(2);
        for (const SDL_Event& e : c.events) sdl.Handle(e);
        Frames(14);  // the release, the wind-up
        ASSERT_TRUE(p) << c.what << ": the game was reloaded";
        EXPECT_EQ(p->m_Status, CPlayer::EnStatus::Move) << c.what;
        EXPECT_EQ(p->m_OperationCount, 1) << c.what;
        const float speed = std::min(glm::length(c.last - Vec2(315, 700)) * LaunchTuning::kDragScale, p->MaxPower);
        EXPECT_NEAR(glm::length(p->m_PowerVec), speed, 1e-3f) << c.what;
    }
}
