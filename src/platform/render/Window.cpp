// SDL2 window and GL context creation, event polling and buffer swaps.
#include "platform/render/Window.h"

#include <cstdlib>

#include "platform/render/WindowPlatform.h"

namespace engine {

// Brings up SDL video, a window and a GL context in that order, each step needing the one before.
// A failed step copies SDL's error text first, then undoes the earlier steps and returns null, so
// a Window is only built around two valid handles. The destructor releases them in reverse.
std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string& error) {
    // With no display the offscreen driver (EGL pbuffers) still gives a GL context.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr && !HasDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start video (no display? set DISPLAY, run under xvfb-run, or set "
                            "SDL_VIDEODRIVER=offscreen): ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes while creating the window and context, so they must be set before
    // both.
    RequestGlContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (window == nullptr) {
        error = std::string("cannot open a window with OpenGL: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        error = std::string("cannot create an OpenGL context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Window> result(new Window(window, context));
    // Works on the current context, which SDL_GL_CreateContext has just set; a refusal is ignored
    // and leaves vsync_ false.
    result->SetVsync(options.vsync);
    return result;
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::PollEvent(SDL_Event& event) { return SDL_PollEvent(&event) == 1; }

// With high DPI allowed, a 630 by 1120 point window at 2x scale gives 1260 by 2240 here.
glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size;
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

void Window::SetSize(int width, int height, bool fullScreen) {
    // This mode keeps the desktop's resolution, so width and height count only when windowed,
    // after full screen is left.
    SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullScreen) SDL_SetWindowSize(window_, width, height);
}

bool Window::SetVsync(bool on) {
    const bool accepted = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
    if (accepted) vsync_ = on;
    return accepted;
}

std::string Window::DriverName() const {
    // Null when video is not initialised, and a std::string must not be built from null.
    const char* name = SDL_GetCurrentVideoDriver();
    return name != nullptr ? name : "";
}

}  // namespace engine
