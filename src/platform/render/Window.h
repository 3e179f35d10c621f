// An SDL2 window with a GL context made current on it: OpenGL 3.3 core on the desktop, WebGL 2 in
// the browser.
#pragma once

#include <SDL.h>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace engine {

struct WindowOptions {
    std::string title;
    int width = 630;    // points
    int height = 1120;  // points
    bool resizable = true;
    bool vsync = true;    // falls back silently when the driver refuses
    bool hidden = false;  // for tests and screenshots: no window shown on screen
};

class Window {
public:
    // Opens the window and its GL context. Returns null and fills `error` when it cannot
    // (no display, no GL 3.3 or WebGL 2). Without an X or Wayland display it tries SDL's offscreen driver.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);
    // Whether an X or Wayland display is there to show a window on.
    static bool HasDisplay();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Takes the next pending SDL event; false when there is none.
    bool PollEvent(SDL_Event& event);
    glm::ivec2 DrawableSize() const;  // pixels
    glm::ivec2 Size() const;          // points
    void Swap();
    // Leaves or enters full screen and sets the size in points.
    void SetSize(int width, int height, bool fullScreen);
    // Asks for vsync on or off; returns whether the driver accepted.
    bool SetVsync(bool on);
    bool VsyncOn() const { return vsync_; }
    // The video driver in use ("x11", "wayland", "offscreen", ...).
    std::string DriverName() const;
    SDL_Window* Handle() const { return window_; }

private:
    Window(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool vsync_ = false;
};

}  // namespace engine
