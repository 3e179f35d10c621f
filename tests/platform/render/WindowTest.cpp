// Window creation: its failure is reported, and the drawable matches the request.
#include "platform/render/Window.h"

#include <gtest/gtest.h>
#include <cstdlib>

namespace engine {
namespace {

// Creates windows through Window::Create and checks both outcomes: a null result with the driver's
// name in the error text, and a window whose drawable has the requested size. The first test
// changes a process-wide environment variable, so it has to put it back for whatever runs next.
TEST(WindowTest, UnknownVideoDriverIsReportedNotFatal) {
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    // Copied, because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("SDL_VIDEODRIVER", "no_such_driver", 1);
    std::string error;
    const std::unique_ptr<Window> window = Window::Create({"test"}, error);
    // Restored before the checks; a variable that was unset is removed again, not left empty.
    if (previous != nullptr) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(error.find("no_such_driver"), std::string::npos) << error;
}

TEST(WindowTest, OpensWithTheRequestedDrawableSize) {
    WindowOptions options;
    options.title = "size";
    options.width = 120;
    options.height = 200;
    options.hidden = true;
    std::string error;
    const std::unique_ptr<Window> window = Window::Create(options, error);
    if (!window) GTEST_SKIP() << "no GL context can be made here: " << error;
    EXPECT_EQ(window->DrawableSize(), glm::ivec2(120, 200));
    EXPECT_FALSE(window->DriverName().empty());
    SDL_Event event;
    // Draining the queue must come to an end.
    while (window->PollEvent(event)) {
    }
}

}  // namespace
}  // namespace engine
