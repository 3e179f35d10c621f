// The desktop: an X or Wayland display, and an OpenGL 3.3 core context.
#include "platform/render/WindowPlatform.h"

#include <cstdlib>

#include <SDL.h>

#include "platform/render/Window.h"

namespace engine {

// Tells Window::Create whether a desktop display is announced, and sets which GL context to
// request. An environment variable that is set but empty counts as absent.
bool Window::HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

void RequestGlContext() {
    // SDL keeps these attributes globally, so the reset drops values left from an earlier window.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

}  // namespace engine
